/*
 * Puts the card layer under a screen that only records, so a test can check which callbacks came,
 * with which arguments and at what virtual time. SetUp puts the shared engine at the start of a
 * round, builds screen and layer, lays out the cards and then empties the sound log, so the sounds
 * a test reads are its own. A test then drives the layer or the engine, steps the clock and reads
 * back sprites, calls and sounds. The app, engine and deck are singletons, so a setting stays in
 * them until something sets it again.
 */
#pragma once
// The card layer on a headless stage: a stand-in screen that records the
// callbacks the layer makes, a dealt round from the rules engine, and helpers
// for the recorded sounds and the virtual clock.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/run_state.h"
#include "framework/framework.h"
#include "framework/test_support.h"
#include "profile/app_manager.h"
#include "profile/wall_clock.h"
#include "rules/game_manager.h"
#include "table/node_card.h"
#include "table/node_card_screen.h"

namespace cardtest {

// Records every call the card layer makes on its screen.
class ScreenStub : public fw::Node, public CNodeCardScreen {
  public:
    static ScreenStub* create() { return fw::ReleasePool::adopt(new ScreenStub()); }

    struct Call {
        std::string what;
        // A value of -1 marks an argument the callback does not carry, as with start_game.
        int player = -1, tag = -1, arg = -1;
        double time = 0;
    };
    std::vector<Call> calls;
    std::function<double()> clock;

    void onEndReadyCard() override { record("onEndReadyCard"); }
    void onResPlayBonusCard(int p, int tag, int arg) override { record("onResPlayBonusCard", p, tag, arg); }
    void onResMoveBonusCard(int p, int tag, int arg) override { record("onResMoveBonusCard", p, tag, arg); }
    void game_play_card_back() override { record("game_play_card_back"); }
    void start_game() override { record("start_game"); }

    int count(const std::string& what) const {
        int n = 0;
        for (const Call& c : calls) n += c.what == what ? 1 : 0;
        return n;
    }

  private:
    ScreenStub() = default;
    void record(const char* what, int p = -1, int tag = -1, int arg = -1) {
        // With no clock set the time is recorded as 0, so times mean something only after the
        // fixture has installed its own.
        calls.push_back({what, p, tag, arg, clock ? clock() : 0});
    }
};

class CardLayerTest : public fwtest::HeadlessTest {
  protected:
    void SetUp() override {
        fwtest::HeadlessTest::SetUp();
        app = AppManager::GetInstance();
        app->m_bBGM = true;
        app->m_iGameSpeed = 3;
        gm = CGameManager::GetInstance();
        deck = CGameCard::GetInstance();
        gm->firstPlayer = 0;
        gm->init_start();
        screen = ScreenStub::create();
        screen->clock = [this] { return runner().now(); };
        scene()->addChild(screen);
        layer = CNodeCard::create();
        ASSERT_NE(layer, nullptr);
        screen->addChild(layer);
        layer->initCard();
        frames(1);
        runner().audio().clear();
    }

    // Deals as the table does: 4 to the floor, 5 + 5 to the hands, twice.
    void Deal() {
        const int first = gm->firstPlayer;
        for (int batch = 0; batch < 2; ++batch) {
            for (int k = 0; k < 4; ++k) deck->set_tag_to_badak(deck->move_card_cursor(), -1);
            // The loop starts with the player after the first one: with first = 0, p runs 1, 2 and
            // p % 2 gives player 1, then player 0. The two batches use 28 cards, 8 for the floor
            // and 10 for each hand.
            for (int p = first + 1; p <= first + 2; ++p)
                for (int k = 0; k < 5; ++k) gm->playerOwnSetTag(p % 2, deck->move_card_cursor(), -1);
        }
    }

    // The sound indices played so far, in order.
    std::vector<int> Sounds() const {
        std::vector<int> out;
        for (const auto& e : runner_->audio().played()) {
            for (int i = 0; i < AppManager::kSoundCount; ++i) {
                const std::string file = AppManager::kSoundFiles[i];
                // The path must end in the file name, and the name must be the whole path or
                // follow a slash. Otherwise a name that is the tail of a longer one would match
                // too. A played path that matches no entry is left out.
                if (e.path.size() >= file.size() &&
                    e.path.compare(e.path.size() - file.size(), file.size(), file) == 0 &&
                    (e.path.size() == file.size() || e.path[e.path.size() - file.size() - 1] == '/')) {
                    out.push_back(i);
                    break;
                }
            }
        }
        return out;
    }
    int SoundCount(int index) const {
        int n = 0;
        for (int s : Sounds()) n += s == index ? 1 : 0;
        return n;
    }

    // Runs the clock for t seconds of the game (whole frames, rounded up).
    void Run(double seconds) { runner().step(seconds); }

    fw::Sprite* Card(int tag) const { return layer->getSpriteCardMainByTag(tag); }
    fw::Rect FaceRect(int tag) const {
        fw::Sprite* face = layer->getSpriteCardImageByTag(tag);
        // A card without a face sprite gives a rectangle of -1s, so a comparison with a real
        // picture area fails instead of crashing.
        return face ? face->getTextureRect() : fw::Rect{-1, -1, -1, -1};
    }
    int TagOf(int pic) const {
        // pics is indexed by tag, so this searches it backwards from picture to tag; -1 means no
        // card has that picture.
        for (int t = 0; t < CARD_COUNT; ++t)
            if (deck->pics[t] == pic) return t;
        return -1;
    }
    // Effect sprites (children of the layer itself, not the card layer).
    std::vector<fw::Sprite*> Effects() const {
        std::vector<fw::Sprite*> out;
        for (const auto& child : layer->getChildren())
            if (child.get() != layer->cardLayer)
                if (auto* s = dynamic_cast<fw::Sprite*>(child.get())) out.push_back(s);
        return out;
    }

    static constexpr double kFrame = 1.0 / 60.0;

    AppManager* app = nullptr;
    CGameManager* gm = nullptr;
    CGameCard* deck = nullptr;
    ScreenStub* screen = nullptr;
    CNodeCard* layer = nullptr;
};

inline bool Near(fw::Vec2 a, fw::Vec2 b, float eps = 0.01f) {
    return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps;
}

// Compares floats exactly, so it suits whole-number picture areas, not computed positions.
inline bool SameRect(const fw::Rect& a, float x, float y, float w, float h) {
    return a.origin.x == x && a.origin.y == y && a.size.width == w && a.size.height == h;
}

}  // namespace cardtest
