/*
 * Builds the host's information windows: leaderboards, achievements, plain text pages and the note
 * after sharing. Data flows from the ScoreStore into OverlayRow lists, which ShowRows lays out on
 * a HostOverlay and presents. The rows are finished text by then, so an open window no longer
 * needs the store. The windows of rows and of text register a way to build themselves again on the
 * next screen; the share note does not and closes by timer. Each Show function returns null when
 * its window could not be created or presented.
 */
#include "host/info_overlays.h"

#include <algorithm>
#include <cstdio>

#include "host/host_overlay.h"
#include "host/score_catalog.h"
#include "host/score_store.h"
#include "profile/wall_clock.h"

namespace {

// Limits the general list only; a monthly board asked for by its own number is shown whatever its
// age.
constexpr std::size_t kMonthlyShown = 3;
constexpr fw::Color4B kNameColor{235, 235, 225, 255};
constexpr fw::Color4B kValueColor{255, 224, 140, 255};
constexpr fw::Color4B kReachedColor{140, 230, 150, 255};
constexpr fw::Color4B kNoteColor{180, 180, 170, 255};

// Local date of a stored time. tm counts years from 1900 and months from 0, so tm_year 125, tm_mon
// 0 and tm_mday 9 give "2025.01.09".
std::string DateText(std::int64_t t) {
    const std::tm tm = WallClock::Local(t);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d.%02d.%02d", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    return buf;
}

// Name on the left, value on the right, one row under the other from the
// panel's top, below the title.
HostOverlay* ShowRows(const std::string& title, const std::vector<OverlayRow>& rows, float rowHeight,
                      float textSize, const std::string& note) {
    // 200 for the title above the rows and 260 for the note and close button below them: four rows
    // of 96 make 844. HostOverlay limits the height to the screen and to its frame's smallest
    // size, so the layout below works from panelRect() and not from this value.
    const float height = 200 + rowHeight * static_cast<float>(rows.size()) + 260;
    HostOverlay* overlay = HostOverlay::create(title, height);
    if (!overlay) return nullptr;
    const fw::Rect p = overlay->panelRect();
    const float left = p.origin.x + 50;
    const float width = p.size.width - 100;
    // y is the centre of a row, as AddText expects, and it falls from row to row because the
    // origin is at the bottom.
    float y = p.maxY() - 190 - rowHeight / 2;
    for (const OverlayRow& row : rows) {
        // A row without a value is a notice and gets the full width. Otherwise, in a panel 960
        // wide, the 860 between the margins split into about 533 for the name and 327 for the
        // value.
        const float nameW = row.value.empty() ? width : width * 0.62f;
        overlay->AddText(row.name, textSize, {left + nameW / 2, y}, {nameW, rowHeight},
                         row.highlight ? kReachedColor : kNameColor, fw::TextHAlignment::Left);
        if (!row.value.empty()) {
            const float valueW = width - nameW;
            overlay->AddText(row.value, textSize, {left + nameW + valueW / 2, y}, {valueW, rowHeight},
                             row.highlight ? kReachedColor : kValueColor, fw::TextHAlignment::Right);
        }
        y -= rowHeight;
    }
    // Stands above the close button, which covers 70 to 150 from the panel's bottom.
    if (!note.empty())
        overlay->AddText(note, 32, {p.origin.x + p.size.width / 2, p.origin.y + 200}, {}, kNoteColor);
    overlay->AddCloseButton();
    if (!overlay->Present()) return nullptr;
    // Captures copies, since the arguments may be gone when the scene changes. The next screen
    // shows the same rows again without a new read of the store, and that call registers its own
    // rebuild in turn.
    overlay->setCarriedOver([=] { return ShowRows(title, rows, rowHeight, textSize, note); });
    return overlay;
}

}  // namespace

std::string LeaderboardTitle(int board) {
    if (IsKnownBoard(board)) return BoardName(board);
    return "순위표";
}

// Gives one of three lists: a single notice when the store is closed or the known board has no
// record, four details for a known board, or an overview of the boards for any other number.
std::vector<OverlayRow> LeaderboardRows(ScoreStore& store, int board) {
    std::vector<OverlayRow> rows;
    if (!store.IsOpen()) {
        rows.push_back({"기록을 불러올 수 없습니다.", "", false});
        return rows;
    }
    const std::vector<BoardScore> all = store.Boards();
    // The result points into all, which therefore has to stay unchanged while it is used.
    auto find = [&](int id) -> const BoardScore* {
        for (const BoardScore& b : all)
            if (b.board == id) return &b;
        return nullptr;
    };
    if (IsKnownBoard(board)) {
        const BoardScore* b = find(board);
        if (!b) {
            rows.push_back({"아직 기록이 없습니다.", "", false});
            return rows;
        }
        rows.push_back({"최고 기록", BoardValueText(board, b->best), false});
        rows.push_back({"최근 기록", BoardValueText(board, b->last), false});
        rows.push_back({"기록 횟수", std::to_string(b->submissions) + "회", false});
        rows.push_back({"마지막 기록일", DateText(b->updated), false});
        return rows;
    }
    // Fixed boards keep their row even without a record, unlike the monthly ones, which appear
    // only when stored.
    for (int id : kFixedBoards) {
        const BoardScore* b = find(id);
        rows.push_back({BoardName(id), b ? BoardValueText(id, b->best) : "기록 없음", false});
    }
    std::vector<BoardScore> monthly;
    for (const BoardScore& b : all)
        if (IsMonthlyBoard(b.board)) monthly.push_back(b);
    // Highest board number first, so the cut below drops the lowest numbers: of five monthly
    // boards the top three stay.
    std::sort(monthly.begin(), monthly.end(),
              [](const BoardScore& a, const BoardScore& b) { return a.board > b.board; });
    if (monthly.size() > kMonthlyShown) monthly.resize(kMonthlyShown);
    for (const BoardScore& b : monthly)
        rows.push_back({BoardName(b.board), BoardValueText(b.board, b.best), false});
    return rows;
}

std::vector<OverlayRow> AchievementRows(ScoreStore& store) {
    std::vector<OverlayRow> rows;
    if (!store.IsOpen()) {
        rows.push_back({"기록을 불러올 수 없습니다.", "", false});
        return rows;
    }
    const std::vector<AchievementProgress> stored = store.Achievements();
    for (const AchievementInfo& info : Achievements()) {
        // An achievement with nothing stored counts as 0. With a target of 10, progress 4 reads "4
        // / 10", while 10 or more reads as reached and sets the highlight that
        // ShowAchievementOverlay counts.
        std::int64_t progress = 0;
        for (const AchievementProgress& a : stored)
            if (a.id == info.id) progress = a.progress;
        const bool reached = progress >= info.target;
        rows.push_back({info.name,
                        reached ? "달성" : std::to_string(progress) + " / " + std::to_string(info.target),
                        reached});
    }
    return rows;
}

HostOverlay* ShowLeaderboardOverlay(ScoreStore& store, int board) {
    return ShowRows(LeaderboardTitle(board), LeaderboardRows(store, board), 96, 40,
                    "이 컴퓨터에 저장된 기록입니다.");
}

HostOverlay* ShowAchievementOverlay(ScoreStore& store) {
    const std::vector<OverlayRow> rows = AchievementRows(store);
    int reached = 0;
    for (const OverlayRow& r : rows) reached += r.highlight;
    // With the store closed the only row is the notice, which would be counted as "0 / 1"; the
    // empty note makes ShowRows leave the line out.
    const std::string note =
        store.IsOpen() ? "달성 " + std::to_string(reached) + " / " + std::to_string(rows.size()) : "";
    return ShowRows("업적", rows, 50, 32, note);
}

HostOverlay* ShowTextOverlay(const std::string& title, const std::string& body) {
    HostOverlay* overlay = HostOverlay::create(title, 1500);
    if (!overlay) return nullptr;
    const fw::Rect p = overlay->panelRect();
    // In a panel 1500 high the box is 1080 high and centred at 770, so it runs from 230 to 1310,
    // clear of the close button below and the title above.
    overlay->AddText(body, 38, {p.origin.x + p.size.width / 2, p.origin.y + p.size.height / 2 + 20},
                     {p.size.width - 120, p.size.height - 420}, kNameColor, fw::TextHAlignment::Left);
    overlay->AddCloseButton();
    if (!overlay->Present()) return nullptr;
    overlay->setCarriedOver([=] { return ShowTextOverlay(title, body); });
    return overlay;
}

HostOverlay* ShowShareNote(const std::string& shareText, bool copied) {
    HostOverlay* overlay = HostOverlay::create("공유하기", 760);
    if (!overlay) return nullptr;
    const fw::Rect p = overlay->panelRect();
    const float cx = p.origin.x + p.size.width / 2;
    overlay->AddText(copied ? "공유 문구를 클립보드에 복사했습니다." : "클립보드에 복사하지 못했습니다.", 44,
                     {cx, p.maxY() - 260}, {}, copied ? kReachedColor : fw::Color4B{255, 150, 130, 255});
    overlay->AddText(shareText, 34, {cx, p.origin.y + 340}, {p.size.width - 120, 220}, kNameColor);
    overlay->AddCloseButton("확인");
    if (!overlay->Present()) return nullptr;
    // The player may close the note earlier; Close acts only once, so the two ways cannot both
    // report.
    overlay->scheduleOnce([overlay](float) { overlay->Close(HostOverlay::CloseReason::Finished); },
                          kShareNoteSeconds, "share_note");
    return overlay;
}
