// Frames drawn in part over the kept picture of the last one: each must equal, pixel for pixel, the
// same frame drawn in full, and what cannot be drawn in part is drawn in full.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "framework/display_list.h"
#include "framework/kept_frame.h"
#include "framework/render_context.h"
#include "framework/sdl_handles.h"
#include "test_support.h"

namespace {

using namespace fw;
using Drawn = KeptFrame::Drawn;

constexpr int kW = 540, kH = 960;

// A window-sized software output, as the window's renderer draws (opaque output).
struct Screen {
    SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888)};
    RendererPtr renderer{SDL_CreateSoftwareRenderer(surface.get())};
    RenderContext context{renderer.get(), kW, kH, {1080, 1920}};
    Screen() { context.setOpaqueOutput(true); }
    uint32_t at(int x, int y) const {
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                 static_cast<ptrdiff_t>(y) * surface->pitch)[x];
    }
};

// Where two screens first differ, and how many pixels do; empty when they are equal.
std::string difference(const Screen& a, const Screen& b) {
    int count = 0, fx = -1, fy = -1;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (a.at(x, y) != b.at(x, y) && count++ == 0) fx = x, fy = y;
    if (count == 0) return {};
    std::ostringstream out;
    out << count << " pixels differ, the first at (" << fx << ", " << fy << "): " << std::hex << a.at(fx, fy)
        << " drawn in part, " << b.at(fx, fy) << " in full";
    return out.str();
}

// Pictures whose every pixel differs from its neighbours, so that a pixel out of place shows.
RefPtr<Texture> pattern(int w, int h, uint8_t alpha) {
    return Texture::decode(fwtest::makePng(w, h, [alpha](int x, int y) {
        return Color4B{static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 5),
                       static_cast<uint8_t>((x * 3 + y * 11) & 0xff), alpha};
    }));
}

// A card-sized frame around a transparent middle, as the table's hint marks are.
RefPtr<Texture> ring(int w, int h, int width) {
    return Texture::decode(fwtest::makePng(w, h, [=](int x, int y) {
        const bool edge = x < width || y < width || x >= w - width || y >= h - width;
        return edge ? Color4B{255, static_cast<uint8_t>(200 + x % 50), static_cast<uint8_t>(y % 200), 220}
                    : Color4B{0, 0, 0, 0};
    }));
}

// The still table the changes happen on: a background over the whole design area and a row of cards,
// one of which (`card`) carries the changing mark.
struct Scenery {
    Scene* scene = nullptr;
    RefPtr<Texture> background = pattern(108, 192, 255), cardFace = pattern(144, 210, 255),
                    markPicture = ring(160, 232, 14), panel = pattern(200, 90, 140);
    Sprite* card = nullptr;
    Sprite* mark = nullptr;

    void build(Scene* s) {
        scene = s;
        Sprite* bg = Sprite::createWithTexture(background.get());
        bg->setScale(10);
        bg->setPosition(540, 960);
        scene->addChild(bg);
        for (int i = 0; i < 6; ++i) {
            Sprite* c = Sprite::createWithTexture(cardFace.get());
            c->setPosition(120.0f + 170.0f * static_cast<float>(i), 300);
            scene->addChild(c);
            if (i == 2) card = c;
        }
        mark = Sprite::createWithTexture(markPicture.get());
        mark->setPosition(72, 105);
        card->addChild(mark);
    }
    // Called at every update from the scene's timer.
    void every(const std::function<void()>& fn) {
        scene->schedule([fn](float) { fn(); }, "change");
    }
};

struct Change {
    const char* name;
    std::function<void(Scenery&)> start;
    // How every frame after the first is drawn.
    Drawn expected;
};

// Each change with the picture kept in the output (SDL's software renderer) and in a texture (GPU
// renderers, whose output is undefined after a present: filled with a colour no frame has after
// each frame here).
class KeptFrameChanges : public fwtest::HeadlessTest,
                         public ::testing::WithParamInterface<std::tuple<Change, bool>> {
  protected:
    KeptFrame::Outcome drawKept() {
        const KeptFrame::Outcome out = kept_.draw(
            part_.context, {0, 0, kW, kH}, [](RenderContext& ctx) { Director::getInstance()->render(ctx); },
            false);
        SDL_RenderPresent(part_.renderer.get());
        return out;
    }
    void drawFull() {
        Director::getInstance()->render(full_.context);
        SDL_RenderPresent(full_.renderer.get());
    }

    Scenery scenery_;
    KeptFrame kept_;
    Screen part_, full_;
};

TEST_P(KeptFrameChanges, EveryFrameEqualsTheSameFrameDrawnInFull) {
    const Change& change = std::get<0>(GetParam());
    const bool inTexture = std::get<1>(GetParam());
    if (inTexture) kept_.keepInTexture();
    auto undefineOutput = [&] {
        if (inTexture) SDL_FillRect(part_.surface.get(), nullptr, 0xffff00ffu);
    };
    scenery_.build(scene());
    change.start(scenery_);
    EXPECT_EQ(drawKept().drawn, Drawn::Full) << "the first frame has nothing to be drawn over";
    drawFull();
    ASSERT_EQ(difference(part_, full_), "");
    undefineOutput();
    // Forty frames: a blink, a pulse and a swing each pass through many looks.
    for (int frame = 1; frame <= 40; ++frame) {
        frames(1);
        const KeptFrame::Outcome out = drawKept();
        drawFull();
        // In a texture, the first frame that changes little is drawn in full as the base.
        if (!inTexture || frame > 1) {
            EXPECT_EQ(out.drawn, change.expected) << "frame " << frame;
        }
        EXPECT_TRUE(out.present);
        ASSERT_EQ(difference(part_, full_), "") << "frame " << frame;
        undefineOutput();
    }
}

Action* forever(FiniteTimeAction* there, FiniteTimeAction* back) {
    return RepeatForever::create(Sequence::create({there, back}));
}

INSTANTIATE_TEST_SUITE_P(
    KeptFrame, KeptFrameChanges,
    ::testing::Combine(::testing::Values(
        Change{"AFadingMark",
               [](Scenery& s) { s.mark->runAction(forever(FadeOut::create(0.3f), FadeIn::create(0.3f))); },
               Drawn::Regions},
        Change{"AFadingMarkOverNothingButTheClearedOutput",
               [](Scenery& s) {
                   s.scene->getChildren().front()->removeFromParent();
                   s.mark->runAction(forever(FadeOut::create(0.3f), FadeIn::create(0.3f)));
               },
               Drawn::Regions},
        Change{"APulsingMark",
               [](Scenery& s) {
                   // Faster than the table's, so that a frame's change is more than a pixel's margin.
                   s.mark->runAction(forever(ScaleTo::create(0.15f, 0.6f), ScaleTo::create(0.15f, 1.0f)));
               },
               Drawn::Regions},
        Change{"ASwingingMark",
               [](Scenery& s) {
                   s.mark->setRotation(15);
                   s.mark->runAction(forever(RotateTo::create(0.3f, -15), RotateTo::create(0.3f, 15)));
               },
               Drawn::Regions},
        Change{"AMarkBetweenACardBelowAndAPanelAndAPolygonAbove",
               [](Scenery& s) {
                   // The next card overlaps the marked one from above; a translucent panel and a turned
                   // polygon cover part of the mark.
                   Sprite* over = Sprite::createWithTexture(s.cardFace.get());
                   over->setPosition(s.card->getPositionX() + 90, 330);
                   s.scene->addChild(over, 1);
                   Sprite* panel = Sprite::createWithTexture(s.panel.get());
                   panel->setPosition(s.card->getPositionX() - 40, 380);
                   s.scene->addChild(panel, 2);
                   DrawNode* shape = DrawNode::create();
                   shape->drawPolygon({{0, 0}, {90, 10}, {40, 80}}, {0.2f, 0.9f, 0.4f, 0.6f}, 3,
                                      {1, 1, 1, 0.8f});
                   shape->setPosition(s.card->getPositionX() - 60, 250);
                   shape->setRotation(20);
                   s.scene->addChild(shape, 3);
                   s.mark->runAction(forever(FadeOut::create(0.3f), FadeIn::create(0.3f)));
               },
               Drawn::Regions},
        Change{"MarksCutByTheScreenEdges",
               [](Scenery& s) {
                   // Half off the left edge, and swinging over the top right corner.
                   s.card->setPosition(20, 300);
                   Sprite* corner = Sprite::createWithTexture(s.markPicture.get());
                   corner->setPosition(1070, 1910);
                   s.scene->addChild(corner, 5);
                   corner->runAction(forever(RotateTo::create(0.3f, -30), RotateTo::create(0.3f, 30)));
                   s.mark->runAction(forever(FadeOut::create(0.3f), FadeIn::create(0.3f)));
               },
               Drawn::Regions},
        Change{"ACardSlidingAndTwoCardsChangingPlacesInTheDrawingOrder",
               [](Scenery& s) {
                   s.card->runAction(MoveBy::create(0.5f, {300, 120}));
                   Sprite* a = Sprite::createWithTexture(s.cardFace.get());
                   Sprite* b = Sprite::createWithTexture(s.panel.get());
                   a->setPosition(700, 900);
                   b->setPosition(740, 930);
                   s.scene->addChild(a, 1);
                   s.scene->addChild(b, 2);
                   s.every([a, b] {
                       const int z = a->getLocalZOrder();
                       a->setLocalZOrder(b->getLocalZOrder());
                       b->setLocalZOrder(z);
                   });
               },
               Drawn::Regions},
        Change{"ANodeAddedAtEveryFrame",
               [](Scenery& s) {
                   s.every([&s] {
                       Sprite* c = Sprite::createWithTexture(s.markPicture.get());
                       c->setPosition(static_cast<float>(s.scene->getChildrenCount() * 20), 1200);
                       s.scene->addChild(c);
                   });
               },
               Drawn::Full},
        Change{"ANodeRemovedAtEveryFrame",
               [](Scenery& s) {
                   for (int i = 0; i < 60; ++i) {
                       Sprite* c = Sprite::createWithTexture(s.markPicture.get());
                       c->setPosition(static_cast<float>(i * 15), 1500);
                       s.scene->addChild(c, 0, 100 + i);
                   }
                   s.every([&s] { s.scene->getChildren().back()->removeFromParent(); });
               },
               Drawn::Full},
        Change{"TheWholeBackgroundFading",
               [](Scenery& s) {
                   s.scene->getChildren().front()->runAction(
                       forever(FadeTo::create(0.3f, 100), FadeTo::create(0.3f, 255)));
               },
               Drawn::Full}),
                       ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<Change, bool>>& p) {
        return std::string(std::get<0>(p.param).name) + (std::get<1>(p.param) ? "_InATexture" : "_InTheOutput");
    });

class KeptFrameTest : public fwtest::HeadlessTest {
  protected:
    KeptFrame::Outcome draw(bool show = false) {
        return kept_.draw(
            screen_.context, {0, 0, kW, kH}, [](RenderContext& ctx) { Director::getInstance()->render(ctx); },
            show);
    }
    Scenery scenery_;
    KeptFrame kept_;
    Screen screen_;
};

TEST_F(KeptFrameTest, AFrameLikeTheLastIsNeitherDrawnNorPresentedUnlessAskedOrForgotten) {
    scenery_.build(scene());
    EXPECT_EQ(draw().drawn, Drawn::Full);
    frames(3);
    KeptFrame::Outcome out = draw();
    EXPECT_EQ(out.drawn, Drawn::Nothing);
    EXPECT_FALSE(out.present);
    // A screenshot reads the output, which still holds the frame.
    out = draw(true);
    EXPECT_EQ(out.drawn, Drawn::Nothing);
    EXPECT_TRUE(out.present);
    // The window was exposed: its picture may be gone.
    kept_.forget();
    EXPECT_EQ(draw().drawn, Drawn::Full);
    // A text that changes makes a new picture, even where the old one's memory is used again.
    Label* label = Label::createWithSystemFont("1", "NanumSquareRoundB", 60);
    ASSERT_NE(label, nullptr);
    label->setPosition(540, 1500);
    scene()->addChild(label);
    EXPECT_EQ(draw().drawn, Drawn::Full);
    for (const char* text : {"2", "3", "4"}) {
        label->setString(text);
        EXPECT_EQ(draw().drawn, Drawn::Regions) << text;
    }
    const KeptFrame::Counts& counts = kept_.counts();
    EXPECT_EQ(counts.full, 3u);
    EXPECT_EQ(counts.regions, 3u);
    EXPECT_EQ(counts.unchanged, 2u);
}

TEST_F(KeptFrameTest, AMarkBlinkingForLongDoesNotPushTheStillPicturesOutOfTheirCache) {
    // Twenty still cards cut from one sheet, and a mark from the same sheet turning for four seconds:
    // each of its frames makes a picture of its own. The next frame drawn in full makes none of the
    // still cards' pictures again.
    RefPtr<Texture> sheet = pattern(400, 300, 255);
    for (int i = 0; i < 20; ++i) {
        Sprite* c = Sprite::createWithTexture(sheet.get(), {static_cast<float>(i * 10), 0, 60, 90});
        c->setPosition(static_cast<float>(60 + (i % 10) * 100), static_cast<float>(400 + (i / 10) * 200));
        scene()->addChild(c);
    }
    Sprite* mark = Sprite::createWithTexture(sheet.get(), {300, 200, 80, 80});
    mark->setPosition(540, 1400);
    scene()->addChild(mark);
    mark->runAction(RepeatForever::create(RotateBy::create(1, 100)));
    EXPECT_EQ(draw().drawn, Drawn::Full);
    for (int i = 0; i < 240; ++i) {
        frames(1);
        ASSERT_EQ(draw().drawn, Drawn::Regions);
    }
    const size_t made = sheet->resampled().picturesMade();
    kept_.forget();
    frames(1);
    EXPECT_EQ(draw().drawn, Drawn::Full);
    EXPECT_LE(sheet->resampled().picturesMade() - made, 1u) << "at most the mark's new look";
}

TEST(Damage, ListsThatDoNotPairCallByCallOrDoNotBeginWithAClearAreDrawnWhole) {
    RefPtr<Texture> t = pattern(10, 10, 255);
    auto list = [&](bool clear, int quads, float x) {
        DisplayList l;
        l.reset(100, 100);
        if (clear) l.addClear({0, 0, 0, 255});
        for (int i = 0; i < quads; ++i)
            l.addTexture(*t, {1, 0, 0, 1, x, 0}, {10, 10}, {0, 0, 10, 10}, {255, 255, 255, 255},
                         {static_cast<int>(x), 0, 12, 12});
        return l;
    };
    EXPECT_EQ(FindDamage(list(true, 2, 0), list(true, 2, 0), 0.5).kind, Damage::Kind::None);
    const Damage moved = FindDamage(list(true, 1, 0), list(true, 1, 30), 0.5);
    ASSERT_EQ(moved.kind, Damage::Kind::Regions);
    // The old box and the new one, apart.
    EXPECT_EQ(moved.regions.size(), 2u);
    EXPECT_EQ(FindDamage(list(true, 1, 0), list(true, 2, 0), 0.5).kind, Damage::Kind::Everything);
    EXPECT_EQ(FindDamage(list(false, 1, 0), list(false, 1, 30), 0.5).kind, Damage::Kind::Everything);
    // More than the share allowed.
    EXPECT_EQ(FindDamage(list(true, 1, 0), list(true, 1, 30), 0.01).kind, Damage::Kind::Everything);
    DisplayList wider = list(true, 1, 0);
    wider.reset(120, 100);
    wider.addClear({0, 0, 0, 255});
    EXPECT_EQ(FindDamage(list(true, 0, 0), wider, 0.5).kind, Damage::Kind::Everything);
    // No runner here drops the picture's first reference.
    ReleasePool::drain();
}

TEST(Damage, BoxesCoverEveryPixelTheirCornersReachAndStayInTheOutput) {
    const Vec2 inside[4] = {{10.5f, 20.2f}, {30.7f, 20.2f}, {30.7f, 40.9f}, {10.5f, 40.9f}};
    SDL_Rect b = PixelBounds(inside, 100, 100);
    EXPECT_LE(b.x, 10);
    EXPECT_LE(b.y, 20);
    EXPECT_GE(b.x + b.w, 31);
    EXPECT_GE(b.y + b.h, 41);
    const Vec2 cut[4] = {{-50, -5}, {60, -5}, {60, 150}, {-50, 150}};
    b = PixelBounds(cut, 100, 100);
    EXPECT_EQ(b.x, 0);
    EXPECT_EQ(b.y, 0);
    EXPECT_EQ(b.w, 61);
    EXPECT_EQ(b.h, 100);
    const Vec2 away[4] = {{200, 200}, {210, 200}, {210, 210}, {200, 210}};
    EXPECT_EQ(PixelBounds(away, 100, 100).w, 0);
    const Vec2 lost[4] = {{std::nanf(""), 0}, {1, 0}, {1, 1}, {0, 1}};
    b = PixelBounds(lost, 100, 100);
    EXPECT_EQ(b.w, 100);
    EXPECT_EQ(b.h, 100);
}

}  // namespace
