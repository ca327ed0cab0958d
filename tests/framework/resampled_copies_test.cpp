// The software renderer's transformed copies: a sprite that only moves keeps its picture, and what is
// drawn from a kept picture is what a fresh one draws at that place.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "framework/render_context.h"
#include "framework/resampled_copies.h"
#include "framework/sdl_handles.h"
#include "test_support.h"

namespace {

using fw::ResampledCopies;

constexpr int kW = 160, kH = 120;

// An opaque source whose every pixel differs from its neighbours, so a one-pixel shift shows.
fw::SurfacePtr patternSource() {
    fw::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] =
                0xff000000u | (uint32_t(x * 6) << 16) | (uint32_t(y * 8) << 8) |
                uint32_t((x * 5 + y * 3) & 0xff);
    return s;
}

// A software renderer on its own surface, cleared to opaque grey.
struct Screen {
    fw::SurfacePtr surface{SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888)};
    fw::RendererPtr renderer{SDL_CreateSoftwareRenderer(surface.get())};
    fw::RenderContext context{renderer.get(), kW, kH, {kW, kH}};

    void clear() {
        SDL_SetRenderDrawColor(renderer.get(), 40, 40, 40, 255);
        SDL_RenderClear(renderer.get());
    }
    void draw(ResampledCopies& copies, SDL_Surface* source, const ResampledCopies::Placement& p) {
        clear();
        copies.draw(renderer.get(), context.id(), source, p, kW, kH);
        SDL_RenderPresent(renderer.get());
    }
    uint32_t at(int x, int y) const {
        return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface->pixels) +
                                                 y * surface->pitch)[x];
    }
};

// Nearest-pixel sampling written out plainly: the source pixel under each screen pixel's centre.
uint32_t expectedAt(const SDL_Surface* src, const ResampledCopies::Placement& p, int x, int y) {
    const double det = double(p.m[0]) * p.m[3] - double(p.m[1]) * p.m[2];
    const double dx = x + 0.5 - p.tx, dy = y + 0.5 - p.ty;
    const double u = (p.m[3] * dx - p.m[1] * dy) / det, v = (-p.m[2] * dx + p.m[0] * dy) / det;
    if (u < 0 || v < 0 || u >= p.source.w || v >= p.source.h) return 0xff282828u;
    const int sx = p.source.x + static_cast<int>(u), sy = p.source.y + static_cast<int>(v);
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + sy * src->pitch)[sx];
}

ResampledCopies::Placement place(float scale, float tx, float ty, uint8_t alpha = 255, float turn = 0) {
    ResampledCopies::Placement p;
    p.source = {3, 2, 30, 20};
    const float c = std::cos(turn), s = std::sin(turn);
    p.m[0] = scale * c;
    p.m[1] = -scale * s;
    p.m[2] = scale * s;
    p.m[3] = scale * c;
    p.tx = tx;
    p.ty = ty;
    p.modulate = {255, 255, 255, alpha};
    return p;
}

TEST(ResampledCopies, AMovedPictureIsReusedAndDrawsWhatAFreshOneDraws) {
    struct Case {
        const char* name;
        ResampledCopies::Placement from, to;
        bool reused;
        bool checkSampling;  // opaque and clear of sampling ties: compare with the plain sampler too
    };
    const Case cases[] = {
        {"whole pixels", place(1, 10, 12), place(1, 47, 23), true, true},
        {"sub-pixel at scale 1 rounds to the same grid", place(1, 10.2f, 12.3f), place(1, 61.1f, 40.4f), true,
         true},
        {"half scale, same sampling phase", place(0.5f, 10.1f, 12.1f), place(0.5f, 53.3f, 70.2f), true, true},
        {"half scale, other phase samples other columns", place(0.5f, 10.1f, 12.1f),
         place(0.5f, 10.6f, 12.1f), false, true},
        {"enlarged", place(2.5f, 20.2f, 10.2f), place(2.5f, 33.2f, 44.2f), true, true},
        {"sliding in past the left edge", place(1, -25.2f, 30), place(1, -9.2f, 30), true, true},
        {"sliding out past the bottom-right corner", place(1.5f, 100.1f, 70.1f), place(1.5f, 141.1f, 101.1f),
         true, true},
        {"faded", place(1, 10, 12, 128), place(1, 70, 50, 128), true, false},
        {"a new opacity is a new picture", place(1, 10, 12, 128), place(1, 10, 12, 200), false, false},
        {"rotated pictures are known by their sub-pixel place", place(1, 40, 30, 255, 0.3f),
         place(1, 60.37f, 35.61f, 255, 0.3f), false, false},
        {"a rotated one moved by whole pixels", place(1, 40, 30, 255, 0.3f), place(1, 61, 35, 255, 0.3f),
         true, false},
        {"a rotated one at rest", place(1, 40, 30, 255, 0.3f), place(1, 40, 30, 255, 0.3f), true, false},
    };
    fw::SurfacePtr source = patternSource();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen moved, fresh;
        ResampledCopies kept, other;
        moved.draw(kept, source.get(), c.from);
        ASSERT_EQ(kept.picturesMade(), 1u);
        moved.draw(kept, source.get(), c.to);
        EXPECT_EQ(kept.picturesMade(), c.reused ? 1u : 2u);
        fresh.draw(other, source.get(), c.to);
        ASSERT_EQ(other.picturesMade(), 1u);
        int differing = 0, unlikeSampler = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                differing += moved.at(x, y) != fresh.at(x, y);
                if (c.checkSampling) unlikeSampler += moved.at(x, y) != expectedAt(source.get(), c.to, x, y);
            }
        EXPECT_EQ(differing, 0);
        EXPECT_EQ(unlikeSampler, 0);
    }
}

TEST(ResampledCopies, OpaquePicturesAreCopiedOnlyWhereNobodyReadsTheAlpha) {
    // A faded picture first (it leaves the screen's alpha below full), an opaque one partly over it.
    fw::SurfacePtr source = patternSource();
    Screen blended, copied;
    ResampledCopies a, b;
    for (auto [screen, copies, opaqueOutput] :
         {std::tuple{&blended, &a, false}, std::tuple{&copied, &b, true}}) {
        screen->clear();
        copies->draw(screen->renderer.get(), screen->context.id(), source.get(), place(1, 10, 10, 128), kW,
                     kH, opaqueOutput);
        copies->draw(screen->renderer.get(), screen->context.id(), source.get(), place(1, 25, 15), kW, kH,
                     opaqueOutput);
        SDL_RenderPresent(screen->renderer.get());
    }
    int colourDiffers = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            colourDiffers += (blended.at(x, y) & 0xffffff) != (copied.at(x, y) & 0xffffff);
    EXPECT_EQ(colourDiffers, 0);
    EXPECT_EQ(copied.at(27, 17), expectedAt(source.get(), place(1, 25, 15), 27, 17));
    EXPECT_LT(blended.at(12, 12) >> 24, 0xffu) << "the faded picture left the alpha full: nothing was tested";
    // The faded picture alone is blended over the grey in both.
    const uint32_t under = expectedAt(source.get(), place(1, 10, 10), 12, 12);
    for (const Screen* s : {&blended, &copied}) {
        const int red = static_cast<int>((s->at(12, 12) >> 16) & 0xff);
        EXPECT_NEAR(red, (((under >> 16) & 0xff) * 128 / 255 * 255 + 40 * 127) / 255, 3);
    }
}

// A panel: an opaque patterned inside, a translucent rim (wider at the top, fully clear on the right),
// clear corners, and one translucent pixel inside, away from the middle row and column.
fw::SurfacePtr panelSource() {
    constexpr int w = 120, h = 100;
    fw::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t alpha = 255;
            if (y < 9) alpha = 100;
            if (y >= h - 4) alpha = 60;
            if (x < 5) alpha = 140;
            if (x >= w - 6) alpha = 0;
            if ((x < 12 || x >= w - 12) && (y < 12 || y >= h - 12)) alpha = 0;
            if (x == 30 && y == 20) alpha = 200;
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x] =
                (alpha << 24) | (uint32_t(200 + x % 50) << 16) | (uint32_t(y * 2) << 8) |
                uint32_t((x * 7) & 0xff);
        }
    return s;
}

TEST(ResampledCopies, APanelsOpaqueInsideIsCopiedAndItsRimBlended) {
    struct Case {
        const char* name;
        float scale, tx, ty;
        bool copies;  // enough of the opaque inside is on the screen to copy it
    };
    const Case cases[] = {
        {"whole on the screen", 1, 20, 10, true},
        {"cut by the left and top edges", 1, -37, -25, true},
        {"cut by the right and bottom edges, inside and rim", 1, 70, 50, true},
        {"enlarged", 1.5f, 5, -10, true},
        {"halved", 0.5f, 30, 40, false},
        {"only its rim on the screen", 1, 0, -96, false},
    };
    fw::SurfacePtr source = panelSource();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResampledCopies::Placement p;
        p.source = {0, 0, source->w, source->h};
        p.m[0] = p.m[3] = c.scale;
        p.m[1] = p.m[2] = 0;
        p.tx = c.tx;
        p.ty = c.ty;
        p.modulate = {255, 255, 255, 255};
        Screen blended, copied;
        ResampledCopies a, b;
        for (auto [screen, copies, opaqueOutput] :
             {std::tuple{&blended, &a, false}, std::tuple{&copied, &b, true}}) {
            screen->clear();
            copies->draw(screen->renderer.get(), screen->context.id(), source.get(), p, kW, kH, opaqueOutput);
            SDL_RenderPresent(screen->renderer.get());
        }
        EXPECT_EQ(a.pixelsCopied(), 0u);
        EXPECT_EQ(b.pixelsCopied() > 0, c.copies);
        int colourDiffers = 0, grey = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                colourDiffers += (blended.at(x, y) & 0xffffff) != (copied.at(x, y) & 0xffffff);
                grey += (copied.at(x, y) & 0xffffff) == 0x282828u;
            }
        EXPECT_EQ(colourDiffers, 0);
        EXPECT_GT(grey, 0) << "the panel covered the whole screen: its rim was not tested";
    }
}

TEST(ResampledCopies, TheCacheStaysBoundedAndForgetsTheOldest) {
    fw::SurfacePtr source = patternSource();
    Screen screen;
    ResampledCopies copies;
    for (int k = 0; k < 300; ++k)
        screen.draw(copies, source.get(), place(1, 10, 10, static_cast<uint8_t>(k % 250)));
    EXPECT_LE(copies.size(), 96u);
    const size_t made = copies.picturesMade();
    screen.draw(copies, source.get(), place(1, 10, 10, 249));  // the newest: kept
    EXPECT_EQ(copies.picturesMade(), made);
    screen.draw(copies, source.get(), place(1, 10, 10, 100));  // long forgotten
    EXPECT_EQ(copies.picturesMade(), made + 1);
}

// A big picture that scales (the hit flash) makes a new picture every frame: what is kept stays within
// two screens' worth of memory, and the latest stays drawn right.
TEST(ResampledCopies, TheCacheStaysWithinTwoScreensOfMemory) {
    fw::SurfacePtr source = patternSource();
    Screen screen;
    ResampledCopies copies;
    const size_t twoScreens = 2u * kW * kH * 4;
    for (int k = 0; k < 60; ++k) {
        const float scale = 4.0f + 0.05f * static_cast<float>(k);
        screen.draw(copies, source.get(), place(scale, -20, -10));
        EXPECT_LE(copies.bytes(), twoScreens) << k;
        EXPECT_GE(copies.size(), 1u) << k;
    }
    EXPECT_EQ(copies.picturesMade(), 60u);
    EXPECT_LT(copies.size(), 60u);
    // What it shows is what a fresh cache draws.
    Screen fresh;
    ResampledCopies none;
    fresh.draw(none, source.get(), place(4.0f + 0.05f * 59, -20, -10));
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) ASSERT_EQ(screen.at(x, y), fresh.at(x, y)) << x << "," << y;
    copies.clear();
    EXPECT_EQ(copies.bytes(), 0u);
}

// A picture that no frame drew for a while goes, in a texture that is no longer drawn at all too; a
// picture drawn every frame stays, and frames are counted only when drawn.
TEST(ResampledCopies, PicturesNoFrameDrewForAWhileGo) {
    fw::SurfacePtr source = patternSource();
    Screen screen;
    ResampledCopies gone, drawn;
    screen.draw(gone, source.get(), place(2, 5, 5));
    screen.draw(drawn, source.get(), place(1, 10, 10));
    ASSERT_EQ(gone.size(), 1u);
    for (int frame = 0; frame < 200; ++frame) {
        ResampledCopies::beginFrame();
        screen.draw(drawn, source.get(), place(1, 10, 10));
    }
    EXPECT_EQ(gone.size(), 0u);
    EXPECT_EQ(gone.bytes(), 0u);
    EXPECT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn.picturesMade(), 1u);
    // Drawn again, it is made afresh and draws what it drew.
    screen.draw(gone, source.get(), place(2, 5, 5));
    EXPECT_EQ(gone.picturesMade(), 2u);
    EXPECT_EQ(screen.at(20, 20), expectedAt(source.get(), place(2, 5, 5), 20, 20));
}

using MovingSpriteTest = fwtest::HeadlessTest;

TEST_F(MovingSpriteTest, ASlideInReusesOnePictureAndEndsWhereAFreshSpriteDraws) {
    auto png = fwtest::makePng(60, 40, [](int x, int y) -> fw::Color4B {
        return {static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 6), static_cast<uint8_t>(x ^ y), 255};
    });
    fw::Texture* tex = fw::Director::getInstance()->getTextureCache()->addImage(png, "slide-pattern");
    fw::Sprite* s = fw::Sprite::createWithTexture(tex);
    s->setScale(3);
    s->setPosition(-60.3f, 500.6f);
    scene()->addChild(s);
    runner().capture();
    const size_t first = tex->resampled().picturesMade();
    // Whole design pixels per frame (the surface is at design size): the sampling phase stays clear of
    // the ties at half a pixel, where a different rounding would rightly make a second picture.
    s->runAction(fw::MoveTo::create(0.25f, {299.7f, 470.6f}));
    for (int k = 0; k < 20; ++k) {
        frames(1);
        runner().capture();
    }
    EXPECT_EQ(tex->resampled().picturesMade(), first);
    std::vector<fw::Color4B> slid;
    for (int y = 380; y < 560; ++y)
        for (int x = 150; x < 450; ++x)
            slid.push_back(runner().readDesignPixel(static_cast<float>(x), static_cast<float>(y)));

    s->removeFromParent();
    // Its own texture, so that nothing of the slid sprite's pictures can be reused.
    fw::Sprite* placed = fw::Sprite::createWithTexture(
        fw::Director::getInstance()->getTextureCache()->addImage(png, "slide-fresh"));
    placed->setScale(3);
    placed->setPosition(299.7f, 470.6f);
    scene()->addChild(placed);
    runner().capture();
    int differing = 0;
    size_t i = 0;
    for (int y = 380; y < 560; ++y)
        for (int x = 150; x < 450; ++x, ++i) {
            fw::Color4B a = slid[i],
                        b = runner().readDesignPixel(static_cast<float>(x), static_cast<float>(y));
            differing += a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a;
        }
    EXPECT_EQ(differing, 0);
    int lit = 0;
    for (const fw::Color4B& c : slid) lit += c.r + c.g + c.b > 0;
    EXPECT_GT(lit, 170 * 110) << "the sprite was not drawn where it should be";
}

}  // namespace
