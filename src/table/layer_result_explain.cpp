// The panel that explains a settled round, drawn on the result popup just
// above its frame (whose top edge lies at screen y 1424), below the
// computer's row: nothing placed on the frame moves.

#include <string>
#include <vector>

#include "draw/draw.h"
#include "framework/draw_node.h"
#include "framework/label.h"
#include "profile/app_manager.h"
#include "rules/game_manager.h"
#include "rules/result_breakdown.h"
#include "table/layer_result.h"
#include "table/result_explain.h"

namespace {

constexpr const char* kFont = "font/font.ttf";
constexpr float kLeft = 24;
constexpr float kRight = 1056;
constexpr float kBottom = 1432;
constexpr int kLineStep = 40;
constexpr int kLineSize = 30;
constexpr int kPadding = 14;
constexpr fw::Color4F kFill{0.06f, 0.09f, 0.16f, 0.94f};
constexpr fw::Color4F kBorder{0.85f, 0.72f, 0.38f, 1};
constexpr fw::Color4B kColours[] = {
    {255, 255, 255, 255},  // points by class
    {255, 214, 90, 255},   // factors
    {255, 140, 110, 255},  // payout stopped at the loser's money
};

}  // namespace

void CLayerResult::init_explain_panel() {
    const S_RESULT_BREAKDOWN b =
        MakeResultBreakdown(*CGameManager::GetInstance(), app->resultMoney, app->resultStake);
    const std::vector<std::string> lines = result_explain::Lines(b, won);
    const float height = static_cast<float>(kLineStep * static_cast<int>(lines.size()) + 2 * kPadding);
    auto* panel = fw::DrawNode::create();
    panel->drawPolygon(
        {{kLeft, kBottom}, {kRight, kBottom}, {kRight, kBottom + height}, {kLeft, kBottom + height}}, kFill,
        3, kBorder);
    addChild(panel, 1, kTagExplain);
    int y = static_cast<int>(kBottom + height) - kPadding - kLineStep / 2;
    for (std::size_t i = 0; i < lines.size(); ++i, y -= kLineStep)
        draw->DrawText(panel, lines[i], 540, y, kFont, kLineSize, kColours[i < 3 ? i : 2], ALIGN_CENTER);
}
