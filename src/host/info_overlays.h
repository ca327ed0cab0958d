#pragma once
// The desktop's information windows: leaderboards, achievements, a page of
// text (privacy, project page) and the short share note. Each closes on a
// click or the back key.

#include <string>
#include <vector>

class HostOverlay;
class ScoreStore;

struct OverlayRow {
    std::string name;
    std::string value;
    bool highlight = false;  // a reached achievement
};

// The rows a leaderboard window shows: for board 0 (or an id the host does
// not keep) every fixed board and the latest monthly boards; for one board
// its best and latest values.
std::vector<OverlayRow> LeaderboardRows(ScoreStore& store, int board);
std::string LeaderboardTitle(int board);
// One row per achievement, with its progress against its target.
std::vector<OverlayRow> AchievementRows(ScoreStore& store);

// Null when there is no screen to show it on.
HostOverlay* ShowLeaderboardOverlay(ScoreStore& store, int board);
HostOverlay* ShowAchievementOverlay(ScoreStore& store);
HostOverlay* ShowTextOverlay(const std::string& title, const std::string& body);
// The note that the share text is on the clipboard (or that it could not be
// put there); it also closes by itself after a moment.
HostOverlay* ShowShareNote(const std::string& shareText, bool copied);

inline constexpr float kShareNoteSeconds = 3.0f;
