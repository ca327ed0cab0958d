// The result explains its figures on the real table: the points by class,
// the factors that applied and, when the loser's money ran out, what was
// paid of the round's worth; the lines the frame carries stay where they are.

#include <cstdlib>
#include <string>
#include <vector>

#include "flow/table_flow_support.h"
#include "framework/label.h"

namespace tableflow {
namespace {

// The shared seven-point round; a computer that moves plays its last card,
// so it stops without a question.
RoundSetup SevenPointsStop(int mover) {
    RoundSetup r = SevenPoints(mover);
    if (mover == PLAYER_COM) {
        r.person = {16};
        r.computer = {20};
    }
    return r;
}

std::vector<std::string> Texts(fw::Node* node) {
    std::vector<std::string> out;
    if (!node) return out;
    for (const auto& c : node->getChildren())
        if (auto* l = dynamic_cast<fw::Label*>(c.get())) out.push_back(l->getString());
    return out;
}

class ResultExplain : public TableFlow {
  protected:
    // Plays the set-up round to its result; the result popup once it takes
    // touches.
    CLayerResult* Settle(const RoundSetup& r, const std::function<void()>& adjust) {
        CSceneGame* table = EnterRound(r, adjust);
        if (!table) return nullptr;
        if (r.current == PLAYER_USER) {
            if (!WaitForHand(5)) return nullptr;
            TapHand(0);
            // "스톱" is the left button.
            if (!AnswerPopup(0)) return nullptr;
        }
        if (!RunUntil([this] { return dynamic_cast<CLayerResult*>(Popup()) && PopupButtonsReady() > 0; }, 30))
            return nullptr;
        return dynamic_cast<CLayerResult*>(Popup());
    }
};

TEST_F(ResultExplain, TheResultSaysWhereItsPointsAndFactorsCameFrom) {
    struct Case {
        const char* name;
        int mover;
        std::int64_t loserMoney;  // 0: as the profile has it
        int shakes;
        std::vector<std::string> lines;
        const char* breakdown;  // the frame's own line, unmoved
    };
    const Case cases[] = {
        // The computer holds no bright (광박) and the person shook once.
        {"win_bak_shake",
         PLAYER_USER,
         0,
         1,
         {"광 3점 · 열끗 0점 · 띠 4점 · 피 0점 · 고 0점 = 7점", "광박 x2 · 흔들기/폭탄 1번 x2 = 4배"},
         "점100냥 x 7점 x 4배"},
        // The computer has 500 of the 2800 the round is worth.
        {"win_capped",
         PLAYER_USER,
         500,
         1,
         {"광 3점 · 열끗 0점 · 띠 4점 · 피 0점 · 고 0점 = 7점", "광박 x2 · 흔들기/폭탄 1번 x2 = 4배",
          "상대의 돈이 모자라 2800냥 중 500냥만 받았습니다"},
         "점100냥 x 7점 x 4배"},
        // The computer wins the same way against a person without a bright.
        {"loss",
         PLAYER_COM,
         0,
         0,
         {"광 3점 · 열끗 0점 · 띠 4점 · 피 0점 · 고 0점 = 7점", "광박 x2 = 2배"},
         "점100냥 x 7점 x 2배"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        CLayerResult* result = Settle(SevenPointsStop(c.mover), [&] {
            app->m_iLevelGames = 3;
            app->m_lPointStake = 100;
            app->attendBonus = 1;
            if (c.loserMoney > 0) app->m_lComMoney = c.loserMoney;
            gm->get_player(c.mover)->shakeCount = c.shakes;
        });
        ASSERT_NE(result, nullptr);
        fw::Node* panel = result->getChildByTag(CLayerResult::kTagExplain);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(Texts(panel), c.lines);
        // The frame's lines are those of any result, at their places.
        bool found = false;
        for (const auto& child : result->frame->getChildren())
            if (auto* l = dynamic_cast<fw::Label*>(child.get()); l && l->getString() == c.breakdown) {
                found = true;
                EXPECT_EQ(l->getPositionY(), 336);
            }
        EXPECT_TRUE(found) << c.breakdown;
        // Above the frame and below the computer's row.
        const fw::Rect box = panel->getChildren().front()->getWorldBoundingBox();
        EXPECT_GE(box.minY(), 1424);
        EXPECT_LE(box.maxY(), 1580);
        runner_->step(0.2);
        Shot(std::string("result_explain_") + c.name);
    }
}

}  // namespace
}  // namespace tableflow
