#pragma once
// The game table's heads-up display: the background, the highlight behind the
// side whose turn it is, and one profile bar per player with the money, the
// score with the running multiplier and the mark of the player who plays
// first. It keeps no game state of its own: every update reads the rules
// engine and the profile again, and the screen decides when to update.

#include <cstdint>
#include <string>

#include "framework/geometry.h"
#include "framework/node.h"

namespace fw {
class Label;
class Sprite;
}  // namespace fw

class CDraw;
class CGameManager;

class CNodeGUI : public fw::Node {
  public:
    // ---- Tags: the HUD's own children ----
    static constexpr int kTagBackground = 6;
    static constexpr int kTagTurnHighlight = 7;
    // ---- Tags: children of each profile bar ----
    static constexpr int kTagScore = 3;
    static constexpr int kTagMoney = 4;
    static constexpr int kTagFirstMark = 5;

    static constexpr int kZBackground = -1;
    static constexpr const char* kImageDir = "qvImage/game/";
    static constexpr const char* kFont = "font/font.ttf";
    static constexpr int kFontSize = 56;

    // Where the HUD's pieces lie (design space) and their pictures' rectangles.
    static constexpr fw::Vec2 kBackgroundPos{540, 960};
    static constexpr fw::Rect kBackgroundRect{0, 0, 1080, 1920};
    static constexpr fw::Rect kHighlightRect{0, 0, 1080, 556};
    static constexpr fw::Rect kProfileRect{0, 0, 1080, 168};
    static constexpr int kMarkSize = 108;
    // Positions inside a profile bar.
    static constexpr fw::Vec2 kMoneyPos{1056, 84};
    static constexpr fw::Vec2 kScorePos{112, 84};
    static constexpr fw::Vec2 kMarkPos{54, 84};

    static constexpr fw::Color4B kWhite{255, 255, 255, 255};
    static constexpr fw::Color4B kTurnYellow{255, 240, 0, 255};

    // The highlight sits behind the person's hand on the person's turn and
    // mostly above the top edge, behind the computer's hand, on the computer's.
    static fw::Vec2 turnHighlightPosition(int player);
    static fw::Vec2 profilePosition(int player);
    // The first-player mark's frame: the first one for the player who plays
    // first, the second for the other.
    static fw::Rect firstMarkRect(bool playsFirst);
    // "%d점", or "%d점x%d배" when the multiplier is 2 or more.
    static std::string scoreText(int score, int multiplier);

    // Null when the framework node cannot be made.
    static CNodeGUI* create();
    bool init();

    // ---- Fields ----
    CGameManager* manager;
    CDraw* draw;
    fw::Sprite* profiles[2];
    std::int32_t shownTurn;

    void Init_Var();
    void init_sprite_ui();
    void _set_game_bg();
    void makeProfileSprite(int player);

    // Round start: money, "0점" and the first-player mark of one bar.
    void initProfile(int player);
    void initGUI();
    // A round held in memory is shown again: initGUI() plus both scores.
    void refresh();
    // Evaluates the player's factors again and shows the score; returns the
    // score, 0 for an index that names no player.
    int update_score(int player);
    // The go (0), shake-and-bomb (1) or ppeok (2) count of the player on
    // turn, raised by one; returns the new count.
    int update_stat(int which);
    // Repaints only when the turn has changed since it was last shown.
    void updateTurn();
    // The display keeps the last turn.
    void stopTurn();
    // 0 for an index that names no player.
    std::int64_t get_player_money(int player);
    void update_player_money(int player);
    void update_money();

    // The label of a profile bar (kTagMoney or kTagScore); null when missing.
    fw::Label* profileLabel(int player, int tag) const;
    fw::Sprite* firstMark(int player) const;

  private:
    CNodeGUI();
    void setLabelColour(int player, fw::Color4B colour);
};
