// The money and level banners on the small popup.

#include <gtest/gtest.h>

#include "node_card_test_support.h"

namespace cardtest {
namespace {

// The popup is found by searching the node tree. Its children tagged 5002 and 5003 mark it out,
// the remaining child is the content, and the texts are labels one level further down.
class PopupTest : public CardLayerTest {
  protected:
    // The popup container: the layer's child that is neither the card layer
    // nor a plain effect sprite with a texture.
    fw::Node* Popup() {
        for (const auto& child : layer->getChildren())
            if (child.get() != layer->cardLayer && child->getChildByTag(5002)) return child.get();
        return nullptr;
    }
    // Labels come back in tree order, so the title is at index 0 and the amount, where there is
    // one, at index 1.
    std::vector<fw::Label*> Texts(fw::Node* popup) {
        std::vector<fw::Label*> out;
        for (const auto& child : popup->getChildren())
            for (const auto& grand : child->getChildren())
                if (auto* l = dynamic_cast<fw::Label*>(grand.get())) out.push_back(l);
        return out;
    }
    fw::Node* Content(fw::Node* popup) {
        for (const auto& child : popup->getChildren())
            if (child->getTag() != 5002 && child->getTag() != 5003) return child.get();
        return nullptr;
    }
};

struct MoneyCase {
    // The receiver is the player who gets the money: 0 reads as income for the person, 1 as an
    // expense.
    int receiver;
    std::int64_t amount;
    int type;
    const char* title;
    const char* money;
    fw::Color4B colour;
};

TEST_F(PopupTest, EventMoneyBanner) {
    // Amounts of 10000 and more are split at the ten-thousand unit, so 12345 reads 1만2345, while
    // 1400 is written plainly. Types 3 and 9 share one title.
    const MoneyCase cases[] = {
        {1, 12345, 2, "첫따닥!", "지출 1만2345냥", {255, 80, 80, 255}},
        {0, 700, 0, "첫뻑!", "수입 700냥", {198, 255, 0, 255}},
        {0, 1400, 1, "2연뻑!", "수입 1400냥", {198, 255, 0, 255}},
        {1, 700, 3, "쓰리뻑!", "지출 700냥", {255, 80, 80, 255}},
        {0, 700, 4, "3연뻑!", "수입 700냥", {198, 255, 0, 255}},
        {0, 700, 5, "첫폭탄!", "수입 700냥", {198, 255, 0, 255}},
        {0, 700, 6, "첫쪽!", "수입 700냥", {198, 255, 0, 255}},
        {0, 700, 9, "쓰리뻑!", "수입 700냥", {198, 255, 0, 255}},
    };
    for (const MoneyCase& c : cases) {
        SCOPED_TRACE(c.title);
        // One layer serves all cases, so the sounds of the case before have to go or the list
        // below would hold more than one.
        runner().audio().clear();
        EXPECT_FLOAT_EQ(layer->effAni_GamePop(c.receiver, c.amount, c.type), 1.5f);
        EXPECT_EQ(Sounds(), std::vector<int>{16});
        fw::Node* popup = Popup();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getLocalZOrder(), 50000);
        std::vector<fw::Label*> texts = Texts(popup);
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0]->getString(), c.title);
        EXPECT_TRUE(Near(texts[0]->getPosition(), {540, 216}));
        EXPECT_FLOAT_EQ(texts[0]->getFontSize(), 80);
        EXPECT_EQ(texts[1]->getString(), c.money);
        EXPECT_TRUE(Near(texts[1]->getPosition(), {540, 110}));
        EXPECT_EQ(texts[1]->getTextColor().r, c.colour.r);
        EXPECT_EQ(texts[1]->getTextColor().g, c.colour.g);
        // The content stays hidden for the first 0.3 seconds, and when it shows, both tagged
        // pieces are at (540, 160).
        EXPECT_FALSE(Content(popup)->isVisible());
        Run(0.3 + 2 * kFrame);
        EXPECT_TRUE(Content(popup)->isVisible());
        EXPECT_TRUE(Near(popup->getChildByTag(5002)->getPosition(), {540, 160}));
        EXPECT_TRUE(Near(popup->getChildByTag(5003)->getPosition(), {540, 160}));
        // The popup lives 1.4 seconds, a little less than the 1.5 the call returns. It must still
        // be there two frames before that time and be gone two frames after, which also leaves
        // none for the next case to find.
        Run(1.1 - 4 * kFrame);
        EXPECT_NE(Popup(), nullptr);
        Run(4 * kFrame);
        EXPECT_EQ(Popup(), nullptr);
    }
}

TEST_F(PopupTest, LevelBannerStartsTheRoundOnceWhenItGoes) {
    app->m_iUserLevel = 3;
    EXPECT_FLOAT_EQ(layer->effAni_LvUp(), 1.5f);
    EXPECT_EQ(Sounds(), std::vector<int>{15});
    fw::Node* popup = Popup();
    ASSERT_NE(popup, nullptr);
    std::vector<fw::Label*> texts = Texts(popup);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->getString(), "레벨 3");
    EXPECT_TRUE(Near(texts[0]->getPosition(), {540, 160}));
    EXPECT_FLOAT_EQ(texts[0]->getFontSize(), 120);
    // Starting the round is tied to the end of the popup: not yet called three frames before 1.4
    // seconds, called once a frame after. The later two seconds show that it is not repeated.
    Run(1.4 - 3 * kFrame);
    EXPECT_EQ(screen->count("start_game"), 0);
    Run(4 * kFrame);
    EXPECT_EQ(screen->count("start_game"), 1);
    EXPECT_EQ(Popup(), nullptr);
    Run(2.0);
    EXPECT_EQ(screen->count("start_game"), 1);
}

}  // namespace
}  // namespace cardtest
