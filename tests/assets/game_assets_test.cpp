// Checks the committed game-table and effect pictures: every file the table loads
// exists, decodes and has the size its cell layout needs; every rectangle the table
// cuts lies inside its picture; and the content is what the table relies on (card
// faces drawn and distinct, the shadow soft, marks see-through where they overlay
// a card, effect cells filled).

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

struct Rgba {
    std::uint8_t r, g, b, a;
};

// A decoded picture converted to RGBA bytes, so every check reads pixels the same
// way whatever the file's own format.
class Picture {
  public:
    static Picture Load(const std::string& rel) {
        Picture p;
        p.path_ = std::string(PF_ASSET_DIR) + "/" + rel;
        Surface raw(IMG_Load(p.path_.c_str()));
        if (!raw) return p;
        p.surface_.reset(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
        return p;
    }

    bool ok() const { return surface_ != nullptr; }
    int w() const { return surface_->w; }
    int h() const { return surface_->h; }
    const std::string& path() const { return path_; }

    Rgba at(int x, int y) const {
        const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
        const std::uint8_t* px = row + x * 4;
        return {px[0], px[1], px[2], px[3]};
    }

  private:
    std::string path_;
    Surface surface_;
};

struct Rect {
    int x, y, w, h;
};

// Loaded once per file for the whole run; the sheets are large.
const Picture& Get(const std::string& rel) {
    static std::map<std::string, Picture> cache;
    auto it = cache.find(rel);
    if (it == cache.end()) it = cache.emplace(rel, Picture::Load(rel)).first;
    return it->second;
}

// --- what the table loads ------------------------------------------------------------

struct AssetSize {
    const char* path;
    int w, h;
};

const AssetSize kAssets[] = {
    {"qvImage/game/game_card.png", 1960, 1728},        {"qvImage/game/num_box.png", 80, 40},
    {"qvImage/game/game_bg_1.jpg", 1080, 1920},        {"qvImage/game/game_bg_2.jpg", 1080, 1920},
    {"qvImage/game/blind_turn.png", 1080, 556},        {"qvImage/game/game_profile.png", 1080, 168},
    {"qvImage/game/mark_first.png", 216, 108},         {"qvImage/effect/game_eff_0.png", 1020, 672},
    {"qvImage/effect/game_eff_1.png", 920, 672},       {"qvImage/effect/game_eff_2.png", 592, 600},
    {"qvImage/effect/game_eff_3.png", 488, 288},       {"qvImage/effect/game_eff_4.png", 296, 480},
    {"qvImage/effect/game_eff_5.png", 296, 480},       {"qvImage/effect/game_eff_hit.png", 1080, 1080},
    {"qvImage/effect/game_eff_hit_ani.png", 140, 120}, {"qvImage/effect/game_eff_smog.png", 960, 960},
};

class GameAssetFile : public ::testing::TestWithParam<AssetSize> {};

TEST_P(GameAssetFile, ExistsDecodesAndHasItsSize) {
    const AssetSize& a = GetParam();
    const Picture& p = Get(a.path);
    ASSERT_TRUE(p.ok()) << p.path() << ": " << IMG_GetError();
    EXPECT_EQ(p.w(), a.w) << a.path;
    EXPECT_EQ(p.h(), a.h) << a.path;
}

INSTANTIATE_TEST_SUITE_P(All, GameAssetFile, ::testing::ValuesIn(kAssets),
                         [](const ::testing::TestParamInfo<AssetSize>& tested) {
                             std::string n = tested.param.path;
                             n = n.substr(n.rfind('/') + 1);
                             for (char& c : n)
                                 if (c == '.') c = '_';
                             return n;
                         });

// --- every rectangle the table cuts --------------------------------------------------

constexpr int kCardW = 196;
constexpr int kCardH = 288;
const char* const kSheet = "qvImage/game/game_card.png";

Rect FaceCell(int pic) {
    if (pic < 48) return {(pic % 8) * kCardW, (pic / 8) * kCardH, kCardW, kCardH};
    return {1568, (pic - 48) * kCardH, kCardW, kCardH};
}

const Rect kFiller{1568, 864, kCardW, kCardH};
const Rect kBombMark{1568, 1152, kCardW, kCardH};
const Rect kBack{1568, 1440, kCardW, kCardH};
const Rect kShadow{1764, 0, kCardW, kCardH};
const Rect kMatchLast{1764, 288, kCardW, kCardH};
const Rect kMatch{1764, 576, kCardW, kCardH};
const Rect kShakeMark{1764, 864, kCardW, kCardH};

// Cell k of a grid of w x h cells, n per row.
Rect GridCell(int k, int w, int h, int n) {
    return {(k % n) * w, (k / n) * h, w, h};
}

struct Grid {
    const char* path;
    int w, h, perRow, count;
};

const Grid kGrids[] = {
    {"qvImage/effect/game_eff_0.png", 340, 224, 3, 9},     // go 1..9
    {"qvImage/effect/game_eff_1.png", 460, 224, 2, 5},     // stop, drawn, president, ppeok x3
    {"qvImage/effect/game_eff_2.png", 296, 120, 2, 9},     // baks, pending sets, cancel cross
    {"qvImage/effect/game_eff_3.png", 244, 144, 2, 4},     // jjok, ppeok, ttadak, self-ppeok
    {"qvImage/effect/game_eff_4.png", 296, 120, 1, 4},     // completed sets
    {"qvImage/effect/game_eff_5.png", 296, 120, 1, 4},     // bright marks
    {"qvImage/effect/game_eff_smog.png", 320, 320, 3, 9},  // smoke frames
};

struct UsedRect {
    std::string path;
    Rect r;
    std::string what;
};

std::vector<UsedRect> AllUsedRects() {
    std::vector<UsedRect> v;
    for (int pic = 0; pic <= 50; ++pic) v.push_back({kSheet, FaceCell(pic), "face " + std::to_string(pic)});
    v.push_back({kSheet, kFiller, "filler"});
    v.push_back({kSheet, kBombMark, "bomb mark"});
    v.push_back({kSheet, kBack, "back"});
    v.push_back({kSheet, kShadow, "shadow"});
    v.push_back({kSheet, kMatchLast, "match mark 1"});
    v.push_back({kSheet, kMatch, "match mark 0"});
    v.push_back({kSheet, kShakeMark, "shake mark"});
    v.push_back({"qvImage/game/num_box.png", {0, 0, 40, 40}, "plain badge"});
    v.push_back({"qvImage/game/num_box.png", {40, 0, 40, 40}, "lit badge"});
    v.push_back({"qvImage/game/mark_first.png", {0, 0, 108, 108}, "first"});
    v.push_back({"qvImage/game/mark_first.png", {108, 0, 108, 108}, "second"});
    v.push_back({"qvImage/game/blind_turn.png", {0, 0, 1080, 556}, "turn highlight"});
    v.push_back({"qvImage/game/game_profile.png", {0, 0, 1080, 168}, "profile bar"});
    v.push_back({"qvImage/game/game_bg_1.jpg", {0, 0, 1080, 1920}, "day"});
    v.push_back({"qvImage/game/game_bg_2.jpg", {0, 0, 1080, 1920}, "night"});
    for (const Grid& g : kGrids)
        for (int k = 0; k < g.count; ++k)
            v.push_back({g.path, GridCell(k, g.w, g.h, g.perRow), "cell " + std::to_string(k)});
    // The cancel cross is addressed by position, not by cell number.
    v.push_back({"qvImage/effect/game_eff_2.png", {0, 480, 296, 120}, "cancel cross"});
    // Bright marks by code: 3, 4, 5 and the rain-bright three.
    for (int y : {0, 120, 240, 360})
        v.push_back({"qvImage/effect/game_eff_5.png", {0, y, 296, 120}, "bright mark"});
    v.push_back({"qvImage/effect/game_eff_hit.png", {0, 0, 1080, 1080}, "flash"});
    v.push_back({"qvImage/effect/game_eff_hit_ani.png", {0, 0, 140, 120}, "spark"});
    return v;
}

TEST(GameAssetRects, EveryUsedRectangleLiesInsideItsPicture) {
    for (const UsedRect& u : AllUsedRects()) {
        const Picture& p = Get(u.path);
        ASSERT_TRUE(p.ok()) << u.path;
        EXPECT_TRUE(u.r.x >= 0 && u.r.y >= 0 && u.r.w > 0 && u.r.h > 0 && u.r.x + u.r.w <= p.w() &&
                    u.r.y + u.r.h <= p.h())
            << u.path << " " << u.what << " (" << u.r.x << ", " << u.r.y << ", " << u.r.w << ", " << u.r.h
            << ") outside " << p.w() << " x " << p.h();
    }
}

// --- content -------------------------------------------------------------------------

struct Stats {
    int opaque = 0;       // alpha 255
    int clear = 0;        // alpha 0
    int partial = 0;      // anything between
    double lumaMean = 0;  // over pixels with alpha > 0
    double lumaSpread = 0;
};

double Luma(Rgba c) {
    return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
}

Stats Measure(const Picture& p, Rect r) {
    Stats s;
    double sum = 0, sum2 = 0;
    int n = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
        for (int x = r.x; x < r.x + r.w; ++x) {
            Rgba c = p.at(x, y);
            if (c.a == 255)
                ++s.opaque;
            else if (c.a == 0)
                ++s.clear;
            else
                ++s.partial;
            if (c.a > 0) {
                double l = Luma(c);
                sum += l;
                sum2 += l * l;
                ++n;
            }
        }
    if (n > 0) {
        s.lumaMean = sum / n;
        s.lumaSpread = std::sqrt(std::max(0.0, sum2 / n - s.lumaMean * s.lumaMean));
    }
    return s;
}

// Mean absolute difference of two equal-sized cells over colour and alpha.
double Difference(const Picture& p, Rect a, Rect b) {
    double sum = 0;
    int n = 0;
    for (int y = 0; y < a.h; y += 2)
        for (int x = 0; x < a.w; x += 2) {
            Rgba c = p.at(a.x + x, a.y + y);
            Rgba d = p.at(b.x + x, b.y + y);
            sum += std::abs(c.r - d.r) + std::abs(c.g - d.g) + std::abs(c.b - d.b) + std::abs(c.a - d.a);
            n += 4;
        }
    return sum / n;
}

int Area(Rect r) {
    return r.w * r.h;
}

class GameCardSheet : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(sheet().ok()) << sheet().path(); }
    const Picture& sheet() const { return Get(kSheet); }
};

TEST_F(GameCardSheet, EveryFaceIsAnOpaqueDrawnCard) {
    std::vector<std::pair<std::string, Rect>> cards;
    for (int pic = 0; pic <= 50; ++pic) cards.push_back({"face " + std::to_string(pic), FaceCell(pic)});
    cards.push_back({"filler", kFiller});
    cards.push_back({"back", kBack});
    for (const auto& [what, r] : cards) {
        Stats s = Measure(sheet(), r);
        // A card covers its cell (only the rounded corners are clear) and carries a
        // picture, not a flat fill.
        EXPECT_GT(s.opaque, Area(r) * 9 / 10) << what;
        EXPECT_GT(s.lumaSpread, 20.0) << what;
        Rgba centre = sheet().at(r.x + r.w / 2, r.y + r.h / 2);
        EXPECT_EQ(centre.a, 255) << what;
    }
}

TEST_F(GameCardSheet, NoTwoFacesLookAlike) {
    std::vector<std::pair<std::string, Rect>> cards;
    for (int pic = 0; pic <= 50; ++pic) cards.push_back({"face " + std::to_string(pic), FaceCell(pic)});
    cards.push_back({"filler", kFiller});
    cards.push_back({"back", kBack});
    for (size_t i = 0; i < cards.size(); ++i)
        for (size_t j = i + 1; j < cards.size(); ++j)
            EXPECT_GT(Difference(sheet(), cards[i].second, cards[j].second), 4.0)
                << cards[i].first << " vs " << cards[j].first;
}

TEST_F(GameCardSheet, ShadowIsSoft) {
    Stats s = Measure(sheet(), kShadow);
    // Drawn at 150 of 255 behind the card: it must be see-through everywhere, with
    // a blurred edge, and dark.
    EXPECT_EQ(s.opaque, 0);
    EXPECT_GT(s.partial, Area(kShadow) / 2);
    EXPECT_GT(sheet().at(kShadow.x + kShadow.w / 2, kShadow.y + kShadow.h / 2).a, 100);
    EXPECT_LT(s.lumaMean, 60.0);
}

TEST_F(GameCardSheet, HandMarksLeaveTheCardVisible) {
    // The match marks lie over the whole face: their middle must be clear.
    for (Rect r : {kMatch, kMatchLast}) {
        EXPECT_EQ(sheet().at(r.x + r.w / 2, r.y + r.h / 2).a, 0);
        Stats s = Measure(sheet(), r);
        EXPECT_GT(s.clear, Area(r) / 2);
        EXPECT_GT(s.opaque + s.partial, Area(r) / 20);
    }
    EXPECT_GT(Difference(sheet(), kMatch, kMatchLast), 2.0);
    // Bomb and shake marks are icons on a clear cell.
    for (Rect r : {kBombMark, kShakeMark}) {
        Stats s = Measure(sheet(), r);
        EXPECT_GT(s.clear, Area(r) / 3);
        EXPECT_GT(s.opaque, Area(r) / 20);
    }
}

TEST(GameEffectSheets, EveryCellIsDrawnAndDistinct) {
    for (const Grid& g : kGrids) {
        const Picture& p = Get(g.path);
        ASSERT_TRUE(p.ok()) << g.path;
        for (int k = 0; k < g.count; ++k) {
            Rect r = GridCell(k, g.w, g.h, g.perRow);
            Stats s = Measure(p, r);
            EXPECT_GT(s.opaque + s.partial, Area(r) / 20) << g.path << " cell " << k;
            // Banners and marks float over the table: never a solid block.
            EXPECT_GT(s.clear, 0) << g.path << " cell " << k;
            for (int j = 0; j < k; ++j)
                EXPECT_GT(Difference(p, r, GridCell(j, g.w, g.h, g.perRow)), 1.0)
                    << g.path << " cells " << j << " and " << k;
        }
    }
}

// The table centres a floor-event badge at x = min(slot x + 18 pos + 36, 1004) for jjok and
// ppeok and min(..., 974) for ttadak and self-ppeok, so on the right-hand slots whatever lies
// further right in the cell than the screen edge would be cut off.
TEST(GameEffectSheets, FloorBadgesFitOnTheScreenAtTheirRightmostPlace) {
    const Picture& p = Get("qvImage/effect/game_eff_3.png");
    ASSERT_TRUE(p.ok());
    for (int k = 0; k < 4; ++k) {
        const Rect r = GridCell(k, 244, 144, 2);
        const int capX = k < 2 ? 1004 : 974;
        const int firstOffScreen = 1080 - capX + r.w / 2;
        int edge = 0;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x + firstOffScreen; x < r.x + r.w; ++x) edge = std::max<int>(edge, p.at(x, y).a);
        EXPECT_LT(edge, 24) << "badge " << k << " is cut by the screen's right edge";
        EXPECT_GT(p.at(r.x + r.w / 2, r.y + r.h / 2).a, 200) << "badge " << k;
    }
}

// The bright marks and the bright-bak mark stand at x 96 and pop up at full size (296 wide)
// before they shrink: the first 52 columns of their cells would lie left of the screen.
TEST(GameEffectSheets, MarksBesideTheBrightPileFitOnTheScreenAtFullSize) {
    struct Placed {
        const char* path;
        Rect r;
    };
    const Placed marks[] = {
        {"qvImage/effect/game_eff_5.png", {0, 0, 296, 120}},
        {"qvImage/effect/game_eff_5.png", {0, 120, 296, 120}},
        {"qvImage/effect/game_eff_5.png", {0, 240, 296, 120}},
        {"qvImage/effect/game_eff_5.png", {0, 360, 296, 120}},
        {"qvImage/effect/game_eff_2.png", {0, 0, 296, 120}},
    };
    for (const Placed& m : marks) {
        const Picture& p = Get(m.path);
        ASSERT_TRUE(p.ok()) << m.path;
        const int offScreen = m.r.w / 2 - 96;
        int edge = 0;
        for (int y = m.r.y; y < m.r.y + m.r.h; ++y)
            for (int x = m.r.x; x < m.r.x + offScreen; ++x) edge = std::max<int>(edge, p.at(x, y).a);
        EXPECT_LT(edge, 24) << m.path << " at row " << m.r.y << " is cut by the screen's left edge";
        EXPECT_GT(Measure(p, {m.r.x + offScreen, m.r.y, m.r.w - offScreen, m.r.h}).opaque, m.r.w * m.r.h / 3)
            << m.path << " at row " << m.r.y;
    }
}

TEST(GameEffectSheets, SmokeThinsOutOverItsFrames) {
    const Picture& p = Get("qvImage/effect/game_eff_smog.png");
    ASSERT_TRUE(p.ok());
    auto alphaSum = [&](int k) {
        Rect r = GridCell(k, 320, 320, 3);
        double sum = 0;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) sum += p.at(x, y).a;
        return sum;
    };
    // The puff clears away: the last frame is much fainter than the densest one.
    double densest = 0;
    for (int k = 0; k < 9; ++k) densest = std::max(densest, alphaSum(k));
    EXPECT_LT(alphaSum(8), densest * 0.6);
    // And its frames sit away from the cell edges, so no frame shows a cut.
    for (int k = 0; k < 9; ++k) {
        Rect r = GridCell(k, 320, 320, 3);
        for (int i = 0; i < 320; ++i) {
            EXPECT_LT(p.at(r.x + i, r.y).a, 8) << "frame " << k;
            EXPECT_LT(p.at(r.x + i, r.y + r.h - 1).a, 8) << "frame " << k;
        }
    }
}

TEST(GameEffectSheets, FlashFadesToNothingAtItsEdge) {
    const Picture& p = Get("qvImage/effect/game_eff_hit.png");
    ASSERT_TRUE(p.ok());
    EXPECT_GT(p.at(540, 540).a, 150);
    for (int i = 0; i < 1080; i += 7) {
        EXPECT_EQ(p.at(i, 0).a, 0);
        EXPECT_EQ(p.at(0, i).a, 0);
    }
}

TEST(GameTablePictures, BackgroundsAreDayAndNight) {
    const Picture& day = Get("qvImage/game/game_bg_1.jpg");
    const Picture& night = Get("qvImage/game/game_bg_2.jpg");
    ASSERT_TRUE(day.ok() && night.ok());
    Rect all{0, 0, 1080, 1920};
    Stats d = Measure(day, all), n = Measure(night, all);
    EXPECT_EQ(d.opaque, Area(all));
    EXPECT_EQ(n.opaque, Area(all));
    EXPECT_GT(d.lumaSpread, 3.0);
    EXPECT_GT(n.lumaSpread, 3.0);
    EXPECT_GT(d.lumaMean, n.lumaMean + 5.0);
}

TEST(GameTablePictures, OverlaysLetTheTableShowThrough) {
    const Picture& turn = Get("qvImage/game/blind_turn.png");
    ASSERT_TRUE(turn.ok());
    // The highlight lies over the person's cards' area: a wash, not a cover.
    EXPECT_LT(turn.at(540, 278).a, 128);
    EXPECT_GT(turn.at(540, 278).a, 0);
    const Picture& bar = Get("qvImage/game/game_profile.png");
    ASSERT_TRUE(bar.ok());
    Stats s = Measure(bar, {0, 0, 1080, 168});
    EXPECT_GT(s.opaque + s.partial, 1080 * 168 / 2);
}

TEST(GameTablePictures, TwoStateCellsDiffer) {
    const Picture& badge = Get("qvImage/game/num_box.png");
    const Picture& first = Get("qvImage/game/mark_first.png");
    ASSERT_TRUE(badge.ok() && first.ok());
    EXPECT_GT(Difference(badge, {0, 0, 40, 40}, {40, 0, 40, 40}), 10.0);
    EXPECT_GT(Difference(first, {0, 0, 108, 108}, {108, 0, 108, 108}), 10.0);
    // The count label is centred on the badge: its middle is filled.
    EXPECT_GT(badge.at(20, 20).a, 200);
    EXPECT_GT(badge.at(60, 20).a, 200);
    // The lit badge carries a black label, so it must be light; the plain one a
    // white label, so it must be dark.
    EXPECT_GT(Luma(badge.at(60, 28)), 150.0);
    EXPECT_LT(Luma(badge.at(20, 28)), 80.0);
}

}  // namespace
