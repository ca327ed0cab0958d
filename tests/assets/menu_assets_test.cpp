// Checks the committed menu pictures, sounds and font: every menu picture the screens load
// exists, decodes and has the size its cells need; every rectangle the screens cut lies
// inside its picture; the art is readable where the screens write on it and a selected look
// differs from the unselected one beneath it; every sound decodes, is short (or, for the
// menu tune, long and loopable), is neither silent nor clipped, and the score steps climb;
// the font opens and draws Korean.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/expected_sounds.h"

namespace {

const std::string kAssetDir = PF_ASSET_DIR;

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

struct ChunkDeleter {
    void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
};
using Chunk = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

struct MusicDeleter {
    void operator()(Mix_Music* m) const { Mix_FreeMusic(m); }
};
using Music = std::unique_ptr<Mix_Music, MusicDeleter>;

struct FontDeleter {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};
using Font = std::unique_ptr<TTF_Font, FontDeleter>;

struct Rect {
    int x, y, w, h;
};

// A picture as RGBA bytes, whatever the file's own pixel format.
class MenuPicture {
  public:
    explicit MenuPicture(const std::string& name) : path_(kAssetDir + "/qvImage/menu/" + name) {
        Surface raw(IMG_Load(path_.c_str()));
        if (raw) surface_.reset(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }

    bool ok() const { return surface_ != nullptr; }
    int w() const { return surface_->w; }
    int h() const { return surface_->h; }
    const std::string& path() const { return path_; }

    // Channel c (0 r, 1 g, 2 b, 3 a) of pixel (x, y).
    int at(int x, int y, int c) const {
        const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
        return row[x * 4 + c];
    }

  private:
    std::string path_;
    Surface surface_;
};

const MenuPicture& Picture(const std::string& name) {
    static std::map<std::string, std::unique_ptr<MenuPicture>> cache;
    auto& slot = cache[name];
    if (!slot) slot = std::make_unique<MenuPicture>(name);
    return *slot;
}

class MenuImageLib : public ::testing::Environment {
  public:
    void SetUp() override { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); }
};
const auto* const kImageEnv = ::testing::AddGlobalTestEnvironment(new MenuImageLib);

// --- every picture the menu screens load -----------------------------------------------

struct MenuAssetSize {
    const char* name;
    int w, h;
};

// The sizes follow from the cells the screens cut (the union of their rectangles).
const MenuAssetSize kMenuAssets[] = {
    {"intro_bg.jpg", 1080, 1920},
    {"main_bg_1.jpg", 1080, 1920},
    {"main_bg_2.jpg", 1080, 1920},
    {"btn_privacy.png", 386, 108},
    {"main.png", 1168, 844},
    {"set.png", 1080, 1468},
    {"set_ai.png", 708, 64},
    {"chart.png", 856, 436},
    {"statistics_pop_back.png", 1080, 1668},
    {"rank_pop_back.png", 1080, 1668},
    {"pop_title.png", 768, 488},
    {"btn_year.png", 976, 704},
    {"btn_month.png", 1344, 648},
    {"m_pop_back.png", 1080, 1296},
    {"s_pop_back.png", 1080, 640},
    {"toast.png", 1080, 100},
    {"mark_ad.png", 100, 56},
};

class MenuAssetFile : public ::testing::TestWithParam<MenuAssetSize> {};

TEST_P(MenuAssetFile, ExistsDecodesAndHasItsSize) {
    const MenuAssetSize& a = GetParam();
    const MenuPicture& p = Picture(a.name);
    ASSERT_TRUE(p.ok()) << p.path() << ": " << IMG_GetError();
    EXPECT_EQ(p.w(), a.w) << a.name;
    EXPECT_EQ(p.h(), a.h) << a.name;
}

INSTANTIATE_TEST_SUITE_P(All, MenuAssetFile, ::testing::ValuesIn(kMenuAssets),
                         [](const ::testing::TestParamInfo<MenuAssetSize>& tested) {
                             std::string n = tested.param.name;
                             std::replace(n.begin(), n.end(), '.', '_');
                             return n;
                         });

// --- every rectangle the screens cut ----------------------------------------------------

struct NamedRect {
    std::string file;
    std::string what;
    Rect r;
};

std::vector<NamedRect> UsedRects() {
    std::vector<NamedRect> v;
    auto add = [&](const std::string& f, const std::string& what, Rect r) { v.push_back({f, what, r}); };
    add("intro_bg.jpg", "intro", {0, 0, 1080, 1920});
    add("btn_privacy.png", "privacy button", {0, 0, 386, 108});
    add("main_bg_1.jpg", "day", {0, 0, 1080, 1920});
    add("main_bg_2.jpg", "night", {0, 0, 1080, 1920});
    add("main.png", "side picture", {0, 0, 368, 640});
    add("main.png", "start", {368, 0, 800, 272});
    add("main.png", "ranking", {368, 272, 800, 292});
    for (int k = 0; k < 5; ++k) add("main.png", "small " + std::to_string(k), {196 * k, 640, 196, 204});
    add("main.png", "corner", {980, 640, 140, 140});
    add("set.png", "panel", {0, 0, 1080, 820});
    for (int d = 0; d < 7; ++d) {
        add("set.png", "stamp " + std::to_string(d), {144 * d, 820, 144, 192});
        add("set.png", "stamp on " + std::to_string(d), {144 * d, 1012, 144, 192});
    }
    for (int s = 0; s < 4; ++s) add("set.png", "speed " + std::to_string(s), {180 * s, 1204, 180, 88});
    for (int s = 0; s < 2; ++s) add("set.png", "sound " + std::to_string(s), {364 * s, 1292, 364, 88});
    for (int s = 0; s < 3; ++s) add("set.png", "background " + std::to_string(s), {236 * s, 1380, 236, 88});
    add("chart.png", "chart", {0, 0, 856, 436});
    add("statistics_pop_back.png", "panel", {0, 0, 1080, 1668});
    add("rank_pop_back.png", "panel", {0, 0, 1080, 1668});
    add("pop_title.png", "ranking title", {0, 0, 280, 488});
    add("pop_title.png", "records title", {280, 0, 280, 488});
    add("pop_title.png", "close", {560, 0, 208, 208});
    // One pair of cells for each year the monthly income table holds (2016..2031); the
    // ranking's nine buttons show the nine years that end with the current one.
    for (int i = 0; i < 16; ++i) {
        add("btn_year.png", "year " + std::to_string(i), {(i % 2) * 488, (i / 2) * 88, 244, 88});
        add("btn_year.png", "year on " + std::to_string(i), {(i % 2) * 488 + 244, (i / 2) * 88, 244, 88});
    }
    for (int i = 0; i < 12; ++i) add("btn_month.png", "month " + std::to_string(i), {112 * i, 0, 112, 112});
    for (int y : {336, 440, 544}) {
        add("btn_month.png", "row " + std::to_string(y), {0, y, 748, 104});
        add("btn_month.png", "button " + std::to_string(y), {748, y, 184, 104});
    }
    add("m_pop_back.png", "medium half 0", {0, 0, 1080, 648});
    add("m_pop_back.png", "medium half 1", {0, 648, 1080, 648});
    add("s_pop_back.png", "small half 0", {0, 0, 1080, 320});
    add("s_pop_back.png", "small half 1", {0, 320, 1080, 320});
    add("toast.png", "toast", {0, 0, 1080, 100});
    add("mark_ad.png", "advertisement mark", {0, 0, 100, 56});
    return v;
}

TEST(MenuAssetRects, EveryUsedRectangleLiesInsideItsPicture) {
    for (const NamedRect& n : UsedRects()) {
        const MenuPicture& p = Picture(n.file);
        ASSERT_TRUE(p.ok()) << n.file;
        EXPECT_TRUE(n.r.x >= 0 && n.r.y >= 0 && n.r.x + n.r.w <= p.w() && n.r.y + n.r.h <= p.h())
            << n.file << " " << n.what << " (" << n.r.x << "," << n.r.y << "," << n.r.w << "," << n.r.h
            << ")";
    }
}

// --- what the screens rely on in the art ------------------------------------------------

struct Tone {
    double luma;   // mean luminance of the pixels laid over black, 0..255
    double alpha;  // mean opacity, 0..255
};

Tone ToneOf(const MenuPicture& p, Rect r) {
    double l = 0, a = 0;
    for (int y = r.y; y < r.y + r.h; ++y) {
        for (int x = r.x; x < r.x + r.w; ++x) {
            const double al = p.at(x, y, 3) / 255.0;
            l += al * (0.299 * p.at(x, y, 0) + 0.587 * p.at(x, y, 1) + 0.114 * p.at(x, y, 2));
            a += p.at(x, y, 3);
        }
    }
    const double n = static_cast<double>(r.w) * r.h;
    return {l / n, a / n};
}

// Mean absolute difference of two equally sized regions, each laid over black.
double Difference(const MenuPicture& p, Rect a, const MenuPicture& q, Rect b) {
    double sum = 0;
    for (int y = 0; y < a.h; ++y) {
        for (int x = 0; x < a.w; ++x) {
            for (int c = 0; c < 3; ++c) {
                const double u = p.at(a.x + x, a.y + y, c) * p.at(a.x + x, a.y + y, 3) / 255.0;
                const double v = q.at(b.x + x, b.y + y, c) * q.at(b.x + x, b.y + y, 3) / 255.0;
                sum += std::fabs(u - v);
            }
        }
    }
    return sum / (3.0 * a.w * a.h);
}

struct TextPlace {
    const char* file;
    const char* what;
    Rect r;
    bool lightText;  // white or coloured text: needs a dark, opaque ground; else black text
};

// Where the screens write text over the pictures (converted from the screens' bottom-left
// coordinates to picture rows).
const TextPlace kTextPlaces[] = {
    // The longest amount ("이번달 수입 : -1000억1234만냥") is about 600 wide at size 44.
    {"main.png", "income line on the ranking button", {368 + 422 - 300, 272 + 292 - 84 - 18, 600, 36}, true},
    {"statistics_pop_back.png", "header rows", {290, 1668 - 1558 - 14, 746, 120}, true},
    {"statistics_pop_back.png", "money rows", {290, 1668 - 1356 - 12, 746, 130}, true},
    {"statistics_pop_back.png", "game rows", {290, 1668 - 1164 - 12, 746, 270}, true},
    {"statistics_pop_back.png", "event rows", {290, 1668 - 832 - 12, 746, 780}, true},
    {"rank_pop_back.png", "income and countdown", {290, 1668 - 1568 - 14, 746, 110}, true},
    {"btn_month.png", "open row label", {140, 336 + 30, 380, 40}, false},
    {"btn_month.png", "current row label", {140, 440 + 30, 380, 40}, false},
    {"btn_month.png", "locked row label", {140, 544 + 30, 380, 40}, false},
};

TEST(MenuArt, TextPlacesAreReadable) {
    for (const TextPlace& t : kTextPlaces) {
        const MenuPicture& p = Picture(t.file);
        ASSERT_TRUE(p.ok()) << t.file;
        const Tone tone = ToneOf(p, t.r);
        EXPECT_GT(tone.alpha, 230) << t.file << ": " << t.what << " is see-through";
        if (t.lightText)
            EXPECT_LT(tone.luma, 90) << t.file << ": " << t.what << " is too light for white text";
        else
            EXPECT_GT(tone.luma, 140) << t.file << ": " << t.what << " is too dark for black text";
    }
}

// The two halves of a popup background, laid on each other, must make one opaque, dark
// frame behind the popup's white texts.
struct PopupFrame {
    const char* file;
    int h;
    std::vector<Rect> textAreas;  // in frame rows
};

TEST(MenuArt, PopupHalvesMakeOneDarkFrame) {
    const PopupFrame frames[] = {
        {"m_pop_back.png",
         648,
         {{240, 648 - 548 - 30, 600, 60}, {240, 648 - 332 - 30, 600, 60}, {120, 648 - 110 - 30, 840, 60}}},
        {"s_pop_back.png", 320, {{240, 320 - 216 - 25, 600, 50}, {120, 320 - 110 - 30, 840, 60}}},
    };
    for (const PopupFrame& f : frames) {
        const MenuPicture& p = Picture(f.file);
        ASSERT_TRUE(p.ok()) << f.file;
        for (const Rect& r : f.textAreas) {
            double luma = 0;
            int covered = 0, n = 0;
            for (int y = r.y; y < r.y + r.h; ++y) {
                for (int x = r.x; x < r.x + r.w; ++x) {
                    // "over" of the second half on the first
                    const double a0 = p.at(x, y, 3) / 255.0, a1 = p.at(x, y + f.h, 3) / 255.0;
                    const double a = a1 + a0 * (1 - a1);
                    double l = 0;
                    for (int c = 0; c < 3; ++c) {
                        const double w = c == 0 ? 0.299 : (c == 1 ? 0.587 : 0.114);
                        l += w * (p.at(x, y + f.h, c) * a1 + p.at(x, y, c) * a0 * (1 - a1));
                    }
                    luma += l;
                    covered += a > 0.9 ? 1 : 0;
                    ++n;
                }
            }
            EXPECT_EQ(covered, n) << f.file << ": the halves leave a gap at row " << r.y;
            EXPECT_LT(luma / n, 90) << f.file << ": too light behind white text at row " << r.y;
        }
        // Each half carries part of the frame: neither cell is empty.
        EXPECT_GT(ToneOf(p, {0, 0, 1080, f.h}).alpha, 60) << f.file;
        EXPECT_GT(ToneOf(p, {0, f.h, 1080, f.h}).alpha, 60) << f.file;
    }
}

// The start and ranking buttons are 800 wide centred at x 720: the screen's right edge cuts
// their cells at column 760. Each button must end, rounded, on the visible part; only a
// faint shadow may reach the cut.
TEST(MenuArt, BigButtonsEndInsideTheScreen) {
    const MenuPicture& p = Picture("main.png");
    ASSERT_TRUE(p.ok());
    const int cut = 1080 - (720 - 800 / 2);
    for (Rect cell : {Rect{368, 0, 800, 272}, Rect{368, 272, 800, 292}}) {
        int edge = 0;
        for (int y = cell.y; y < cell.y + cell.h; ++y)
            for (int x = cell.x + cut - 4; x < cell.x + cell.w; ++x) edge = std::max(edge, p.at(x, y, 3));
        EXPECT_LT(edge, 24) << "button at row " << cell.y << " runs into the screen edge";
        // ... while the button itself reaches close to it.
        EXPECT_EQ(p.at(cell.x + cut - 40, cell.y + cell.h / 2, 3), 255) << "row " << cell.y;
    }
}

// Year buttons are centred at screen x 106 in 244-wide cells: their first 16 columns lie left
// of the screen, so the drawn pill must start after them.
TEST(MenuArt, YearButtonsStartOnTheScreen) {
    const MenuPicture& p = Picture("btn_year.png");
    ASSERT_TRUE(p.ok());
    for (int i = 0; i < 32; ++i) {
        const Rect cell{(i % 4) * 244, (i / 4) * 88, 244, 88};
        int edge = 0;
        for (int y = cell.y; y < cell.y + cell.h; ++y)
            for (int x = cell.x; x < cell.x + 16; ++x) edge = std::max(edge, p.at(x, y, 3));
        EXPECT_LT(edge, 24) << "year cell " << i << " is cut by the screen's left edge";
        EXPECT_EQ(p.at(cell.x + 40, cell.y + cell.h / 2, 3), 255) << "year cell " << i;
    }
}

// The result screen centres the 100 x 56 mark on the push button's upper-right corner, where
// the end of its text runs under the lower-left part of the cell: that part must stay clear.
TEST(MenuArt, AdvertisementMarkLeavesTheButtonTextVisible) {
    const MenuPicture& p = Picture("mark_ad.png");
    ASSERT_TRUE(p.ok());
    EXPECT_LT(ToneOf(p, {0, 44, 100, 12}).alpha, 8);
    EXPECT_LT(ToneOf(p, {0, 0, 20, 56}).alpha, 8);
    EXPECT_GT(ToneOf(p, {30, 6, 64, 30}).alpha, 230);
}

// The review and share popups write three buttons in a row; the right label ("별점남기기",
// about 320 wide at size 70) is centred at x 876 and reaches x 1036. No bright frame line
// may run through it.
TEST(MenuArt, MediumFrameLeavesRoomForTheThirdButton) {
    const MenuPicture& p = Picture("m_pop_back.png");
    ASSERT_TRUE(p.ok());
    const int row = 648 - 110;
    for (int x = 700; x <= 1044; ++x) {
        // the right half lies in the second cell
        const double l =
            0.299 * p.at(x, row + 648, 0) + 0.587 * p.at(x, row + 648, 1) + 0.114 * p.at(x, row + 648, 2);
        EXPECT_GT(p.at(x, row + 648, 3), 230) << "x " << x;
        EXPECT_LT(l, 90) << "bright line at x " << x;
    }
}

TEST(MenuArt, ToastIsADarkStripForWhiteText) {
    const MenuPicture& p = Picture("toast.png");
    ASSERT_TRUE(p.ok());
    const Tone t = ToneOf(p, {140, 30, 800, 40});
    EXPECT_GT(t.alpha, 180);
    EXPECT_LT(t.luma, 90);
}

struct Highlight {
    const char* what;
    const char* file;
    Rect under;  // the unselected look the selector lies on (or the plain cell)
    Rect over;   // the selected look
};

std::vector<Highlight> Highlights() {
    std::vector<Highlight> v;
    // Selectors lie on the options panel (panel coordinates: origin bottom-left, 820 high).
    for (int s = 0; s < 4; ++s)
        v.push_back(
            {"speed", "set.png", {366 + 184 * s - 90, 820 - 356 - 44, 180, 88}, {180 * s, 1204, 180, 88}});
    for (int s = 0; s < 2; ++s)
        v.push_back(
            {"sound", "set.png", {458 + 368 * s - 182, 820 - 242 - 44, 364, 88}, {364 * s, 1292, 364, 88}});
    for (int s = 0; s < 3; ++s)
        v.push_back({"background",
                     "set.png",
                     {394 + 248 * s - 118, 820 - 128 - 44, 236, 88},
                     {236 * s, 1380, 236, 88}});
    for (int d = 0; d < 7; ++d)
        v.push_back({"stamp", "set.png", {144 * d, 820, 144, 192}, {144 * d, 1012, 144, 192}});
    for (int i = 0; i < 16; ++i)
        v.push_back({"year",
                     "btn_year.png",
                     {(i % 2) * 488, (i / 2) * 88, 244, 88},
                     {(i % 2) * 488 + 244, (i / 2) * 88, 244, 88}});
    v.push_back({"month row open/current", "btn_month.png", {0, 336, 748, 104}, {0, 440, 748, 104}});
    v.push_back({"month row open/locked", "btn_month.png", {0, 336, 748, 104}, {0, 544, 748, 104}});
    v.push_back({"month row current/locked", "btn_month.png", {0, 440, 748, 104}, {0, 544, 748, 104}});
    v.push_back({"month button open/current", "btn_month.png", {748, 336, 184, 104}, {748, 440, 184, 104}});
    v.push_back({"month button open/locked", "btn_month.png", {748, 336, 184, 104}, {748, 544, 184, 104}});
    return v;
}

TEST(MenuArt, SelectedLooksStandOutFromWhatTheyCover) {
    for (const Highlight& h : Highlights()) {
        const MenuPicture& p = Picture(h.file);
        ASSERT_TRUE(p.ok()) << h.file;
        EXPECT_GT(Difference(p, h.under, p, h.over), 25.0) << h.what << " at " << h.over.x << "," << h.over.y;
        EXPECT_GT(ToneOf(p, h.over).alpha, 150) << h.what << ": the selected look is mostly see-through";
    }
}

TEST(MenuArt, CellsAreDrawnAndDistinct) {
    // Twelve month pictures, five small buttons: each drawn, no two the same.
    const MenuPicture& month = Picture("btn_month.png");
    const MenuPicture& main = Picture("main.png");
    ASSERT_TRUE(month.ok() && main.ok());
    for (int i = 0; i < 12; ++i) {
        EXPECT_GT(ToneOf(month, {112 * i, 0, 112, 112}).alpha, 100) << "month " << i;
        for (int j = 0; j < i; ++j)
            EXPECT_GT(Difference(month, {112 * i, 0, 112, 112}, month, {112 * j, 0, 112, 112}), 8.0)
                << i << "/" << j;
    }
    for (int k = 0; k < 5; ++k) {
        EXPECT_GT(ToneOf(main, {196 * k, 640, 196, 204}).alpha, 120) << "small button " << k;
        for (int j = 0; j < k; ++j)
            EXPECT_GT(Difference(main, {196 * k, 640, 196, 204}, main, {196 * j, 640, 196, 204}), 8.0)
                << k << "/" << j;
    }
}

// Each of the 16 years has cells of its own: the nine buttons that end with the current
// year may show any of them, so no two years may look alike.
TEST(MenuArt, EveryYearHasItsOwnCells) {
    const MenuPicture& p = Picture("btn_year.png");
    ASSERT_TRUE(p.ok());
    for (int lit = 0; lit < 2; ++lit) {
        for (int i = 0; i < 16; ++i) {
            const Rect a{(i % 2) * 488 + 244 * lit, (i / 2) * 88, 244, 88};
            EXPECT_GT(ToneOf(p, a).alpha, 120) << "year " << 2016 + i << " lit " << lit;
            // Compared where the years differ: the last two digits, right of the pill's middle.
            const Rect textA{a.x + 125, a.y + 24, 60, 40};
            for (int j = 0; j < i; ++j) {
                const Rect textB{(j % 2) * 488 + 244 * lit + 125, (j / 2) * 88 + 24, 60, 40};
                EXPECT_GT(Difference(p, textA, p, textB), 2.5)
                    << 2016 + i << "/" << 2016 + j << " lit " << lit;
            }
        }
    }
}

TEST(MenuArt, DayBackgroundIsBrighterThanNight) {
    const MenuPicture& day = Picture("main_bg_1.jpg");
    const MenuPicture& night = Picture("main_bg_2.jpg");
    ASSERT_TRUE(day.ok() && night.ok());
    EXPECT_GT(ToneOf(day, {0, 0, 1080, 1920}).luma, ToneOf(night, {0, 0, 1080, 1920}).luma + 40);
}

// --- sounds -----------------------------------------------------------------------------

const auto& kSounds = expected::kSoundFiles;

constexpr int kRate = 44100;

// The longest each effect may last, from where it is played: a button press or a card
// touch must be over before the next one (the draw-pile shuffle plays the move sound every
// 0.22 s at the fastest speed); marks, hits and popup openings within about a second; floor
// events within the badge's time; banners and the result screen under two seconds; the
// shake within its 1.4 s notice.
const double kMaxSec[36] = {
    0,   0.3, 0.4, 0.4, 1.0, 0.22, 1.0, 0.3, 1.0, 1.6, 1.2, 1.6, 1.6, 1.6, 2.0, 1.0, 1.0, 1.0,
    1.0, 1.0, 1.0, 1.0, 1.0, 1.0,  1.0, 1.0, 2.0, 2.0, 1.0, 2.0, 2.0, 2.0, 2.0, 2.0, 2.0, 1.4,
};

// The mixer opened on the dummy audio driver, mono 16-bit, so decoded chunks can be read
// as samples.
class MenuSound : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        ready_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (!ready_) return;
        Mix_Init(MIX_INIT_MP3);
        ready_ = Mix_OpenAudio(kRate, AUDIO_S16SYS, 1, 1024) == 0;
        int freq = 0, channels = 0;
        Uint16 format = 0;
        ready_ = ready_ && Mix_QuerySpec(&freq, &format, &channels) != 0 && freq == kRate &&
                 format == AUDIO_S16SYS && channels == 1;
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    static std::string Path(const char* name) { return kAssetDir + "/sounds/" + name; }

    static std::vector<double> Samples(const char* name) {
        Chunk c(Mix_LoadWAV(Path(name).c_str()));
        if (!c) return {};
        const auto* s = reinterpret_cast<const Sint16*>(c->abuf);
        std::vector<double> v(c->alen / 2);
        for (size_t i = 0; i < v.size(); ++i) v[i] = s[i] / 32768.0;
        return v;
    }

    static bool ready_;
};
bool MenuSound::ready_ = false;

TEST_F(MenuSound, EveryEffectDecodesIsShortAudibleAndUnclipped) {
    ASSERT_TRUE(ready_) << Mix_GetError();
    for (int i = 1; i < 36; ++i) {
        const std::vector<double> s = Samples(kSounds[i]);
        ASSERT_FALSE(s.empty()) << kSounds[i] << ": " << Mix_GetError();
        const double sec = static_cast<double>(s.size()) / kRate;
        EXPECT_GT(sec, 0.05) << kSounds[i];
        EXPECT_LT(sec, kMaxSec[i]) << kSounds[i] << " is too long for where it is played";
        double peak = 0;
        int clipped = 0;
        for (double x : s) {
            peak = std::max(peak, std::fabs(x));
            clipped += std::fabs(x) >= 0.999 ? 1 : 0;
        }
        EXPECT_GT(peak, 0.3) << kSounds[i] << " is nearly silent";
        EXPECT_EQ(clipped, 0) << kSounds[i] << " clips";
        // The same file through the streaming decoder, as music would be played.
        Music m(Mix_LoadMUS(Path(kSounds[i]).c_str()));
        ASSERT_TRUE(m) << kSounds[i] << ": " << Mix_GetError();
        EXPECT_NEAR(Mix_MusicDuration(m.get()), sec, 0.1) << kSounds[i];
    }
}

TEST_F(MenuSound, MenuTuneIsLongAndLoopsWithoutAClick) {
    ASSERT_TRUE(ready_) << Mix_GetError();
    Music m(Mix_LoadMUS(Path("bgm.mp3").c_str()));
    ASSERT_TRUE(m) << Mix_GetError();
    EXPECT_GT(Mix_MusicDuration(m.get()), 20.0);
    const std::vector<double> s = Samples("bgm.mp3");
    ASSERT_GT(s.size(), static_cast<size_t>(20 * kRate));
    double peak = 0;
    for (double x : s) peak = std::max(peak, std::fabs(x));
    EXPECT_GT(peak, 0.2);
    EXPECT_LT(peak, 0.99);
    // Where the tune comes round, the end must run into the start without a step larger than
    // the tune's own steps between neighbouring samples (a click), and the last bar must have
    // died down so that a decoder without gapless playback adds a pause, not a cut.
    std::vector<double> steps;
    steps.reserve(s.size());
    for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
    std::nth_element(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * 999 / 1000),
                     steps.end());
    const double bigStep = steps[steps.size() * 999 / 1000];
    EXPECT_LE(std::fabs(s.front() - s.back()), bigStep);
    EXPECT_LT(std::fabs(s.front()), 0.02);
    EXPECT_LT(std::fabs(s.back()), 0.02);
    auto rms = [&](size_t from, size_t n) {
        double e = 0;
        for (size_t i = from; i < from + n; ++i) e += s[i] * s[i];
        return std::sqrt(e / static_cast<double>(n));
    };
    EXPECT_LT(rms(s.size() - kRate / 50, kRate / 50), 0.05);
}

// The strongest frequency between 150 Hz and 3 kHz in the first part of a sound (a Goertzel
// filter per 2 Hz step over a Hann-windowed stretch).
double DominantHz(const std::vector<double>& s) {
    const size_t from = kRate / 50, n = std::min(s.size() - from, static_cast<size_t>(kRate * 3 / 10));
    std::vector<double> x(n);
    for (size_t i = 0; i < n; ++i)
        x[i] = s[from + i] *
               (0.5 - 0.5 * std::cos(2 * M_PI * static_cast<double>(i) / static_cast<double>(n - 1)));
    double best = 0, bestHz = 0;
    for (double hz = 150; hz <= 3000; hz += 2) {
        const double coeff = 2 * std::cos(2 * M_PI * hz / kRate);
        double s1 = 0, s2 = 0;
        for (double v : x) {
            const double s0 = v + coeff * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        const double p = s1 * s1 + s2 * s2 - coeff * s1 * s2;
        if (p > best) {
            best = p;
            bestHz = hz;
        }
    }
    return bestHz;
}

TEST_F(MenuSound, ScoreStepsClimb) {
    ASSERT_TRUE(ready_) << Mix_GetError();
    double last = 0;
    for (int k = 1; k <= 9; ++k) {
        const std::string name = "eff_game_score" + std::to_string(k) + ".mp3";
        const std::vector<double> s = Samples(name.c_str());
        ASSERT_GT(s.size(), static_cast<size_t>(kRate / 3)) << name;
        const double hz = DominantHz(s);
        EXPECT_GT(hz, last * 1.05) << name << " is not higher than the step before";
        last = hz;
    }
}

// --- font -------------------------------------------------------------------------------

class MenuFont : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        font_.reset(TTF_OpenFont((kAssetDir + "/font/font.ttf").c_str(), 48));
        ASSERT_TRUE(font_) << TTF_GetError();
    }
    void TearDown() override {
        font_.reset();
        TTF_Quit();
    }
    Font font_;
};

std::vector<Uint32> CodePoints(const std::string& utf8) {
    std::vector<Uint32> out;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        Uint32 cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        for (std::size_t k = 1; k < len && i + k < utf8.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
        out.push_back(cp);
        i += len;
    }
    return out;
}

TEST_F(MenuFont, RendersKorean) {
    Surface s(TTF_RenderUTF8_Blended(font_.get(), "맞고", SDL_Color{255, 255, 255, 255}));
    ASSERT_TRUE(s) << TTF_GetError();
    EXPECT_GT(s->w, 48);
    EXPECT_GT(s->h, 30);
    Surface rgba(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_RGBA32, 0));
    ASSERT_TRUE(rgba);
    int inked = 0;
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) inked += row[x * 4 + 3] > 128 ? 1 : 0;
    }
    EXPECT_GT(inked, 300) << "the glyphs drew almost nothing";
}

TEST_F(MenuFont, HasEveryGlyphOfTheMenuTexts) {
    const char* texts[] = {
        "이번달 수입 : 매일매일 출석해서 보너스를 받으세요! 일차 출석보너스를 받았습니다!",
        "게임머니 환전 등 사행행위로 적발된 이용자는 정보 보유 의무기간 동안 삭제 및 계정이 정지될 수 "
        "있습니다.",
        "자가 이용제한 영구정지 이용약관 등급분류정보 제 점수는요? 신기록 달성! 우리 모두 다함께!",
        "게임을 종료할까요? GooglePlay에 별점을 남겨주세요! 한판 획득금액 획득점수 주변에 전파해보세요!",
        "확인 닫기 나중에 별점남기기 전파하기 계속 그만 스톱 열끗 쌍피 배 밀기 랭킹확인 다음레벨 재도전 종료 "
        "취소",
        "레벨 현재 소지금 통산 지출 최고 점수 총 게임수 플레이타임(평균) 승패(승률) 최다 연승 상대파산 파산 "
        "총통",
        "나가리 5광 4광 3광 비광 고도리 홍단 청단 초단 쪽 뻑 자뻑 따닥 싹쓸 광박 고박 멍박 피박 회 점 월",
        "랭킹 종료까지 남은 시간 네트워크 연결을 확인해 주세요. 영상 로드 실패.다시 시도해 주세요. 수입 지출 "
        "시",
        "억 만 조 경 원 냥 0123456789 % . , - ( ) x",
        "고 하시겠습니까? 총통입니다! 흔들었습니다! 어디에 놓을까요? 무엇을 먹을까요? 바닥총통! "
        "계속하시겠습니까?",
        "레벨 승리! 클리어! 패배! 파산! 점 배 x출석보너스 밀기 동영상광고 시청 시 배판 시작 최대 밀기 배수에 "
        "도달했습니다.(512배)",
        "첫뻑! 2연뻑! 3연뻑! 쓰리뻑! 첫따닥! 첫쪽! 첫폭탄! 수입 지출 레벨 스톱 시",
    };
    for (const char* t : texts) {
        for (Uint32 cp : CodePoints(t)) {
            if (cp == ' ') continue;
            EXPECT_TRUE(TTF_GlyphIsProvided32(font_.get(), cp)) << "missing U+" << std::hex << cp;
        }
    }
}

TEST(MenuFontLicence, LicenceTextLiesBesideTheFont) {
    std::ifstream f(kAssetDir + "/font/LICENSE-OFL.txt");
    ASSERT_TRUE(f.good());
    std::stringstream ss;
    ss << f.rdbuf();
    const std::string text = ss.str();
    EXPECT_NE(text.find("SIL OPEN FONT LICENSE"), std::string::npos);
    EXPECT_NE(text.find("NAVER"), std::string::npos);
    EXPECT_NE(text.find("DISCLAIMER"), std::string::npos);
}

}  // namespace
