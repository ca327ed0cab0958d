// When a journey's side effects happen, not only that they happen: the
// delayed move sounds of a deal and of a bomb's three cards, the landing
// sounds at each card's own length, the shadow held out while a card hangs
// lifted, and the victim's badge refreshed when the stolen card sets off.
// Every time goes through the game-speed factor, so each case runs at
// several speeds; a side effect started at once, or at an unscaled time,
// lands outside its window.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "node_card_test_support.h"

namespace cardtest {
namespace {

class TimingTest : public CardLayerTest {
  protected:
    // The virtual times at which sound `index` was played, in order.
    std::vector<double> SoundTimes(int index) const {
        std::vector<double> out;
        for (const auto& e : runner_->audio().played()) {
            const std::string file = std::string("/") + AppManager::kSoundFiles[index];
            if (e.path.size() >= file.size() &&
                e.path.compare(e.path.size() - file.size(), file.size(), file) == 0)
                out.push_back(e.time);
        }
        return out;
    }
    // A side effect due `due` seconds after t0 runs in the first frame at or
    // after that time: never earlier, at most one frame later.
    static void ExpectAt(double got, double t0, double due, const std::string& what) {
        EXPECT_GE(got - t0, due - 1e-3) << what << ": too early";
        EXPECT_LE(got - t0, due + kFrame + 1e-3) << what << ": too late";
    }
    fw::Vec2 Shadow(int tag) const { return Card(tag)->getChildByTag(9000)->getPosition(); }
    std::string BadgeText(int p, int c) const {
        fw::Node* badge = layer->cardLayer->getChildByTag(500 + 4 * p + c);
        auto* label = badge ? dynamic_cast<fw::Label*>(badge->getChildByTag(512)) : nullptr;
        return label ? label->getString() : "?";
    }
    bool BadgeVisible(int p, int c) const {
        fw::Node* badge = layer->cardLayer->getChildByTag(500 + 4 * p + c);
        return badge && badge->isVisible();
    }
};

TEST_F(TimingTest, DealMoveSoundsFollowEachCardsDelay) {
    // As the table deals: four floor cards at 0.1 .. 0.4, then ten hand cards
    // at 0.1 .. 1.0, the second player's batch first.
    for (int speed = 0; speed < 4; ++speed) {
        SCOPED_TRACE(speed);
        app->m_iGameSpeed = speed;
        layer->initCard();
        Run(kFrame);
        runner().audio().clear();

        double t0 = runner().now();
        for (int k = 0; k < 4; ++k)
            layer->actionMoveCardBackToBadakAtDeal(0.1f * static_cast<float>(k + 1), 50 - k, k, 0);
        // No sound before the first card leaves the pile.
        Run(layer->GetSpeed(0.1f) - 2 * kFrame);
        EXPECT_TRUE(SoundTimes(5).empty());
        Run(layer->GetSpeed(0.6f));
        std::vector<double> floor = SoundTimes(5);
        ASSERT_EQ(floor.size(), 4u);
        for (std::size_t k = 0; k < 4; ++k)
            ExpectAt(floor[k], t0, layer->GetSpeed(0.1f * static_cast<float>(k + 1)), "floor card");

        runner().audio().clear();
        t0 = runner().now();
        for (int k = 0; k < 10; ++k) {
            const int p = k < 5 ? 1 : 0;
            layer->actionMoveCardBackToPlayer(0.1f * static_cast<float>(k + 1), p, 40 - k, k % 5);
        }
        Run(layer->GetSpeed(1.2f));
        std::vector<double> hands = SoundTimes(5);
        ASSERT_EQ(hands.size(), 10u);
        for (std::size_t k = 0; k < 10; ++k)
            ExpectAt(hands[k], t0, layer->GetSpeed(0.1f * static_cast<float>(k + 1)), "hand card");
    }
}

TEST_F(TimingTest, DealShadowLiftsForTheTravelAndDropsAtOnce) {
    struct Case {
        bool toHand;
        float travel;
    };
    for (const Case& c : {Case{true, 0.15f}, Case{false, 0.1f}}) {
        SCOPED_TRACE(c.toHand);
        app->m_iGameSpeed = 3;
        layer->initCard();
        Run(kFrame);
        const int tag = 45;
        const float delay = 0.2f;
        if (c.toHand) {
            layer->actionMoveCardBackToPlayer(delay, 0, tag, 2);
        } else {
            layer->actionMoveCardBackToBadakAtDeal(delay, tag, 4, 0);
        }
        // Still flat while the card waits on the pile.
        Run(layer->GetSpeed(delay) - kFrame);
        EXPECT_TRUE(Near(Shadow(tag), {0, 0}));
        // Out in the middle of the travel...
        Run(layer->GetSpeed(c.travel) / 2 + kFrame);
        EXPECT_GT(Shadow(tag).x, 5);
        EXPECT_LT(Shadow(tag).y, -5);
        // ...and flat again as soon as the card arrives.
        Run(layer->GetSpeed(c.travel) / 2 + 2 * kFrame);
        EXPECT_TRUE(Near(Shadow(tag), {0, 0}));
    }
}

struct BombCase {
    const char* what;
    int speed;
    int player;
    int slot;
    int firstPos;  // posA: where the bomb's first card lands in the slot
};

TEST_F(TimingTest, BombCardsSoundAndLandEachAtItsOwnTime) {
    // The table plays the three cards of a bomb with delays 0, 0.15, 0.3 at
    // the next three places of the slot, fanned out, with the strong flag.
    const BombCase cases[] = {
        {"person, slot holding one card", 1, 0, 3, 1},
        {"person, fastest", 0, 0, 6, 1},
        {"computer, slowest", 3, 1, 9, 1},
        {"computer onto an empty slot", 2, 1, 1, 0},
    };
    for (const BombCase& c : cases) {
        SCOPED_TRACE(c.what);
        app->m_iGameSpeed = c.speed;
        layer->initCard();
        Run(kFrame);
        runner().audio().clear();
        const int tags[3] = {12, 13, 14};
        float lengths[3];
        const double t0 = runner().now();
        for (int j = 0; j < 3; ++j) {
            lengths[j] = layer->actionMoveCardPlayerToBadak(0.15f * static_cast<float>(j), c.player, tags[j],
                                                            c.slot, c.firstPos + j, j, true);
        }
        const float hold = c.player == 0 ? 0.3f : 0.6f;
        for (int j = 0; j < 3; ++j) {
            const float drop = c.firstPos + j == 0 ? 0.1f : 0.05f;
            EXPECT_FLOAT_EQ(lengths[j], 0.15f * static_cast<float>(j) + 0.15f + hold + drop) << j;
        }
        Run(layer->GetSpeed(lengths[2]) + 3 * kFrame);

        // One move sound per card, each after its own delay.
        const std::vector<double> moves = SoundTimes(5);
        ASSERT_EQ(moves.size(), 3u);
        for (std::size_t j = 0; j < 3; ++j)
            ExpectAt(moves[j], t0, layer->GetSpeed(0.15f * static_cast<float>(j)), "move sound");

        // Each landing sounds when that card lands: on an empty place the
        // empty-slot sound whatever the strong flag, on cards the strong hit.
        std::vector<double> landings;
        std::vector<double> empty = SoundTimes(3), strong = SoundTimes(8);
        ASSERT_EQ(empty.size() + strong.size(), 3u);
        EXPECT_TRUE(SoundTimes(2).empty());
        EXPECT_EQ(empty.size(), c.firstPos == 0 ? 1u : 0u);
        landings.insert(landings.end(), empty.begin(), empty.end());
        landings.insert(landings.end(), strong.begin(), strong.end());
        std::sort(landings.begin(), landings.end());
        for (std::size_t j = 0; j < 3; ++j)
            ExpectAt(landings[j], t0, layer->GetSpeed(lengths[j]), "landing sound");
    }
}

TEST_F(TimingTest, ChainedFlipsFollowOneAnother) {
    // Bonus cards flipped in a row: each flip starts after the length the
    // previous one reported, so its sound and lift come after that landing.
    for (int speed : {0, 3}) {
        SCOPED_TRACE(speed);
        app->m_iGameSpeed = speed;
        layer->initCard();
        Run(kFrame);
        runner().audio().clear();
        const double t0 = runner().now();
        const float first = layer->actionMoveCardBackToBadak(0, 50, 2, 0, false);
        const float second = layer->actionMoveCardBackToBadak(first, 49, 2, 1, true);
        EXPECT_FLOAT_EQ(second, first + 0.15f + 0.5f + 0.05f + 0.15f);
        Run(layer->GetSpeed(second) + 2 * kFrame);
        const std::vector<double> moves = SoundTimes(5);
        ASSERT_EQ(moves.size(), 2u);
        ExpectAt(moves[0], t0, 0, "first flip");
        ExpectAt(moves[1], t0, layer->GetSpeed(first), "second flip");
        const std::vector<double> empty = SoundTimes(3), strong = SoundTimes(8);
        ASSERT_EQ(empty.size(), 1u);
        ASSERT_EQ(strong.size(), 1u);
        ExpectAt(empty[0], t0, layer->GetSpeed(0.15f + 0.5f + 0.1f), "first landing");
        ExpectAt(strong[0], t0, layer->GetSpeed(first + 0.15f + 0.5f + 0.05f), "second landing");
        // The second card sets off only after the first has landed.
        EXPECT_GT(moves[1], empty[0]);
    }
}

struct ShadowCase {
    const char* what;
    int speed;
    int journey;  // 0 flip from the pile, 1 person's play, 2 computer's play
    float delay;
    int pos;
    float hold;
};

TEST_F(TimingTest, ShadowStaysOutWhileTheCardHangsLifted) {
    const ShadowCase cases[] = {
        {"flip onto an empty slot", 3, 0, 0.2f, 0, 0.5f},
        {"flip onto cards, fastest", 0, 0, 0.0f, 2, 0.5f},
        {"flip after a previous flip", 1, 0, 0.8f, 1, 0.5f},
        {"person's play", 2, 1, 0.0f, 1, 0.3f},
        {"computer's play", 3, 2, 0.15f, 0, 0.6f},
    };
    for (const ShadowCase& c : cases) {
        SCOPED_TRACE(c.what);
        app->m_iGameSpeed = c.speed;
        layer->initCard();
        Run(kFrame);
        const int tag = 33;
        const float drop = c.pos == 0 ? 0.1f : 0.05f;
        if (c.journey == 0) {
            layer->actionMoveCardBackToBadak(c.delay, tag, 7, c.pos, false);
        } else {
            layer->actionMoveCardPlayerToBadak(c.delay, c.journey == 1 ? 0 : 1, tag, 7, c.pos, 0, false);
        }
        const double t0 = runner().now();
        const double liftStart = layer->GetSpeed(c.delay);
        const double liftEnd = layer->GetSpeed(c.delay + 0.15f);
        const double holdEnd = layer->GetSpeed(c.delay + 0.15f + c.hold);
        const double dropEnd = layer->GetSpeed(c.delay + 0.15f + c.hold + drop);
        // Frame by frame: flat before the lift, out through the whole hold,
        // flat again when the card has landed.
        int heldFrames = 0;
        while (runner().now() - t0 < dropEnd + 3 * kFrame) {
            Run(kFrame);
            const double t = runner().now() - t0;
            const fw::Vec2 s = Shadow(tag);
            if (t < liftStart - 1e-3) {
                EXPECT_TRUE(Near(s, {0, 0})) << "before the lift at " << t;
            } else if (t > liftEnd + kFrame && t < holdEnd - 1e-3) {
                EXPECT_TRUE(Near(s, {40, -40})) << "during the hold at " << t << ": " << s.x << "," << s.y;
                ++heldFrames;
            } else if (t > dropEnd + kFrame) {
                EXPECT_TRUE(Near(s, {0, 0})) << "after the landing at " << t;
            }
        }
        // The hold is long enough to be seen at every speed.
        EXPECT_GE(heldFrames, static_cast<int>((holdEnd - liftEnd) / kFrame) - 2);
        // The shadow lands with the card.
        EXPECT_TRUE(Near(Card(tag)->getPosition(), CNodeCard::getBadakPosition(7, c.pos)));
    }
}

TEST_F(TimingTest, StolenCardRefreshesTheVictimsBadgeWhenItSetsOff) {
    struct Case {
        int speed;
        float delay;
        int victimJunk;  // junk the computer holds before the steal
    };
    for (const Case& c : {Case{0, 0.5f, 3}, Case{2, 0.3f, 2}, Case{3, 0.8f, 1}}) {
        SCOPED_TRACE(c.speed);
        app->m_iGameSpeed = c.speed;
        gm->init_start();
        layer->initCard();
        gm->current = 0;
        const int junk[3] = {TagOf(2), TagOf(6), TagOf(7)};
        for (int k = 0; k < c.victimJunk; ++k)
            gm->playerGainSetTag(1, junk[k], deck->get_pic_by_tag(junk[k]), TYPE_PI);
        layer->loadCard();
        Run(kFrame);
        runner().audio().clear();
        const std::string before = std::to_string(c.victimJunk);
        ASSERT_EQ(BadgeText(1, TYPE_PI), before);
        ASSERT_TRUE(BadgeVisible(1, TYPE_PI));

        const int from = gm->get_player(1)->get_index_player_stealable_card(TYPE_PI, 1);
        const int stolen = gm->set_steal_card_by_index(1, TYPE_PI, from);
        ASSERT_GE(stolen, 0);
        const int index = gm->playerGainSetTag(0, stolen, deck->get_pic_by_tag(stolen), TYPE_PI);
        const double t0 = runner().now();
        layer->actionMoveCardToPlayerGet(c.delay, 0, stolen, TYPE_PI, index, true);

        // The victim's badge keeps its old count while the card waits...
        Run(layer->GetSpeed(c.delay) - 2 * kFrame);
        EXPECT_EQ(BadgeText(1, TYPE_PI), before);
        EXPECT_TRUE(BadgeVisible(1, TYPE_PI));
        EXPECT_TRUE(SoundTimes(4).empty());
        // ...and drops by one, or goes, as the card sets off with its smoke.
        Run(3 * kFrame);
        if (c.victimJunk > 1) {
            EXPECT_EQ(BadgeText(1, TYPE_PI), std::to_string(c.victimJunk - 1));
            EXPECT_TRUE(BadgeVisible(1, TYPE_PI));
        } else {
            EXPECT_FALSE(BadgeVisible(1, TYPE_PI));
        }
        const std::vector<double> smoke = SoundTimes(4);
        ASSERT_EQ(smoke.size(), 1u);
        ExpectAt(smoke[0], t0, layer->GetSpeed(c.delay), "steal smoke");
        const std::vector<double> moves = SoundTimes(5);
        ASSERT_EQ(moves.size(), 1u);
        ExpectAt(moves[0], t0, layer->GetSpeed(c.delay), "move sound");
        // The thief's badge waits for the arrival.
        EXPECT_FALSE(BadgeVisible(0, TYPE_PI));
        Run(layer->GetSpeed(0.3f + 0.05f) - 2 * kFrame);
        EXPECT_FALSE(BadgeVisible(0, TYPE_PI));
        Run(3 * kFrame);
        EXPECT_TRUE(BadgeVisible(0, TYPE_PI));
        EXPECT_EQ(BadgeText(0, TYPE_PI), "1");
    }
}

TEST_F(TimingTest, CaptureFromTheFloorLeavesTheOpponentsBadgeAlone) {
    app->m_iGameSpeed = 2;
    gm->current = 0;
    const int theirs = TagOf(10);
    gm->playerGainSetTag(1, theirs, 10, TYPE_PI);
    layer->loadCard();
    Run(kFrame);
    runner().audio().clear();
    const fw::Vec2 badgeAt = layer->cardLayer->getChildByTag(507)->getPosition();
    const int tag = TagOf(11);
    const int index = gm->playerGainSetTag(0, tag, 11, TYPE_PI);
    layer->actionMoveCardToPlayerGet(0.2f, 0, tag, TYPE_PI, index, false);
    Run(layer->GetSpeed(0.2f + 0.3f + 0.05f) + 3 * kFrame);
    EXPECT_EQ(BadgeText(1, TYPE_PI), "1");
    EXPECT_TRUE(Near(layer->cardLayer->getChildByTag(507)->getPosition(), badgeAt));
    EXPECT_TRUE(SoundTimes(4).empty());
    EXPECT_EQ(SoundTimes(5).size(), 1u);
}

}  // namespace
}  // namespace cardtest
