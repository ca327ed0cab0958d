// Every kind of the in-round popup drawn headless over the table's
// background: the cards show their faces where they lie, the title and the
// buttons are drawn inside the frame. With PF_POPUP_SCREENSHOT_DIR set the
// pictures are kept there.

#include <cstdlib>
#include <string>

#include "draw/draw.h"
#include "framework/sprite.h"
#include "layer_pop_game_test_support.h"

namespace poptest {
namespace {

class PopGameScreenshot : public PopGameTest {
  protected:
    void SetUp() override {
        PopGameTest::SetUp();
        CDraw* draw = CDraw::GetInstance();
        fw::Sprite* bg =
            draw->createSpriteWithTexture(owner, draw->GetTexture("qvImage/game/", "game_bg_1.jpg"),
                                          {0, 0, 1080, 1920}, ALIGN_LEFT, -1, -1);
        if (bg) bg->setLocalZOrder(-1);
        gm->winScore = 12;
        gm->moneyMultiWin = 4;
        app->m_lComMoney = 100000000;
        app->m_lPointStake = 100;
    }
    void Save(const std::string& name) {
        if (const char* dir = std::getenv("PF_POPUP_SCREENSHOT_DIR")) {
            EXPECT_TRUE(runner().screenshot(std::string(dir) + "/" + name));
        } else {
            runner().capture();
        }
    }
    // Over a grid of points inside the card, the screen shows the face's own
    // colours on average: the face is drawn at the card's place and scale.
    void ExpectCardDrawn(fw::Sprite* card) {
        const fw::Vec2 centre = card->getParent()->convertToWorldSpace(card->getPosition());
        const float s = card->getScale();
        const fw::Rect r = card->getTextureRect();
        double diff = 0;
        int n = 0;
        for (int u = 30; u <= 166; u += 34) {
            for (int v = 40; v <= 248; v += 52) {
                const fw::Vec2 at =
                    centre + fw::Vec2{static_cast<float>(u - 98) * s, static_cast<float>(144 - v) * s};
                const fw::Color4B got = runner().readDesignPixel(at.x, at.y);
                const fw::Color4B want = card->getTexture()->pixelAt(static_cast<int>(r.origin.x) + u,
                                                                     static_cast<int>(r.origin.y) + v);
                diff += std::abs(got.r - want.r) + std::abs(got.g - want.g) + std::abs(got.b - want.b);
                ++n;
            }
        }
        EXPECT_LT(diff / (3 * n), 30) << PicOf(card);
    }
    // Text is drawn: some pixel near the label shows the label's own colour.
    void ExpectTextDrawn(fw::Label* label) {
        const fw::Vec2 centre = label->getParent()->convertToWorldSpace(label->getPosition());
        const fw::Color4B want = label->getTextColor();
        int best = 1000;
        for (int dx = -150; dx <= 150; dx += 2)
            for (int dy = -24; dy <= 24; dy += 2) {
                const fw::Color4B c = runner().readDesignPixel(centre.x + static_cast<float>(dx),
                                                               centre.y + static_cast<float>(dy));
                best =
                    std::min(best, std::abs(c.r - want.r) + std::abs(c.g - want.g) + std::abs(c.b - want.b));
            }
        EXPECT_LT(best, 30) << label->getString();
    }
};

TEST_F(PopGameScreenshot, EveryKindIsDrawnInsideItsFrame) {
    struct Case {
        const char* file;
        int kind;
        std::array<int, 3> args;
        const char* title;
    };
    const Case cases[] = {
        {"pop_go.png", 7, {1, -1, -1}, "고 하시겠습니까?"},
        {"pop_president.png", 8, {4, -1, -1}, "총통입니다!"},
        {"pop_shake.png", 9, {36, 37, 38}, "흔들었습니다!"},
        {"pop_animal.png", 10, {-1, -1, -1}, "어디에 놓을까요?"},
        {"pop_select.png", 11, {40, 43, -1}, "무엇을 먹을까요?"},
        {"pop_floor_president.png", 12, {0, -1, -1}, "바닥총통!"},
        {"pop_continue.png", 13, {-1, -1, -1}, "계속하시겠습니까?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        CLayerPopGame* pop = Open(c.kind, c.args);
        // The shake is drawn at rest, after its swings.
        Run(c.kind == CLayerPopGame::kKindShake ? 1.3 : 0.5);
        ASSERT_TRUE(PopupAttached());
        Save(c.file);
        for (fw::Sprite* card : Cards(pop->frame)) ExpectCardDrawn(card);
        fw::Label* title = LabelWith(pop, c.title);
        ASSERT_NE(title, nullptr);
        ExpectTextDrawn(title);
        for (int b = 0; b < pop->menuTable.count; ++b) {
            if (auto* label = dynamic_cast<fw::Label*>(pop->menuTable.menu[b].node)) ExpectTextDrawn(label);
        }
        Run(2.0);
        if (PopupAttached()) {
            runner().touch(c.kind == 11 ? 400 : 276, c.kind == 11 ? 1048 : 886);
            Run(0.5);
        }
        ASSERT_FALSE(PopupAttached());
    }
}

}  // namespace
}  // namespace poptest
