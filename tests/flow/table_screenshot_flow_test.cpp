// Pictures of the real table as the player sees it: the dealt table, a
// capture with its effect, the go question and the result of a win. The
// files go to the test's own folder, or to PF_SCREENSHOT_DIR to be looked at.

#include <filesystem>

#include "common/reference_image.h"
#include "flow/table_flow_support.h"

namespace tableflow {
namespace {

bool SameColour(fw::Color4B a, fw::Color4B b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

TEST_F(TableFlow, ScreenshotsOfTheDealtTableACaptureTheGoQuestionAndTheResult) {
    const std::vector<int> floor = {0, 4, 8, 12, 16, 20, 24, 28};
    const std::vector<int> person = {1, 5, 9, 13, 17, 21, 25, 29, 33, 37};
    const std::vector<int> computer = {2, 6, 10, 14, 18, 22, 26, 30, 34, 38};
    CSceneGame* table = EnterStacked(PLAYER_USER, DealOrder(PLAYER_USER, floor, person, computer, {3}));
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(WaitForHand(40));
    runner_->step(0.5);
    ASSERT_TRUE(runner_->screenshot(ShotPath("dealt")));
    // A hand card and a floor card are drawn where the table says they lie.
    fw::Sprite* own = table->cardNode->getSpriteCardMainByTag(gm->playerOwnGetTag(0, 0));
    ASSERT_NE(own, nullptr);
    const fw::Color4B handPixel = runner_->readDesignPixel(own->getPositionX(), own->getPositionY());
    const fw::Color4B emptyPixel = runner_->readDesignPixel(540, 560);
    EXPECT_FALSE(SameColour(handPixel, emptyPixel));

    // The ribbon of January on the bright of January, and the junk of
    // January flipped onto them: the ppeok with its effect.
    TapHand(HandOf(0, 1));
    runner_->step(1.0);
    ASSERT_TRUE(runner_->screenshot(ShotPath("capture")));
    ASSERT_TRUE(RunUntil([&] { return table->state == CVexoLayer::kStateInput || gm->askKind >= 0; }, 30));
    // Play on until a question or the result shows.
    const End end = PlayRound(300, {}, [&](int kind, int) {
        if (kind == ASK_GO_STOP) {
            runner_->step(0.5);
            EXPECT_TRUE(runner_->screenshot(ShotPath("go")));
        }
        return 0;
    });
    ASSERT_NE(end, End::Stuck);
    if (end == End::Result) {
        ASSERT_TRUE(WaitForResultButtons(15));
        runner_->step(0.5);
        ASSERT_TRUE(
            runner_->screenshot(ShotPath(gm->gameResult == PLAYER_USER ? "result_win" : "result_loss")));
    }
}

// The two-card choice and the go question over the table, each as its
// reference picture.
TEST_F(TableFlow, ScreenshotsOfTheQuestionsOverTheTable) {
    // The two-card choice.
    RoundSetup r;
    r.person = {1, 16, 40, 21};
    r.computer = {20, 24, 36, 37};
    r.floor = {{0, 2}, {41}, {12}};
    r.flips = {29, 30, 31, 38, 39, 42, 43};
    r.personPile = {8, 28, 44, 5, 9, 13, 17};
    CSceneGame* table = EnterRound(r);
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(WaitForHand(5));
    TapHand(HandOf(0, 1));
    ASSERT_TRUE(RunUntil([&] { return gm->askKind == ASK_SELECT_CARD && PopupButtonsReady() > 0; }, 10));
    runner_->step(0.3);
    ASSERT_TRUE(runner_->screenshot(ShotPath("choice")));
    EXPECT_TRUE(reference::MatchesReference(ShotPath("choice"), "table_choice"));
    // The choice's two cards are drawn inside the popup, over the table.
    ASSERT_TRUE(TapPopupButton(0));
    // The go question after the capture brings the person to 7 points or more.
    ASSERT_TRUE(RunUntil([&] { return gm->askKind == ASK_GO_STOP && PopupButtonsReady() > 0; }, 15));
    runner_->step(0.3);
    ASSERT_TRUE(runner_->screenshot(ShotPath("go")));
    EXPECT_TRUE(reference::MatchesReference(ShotPath("go"), "table_go"));
}

}  // namespace
}  // namespace tableflow
