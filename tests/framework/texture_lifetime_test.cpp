// Pictures are decoded for what is on screen: a broken one is named once, the next screen's can be
// decoded ahead on a worker, and what no screen uses any more goes when a scene swap is over.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "framework/render_context.h"
#include "picture_folder_test.h"
#include "test_support.h"

namespace {

using namespace fw;

// A GL renderer without a display, through SDL's off-screen video driver; `missing` says why there is
// none.
struct OffscreenGl {
    OffscreenGl() {
#if defined(__SANITIZE_ADDRESS__)
        // The GL driver keeps allocations for the life of the process, which the leak check at exit
        // would report as ours.
        missing = "the GL driver's own allocations would count as leaks";
        return;
#endif
        if (SDL_VideoInit("offscreen") != 0) {
            missing = std::string("no off-screen video: ") + SDL_GetError();
            return;
        }
        video = true;
        window = SDL_CreateWindow("t", 0, 0, 8, 8, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window) {
            missing = std::string("no OpenGL window: ") + SDL_GetError();
            return;
        }
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer) missing = std::string("no accelerated renderer: ") + SDL_GetError();
    }
    ~OffscreenGl() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (video) SDL_VideoQuit();
    }
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;
    bool video = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::string missing;
};

class TextureLifetime : public fwtest::PictureFolderTest {
  protected:
    void SetUp() override {
        fwtest::PictureFolderTest::SetUp();
        // As in the window: pictures decoded when loaded, and decodes ahead started.
        cache()->setDecodeOnDemand(false);
    }
    static int lines(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }
};

TEST_F(TextureLifetime, ABrokenPictureIsNamedOnceWhateverAsksForIt) {
    write("pics/broken.png", {0x89, 'P', 'N', 'G', 1, 2, 3, 4, 5});
    write("pics/empty.png", {});
    write("pics/fine.png", fwtest::solidPng(4, 4, {1, 2, 3, 255}));
    testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(cache()->addImage("pics/broken.png"), nullptr);
        EXPECT_EQ(cache()->addImage("pics/empty.png"), nullptr);
        EXPECT_NE(cache()->addImage("pics/fine.png"), nullptr);
    }
    std::vector<uint8_t> junk{1, 2, 3, 4};
    EXPECT_EQ(cache()->addImage(junk, "scrambled/junk.pdt"), nullptr);
    EXPECT_EQ(cache()->addImage(junk, "scrambled/junk.pdt"), nullptr);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(namedPictures(err), 3) << err;
    // Nor is a failed file decoded again, so the decoder's own complaint comes once too.
    EXPECT_LE(lines(err), 4) << err;
    EXPECT_NE(err.find(root_ + "pics/broken.png cannot be decoded"), std::string::npos) << err;
    EXPECT_NE(err.find(root_ + "pics/empty.png"), std::string::npos) << err;
    EXPECT_NE(err.find("scrambled/junk.pdt cannot be decoded"), std::string::npos) << err;
    EXPECT_EQ(err.find("fine.png"), std::string::npos) << err;
}

TEST_F(TextureLifetime, APrefetchedPictureIsTakenDecodedAndABrokenOneStillNamed) {
    write("pics/next.png", fwtest::makePng(6, 3, [](int x, int y) {
              return Color4B{static_cast<uint8_t>(x * 40), static_cast<uint8_t>(y * 80), 7, 255};
          }));
    write("pics/broken.png", {1, 2, 3});
    cache()->prefetch({"pics/next.png", "pics/broken.png", "pics/missing.png"});
    EXPECT_EQ(cache()->pendingPrefetches(), 2u);
    // Asking again while they decode starts nothing new.
    cache()->prefetch({"pics/next.png"});
    EXPECT_EQ(cache()->pendingPrefetches(), 2u);
    testing::internal::CaptureStderr();
    Texture* t = cache()->addImage("pics/next.png");
    EXPECT_EQ(cache()->addImage("pics/broken.png"), nullptr);
    std::string err = testing::internal::GetCapturedStderr();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getPixelsWide(), 6);
    EXPECT_EQ(t->pixelAt(5, 2), (Color4B{200, 160, 7, 255}));
    EXPECT_EQ(cache()->addImage("pics/next.png"), t);
    EXPECT_EQ(cache()->pendingPrefetches(), 0u);
    EXPECT_EQ(namedPictures(err), 1) << err;
    EXPECT_NE(err.find("broken.png"), std::string::npos) << err;
}

// Under a GPU renderer the decodes ahead are handed over one a call, so that no single frame uploads
// several big pictures; the texture then holds no decoded pixels, draws right, and is what the screen
// that asks for it gets. A software renderer keeps them waiting for addImage as before.
TEST_F(TextureLifetime, DecodesAheadGoToAGpuRendererOneACall) {
    write("pics/red.png", fwtest::solidPng(8, 8, {250, 10, 10, 255}));
    write("pics/blue.png", fwtest::solidPng(8, 8, {10, 10, 250, 255}));
    write("pics/broken.png", {1, 2, 3});
    // Big enough to be copied in several bands: red above, green below.
    const int tallRows = 3 * TextureCache::kUploadBandBytes / (1024 * 4) + 7;
    write("pics/tall.png", fwtest::makePng(1024, tallRows, [=](int, int y) {
              return y < tallRows / 2 ? Color4B{250, 10, 10, 255} : Color4B{10, 250, 10, 255};
          }));

    // The software context of the headless runner takes nothing ahead.
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(target, nullptr);
    SDL_Renderer* soft = SDL_CreateSoftwareRenderer(target);
    {
        RenderContext softContext(soft, 8, 8, Size{8, 8});
        cache()->prefetch({"pics/red.png"});
        EXPECT_FALSE(cache()->uploadPrefetched(softContext));
        EXPECT_EQ(cache()->pendingPrefetches(), 1u);
    }
    SDL_DestroyRenderer(soft);
    SDL_FreeSurface(target);

    OffscreenGl offscreen;
    if (!offscreen.renderer) GTEST_SKIP() << offscreen.missing;
    SDL_Renderer* gl = offscreen.renderer;
    {
        RenderContext context(gl, 8, 8, Size{8, 8});
        context.setTakesPixels(true);
        ASSERT_FALSE(context.isSoftware());
        cache()->prefetch({"pics/blue.png", "pics/broken.png", "pics/tall.png"});
        ASSERT_EQ(cache()->pendingPrefetches(), 4u);
        testing::internal::CaptureStderr();
        size_t cached = cache()->size();
        int calls = 0;
        for (bool more = true; more && calls < 10000; ++calls) {
            more = cache()->uploadPrefetched(context);
            // At most one picture a call.
            EXPECT_LE(cache()->size(), cached + 1);
            cached = cache()->size();
            if (more) SDL_Delay(1);
        }
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(cache()->pendingPrefetches(), 0u);
        EXPECT_FALSE(cache()->hasPrefetchWork());
        EXPECT_EQ(cache()->size(), 3u);
        // One call for each small picture, one for the broken one, four bands for the tall one.
        EXPECT_GE(calls, 7);
        EXPECT_EQ(namedPictures(err), 1) << err;
        EXPECT_NE(err.find("broken.png cannot be decoded"), std::string::npos) << err;

        Texture* red = cache()->getTextureForKey("pics/red.png");
        ASSERT_NE(red, nullptr);
        // The renderer took the pixels over.
        EXPECT_EQ(red->surface(), nullptr);
        EXPECT_EQ(cache()->addImage("pics/red.png"), red);
        Texture* blue = cache()->addImage("pics/blue.png");
        ASSERT_NE(blue, nullptr);
        EXPECT_EQ(blue->surface(), nullptr);

        context.clear({0, 0, 0, 255});
        context.drawTexture(*blue, Affine{}, Size{8, 8}, Rect{0, 0, 8, 8}, {255, 255, 255, 255});
        Uint32 px[64];
        ASSERT_EQ(SDL_RenderReadPixels(gl, nullptr, SDL_PIXELFORMAT_ARGB8888, px, 8 * 4), 0)
            << SDL_GetError();
        EXPECT_EQ(px[4 * 8 + 4] & 0xFFFFFFu, 0x0A0AFAu);
        // Each band of the tall picture landed in its own rows (design y grows upwards).
        Texture* tall = cache()->addImage("pics/tall.png");
        ASSERT_NE(tall, nullptr);
        EXPECT_EQ(tall->surface(), nullptr);
        context.clear({0, 0, 0, 255});
        context.drawTexture(*tall, Affine{}, Size{8, 8}, Rect{0, 0, 1024, static_cast<float>(tallRows)},
                            {255, 255, 255, 255});
        ASSERT_EQ(SDL_RenderReadPixels(gl, nullptr, SDL_PIXELFORMAT_ARGB8888, px, 8 * 4), 0)
            << SDL_GetError();
        EXPECT_EQ(px[1 * 8 + 4] & 0xFFFFFFu, 0xFA0A0Au);
        EXPECT_EQ(px[6 * 8 + 4] & 0xFFFFFFu, 0x0AFA0Au);
        // The textures go before their renderer.
        cache()->removeAllTextures();
        ReleasePool::drain();
    }
}

// Under a GPU renderer a picture the incoming screen expected while it was still being decoded
// ahead is copied after the screen was built, and still stays across the swap that brings the
// screen in, as on a software renderer; one nobody asked for since the swap goes.
TEST_F(TextureLifetime, AnExpectedPictureCopiedToTheGpuAfterTheBuildStaysAcrossTheSwap) {
    OffscreenGl offscreen;
    if (!offscreen.renderer) GTEST_SKIP() << offscreen.missing;
    write("pics/card.png", fwtest::solidPng(4, 4, {3, 3, 3, 255}));
    write("pics/popup.png", fwtest::solidPng(4, 4, {4, 4, 4, 255}));
    write("pics/stale.png", fwtest::solidPng(4, 4, {5, 5, 5, 255}));
    {
        RenderContext context(offscreen.renderer, 8, 8, Size{8, 8});
        context.setTakesPixels(true);
        cache()->prefetch({"pics/popup.png", "pics/stale.png"});
        frames(2);
        // The table is built: it draws the card now and the popup's back later in the round.
        Scene* table = Scene::create();
        table->addChild(Sprite::createWithTexture(cache()->addImage("pics/card.png")));
        cache()->expect({"pics/popup.png"});
        Director::getInstance()->replaceScene(table);
        // The copies happen in the frames after the build, before the swap is over.
        for (int calls = 0; cache()->uploadPrefetched(context) && calls < 1000; ++calls) SDL_Delay(1);
        ReleasePool::drain();
        frames(2);
        ASSERT_FALSE(Director::getInstance()->isInTransition());
        Texture* popup = cache()->getTextureForKey("pics/popup.png");
        ASSERT_NE(popup, nullptr) << "the expected picture went with the swap";
        EXPECT_EQ(popup->surface(), nullptr) << "its pixels are on the GPU";
        EXPECT_EQ(cache()->getTextureForKey("pics/stale.png"), nullptr);
        cache()->removeAllTextures();
        ReleasePool::drain();
    }
}

// The start screen's picture after the menu came: the first scene's own picture goes once the fade
// is over, the incoming scene's (decoded in the frame that asked for the swap) and a picture some
// node still shows stay, and a decode ahead nobody took is dropped.
TEST_F(TextureLifetime, WhatNoScreenUsesGoesWhenTheSwapIsOver) {
    for (const char* name : {"intro", "menu", "shared", "unused"})
        write(std::string("pics/") + name + ".png", fwtest::solidPng(4, 4, {9, 9, 9, 255}));
    Sprite* intro = Sprite::createWithTexture(cache()->addImage("pics/intro.png"));
    scene()->addChild(intro);
    RefPtr<Sprite> kept = Sprite::createWithTexture(cache()->addImage("pics/shared.png"));
    cache()->prefetch({"pics/unused.png"});
    frames(3);
    const size_t before = cache()->size();
    EXPECT_EQ(before, 2u);

    Scene* menu = Scene::create();
    menu->addChild(Sprite::createWithTexture(cache()->addImage("pics/menu.png")));
    Director::getInstance()->replaceSceneWithFade(menu, 0.3f);
    frames(5);
    // During the fade both scenes are drawn: nothing goes. (A lookup would count as a use.)
    EXPECT_EQ(cache()->size(), 3u);
    frames(30);
    ASSERT_FALSE(Director::getInstance()->isInTransition());
    EXPECT_EQ(cache()->getTextureForKey("pics/intro.png"), nullptr);
    EXPECT_NE(cache()->getTextureForKey("pics/menu.png"), nullptr);
    EXPECT_NE(cache()->getTextureForKey("pics/shared.png"), nullptr);
    EXPECT_EQ(cache()->pendingPrefetches(), 0u);
    // Asked for again later, a released picture is simply decoded again.
    EXPECT_NE(cache()->addImage("pics/intro.png"), nullptr);
}

TEST_F(TextureLifetime, AnImmediateSwapReleasesToo) {
    write("pics/a.png", fwtest::solidPng(2, 2, {1, 1, 1, 255}));
    write("pics/b.png", fwtest::solidPng(2, 2, {2, 2, 2, 255}));
    scene()->addChild(Sprite::createWithTexture(cache()->addImage("pics/a.png")));
    frames(2);
    Scene* next = Scene::create();
    next->addChild(Sprite::createWithTexture(cache()->addImage("pics/b.png")));
    Director::getInstance()->replaceScene(next);
    frames(2);
    EXPECT_EQ(cache()->getTextureForKey("pics/a.png"), nullptr);
    EXPECT_NE(cache()->getTextureForKey("pics/b.png"), nullptr);
}

// table -> black advertisement screen -> table: the screen in between asks
// for no picture, so the table's pictures wait for the next table instead
// of being decoded again; a screen that uses other pictures lets them go.
TEST_F(TextureLifetime, AScreenWithoutPicturesKeepsThoseOfTheScreenBefore) {
    write("pics/table.png", fwtest::solidPng(2, 2, {1, 1, 1, 255}));
    write("pics/menu.png", fwtest::solidPng(2, 2, {2, 2, 2, 255}));
    scene()->addChild(Sprite::createWithTexture(cache()->addImage("pics/table.png")));
    frames(2);
    Texture* decoded = cache()->getTextureForKey("pics/table.png");
    ASSERT_NE(decoded, nullptr);

    Director::getInstance()->replaceScene(Scene::create());
    frames(2);
    EXPECT_EQ(cache()->getTextureForKey("pics/table.png"), decoded);

    Scene* table = Scene::create();
    table->addChild(Sprite::createWithTexture(cache()->addImage("pics/table.png")));
    Director::getInstance()->replaceScene(table);
    frames(2);
    EXPECT_EQ(cache()->getTextureForKey("pics/table.png"), decoded);

    Director::getInstance()->replaceScene(Scene::create());
    frames(2);
    Scene* menu = Scene::create();
    menu->addChild(Sprite::createWithTexture(cache()->addImage("pics/menu.png")));
    Director::getInstance()->replaceScene(menu);
    frames(2);
    EXPECT_EQ(cache()->getTextureForKey("pics/table.png"), nullptr);
    EXPECT_NE(cache()->getTextureForKey("pics/menu.png"), nullptr);
}

// The next table keeps what the round will draw later (an effect sheet, a popup's back): a screen that
// expects a picture keeps it across the swap that brings it in, whether it is decoded already or
// still being decoded ahead, and what nobody expects goes as before.
TEST_F(TextureLifetime, WhatTheIncomingScreenExpectsStaysAcrossTheSwap) {
    for (const char* name : {"card", "effect", "popup", "ahead", "stale", "menu_only"})
        write(std::string("pics/") + name + ".png", fwtest::solidPng(4, 4, {3, 3, 3, 255}));
    scene()->addChild(Sprite::createWithTexture(cache()->addImage("pics/card.png")));
    // Drawn earlier in the round, no node shows them any more.
    cache()->addImage("pics/effect.png");
    cache()->addImage("pics/popup.png");
    cache()->addImage("pics/menu_only.png");
    cache()->prefetch({"pics/ahead.png", "pics/stale.png"});
    frames(3);

    Scene* next = Scene::create();
    cache()->expect(
        {"pics/card.png", "pics/effect.png", "pics/popup.png", "pics/ahead.png", "pics/missing.png"});
    next->addChild(Sprite::createWithTexture(cache()->addImage("pics/card.png")));
    Director::getInstance()->replaceScene(next);
    frames(2);
    for (const char* kept : {"pics/card.png", "pics/effect.png", "pics/popup.png"})
        EXPECT_NE(cache()->getTextureForKey(kept), nullptr) << kept;
    EXPECT_EQ(cache()->getTextureForKey("pics/menu_only.png"), nullptr);
    // The decode ahead the screen expects waits for it; the one nobody asked for again is dropped.
    EXPECT_EQ(cache()->pendingPrefetches(), 1u);
    Texture* ahead = cache()->addImage("pics/ahead.png");
    ASSERT_NE(ahead, nullptr);
    EXPECT_EQ(ahead->pixelAt(1, 1), (Color4B{3, 3, 3, 255}));
    EXPECT_EQ(cache()->pendingPrefetches(), 0u);

    // An expected picture not decoded yet is decoded ahead.
    cache()->removeTextureForKey("pics/popup.png");
    cache()->expect({"pics/popup.png"});
    EXPECT_EQ(cache()->pendingPrefetches(), 1u);
}

// The table's effect sheets and popup backs are drawn only once its round is under way: decoded
// when the screen before it has gone, so that both screens' pictures are never held at once. One
// cached already is kept across the swap all the same.
TEST_F(TextureLifetime, WhatAScreenDrawsOnlyLaterIsDecodedOnceTheScreenBeforeHasGone) {
    for (const char* name : {"menu", "card", "effect"})
        write(std::string("pics/") + name + ".png", fwtest::solidPng(4, 4, {5, 5, 5, 255}));
    scene()->addChild(Sprite::createWithTexture(cache()->addImage("pics/menu.png")));
    cache()->addImage("pics/card.png");
    frames(2);

    Scene* table = Scene::create();
    cache()->expectAfterSwap({"pics/card.png", "pics/effect.png"});
    // Asked for twice (the menu's tap, then the table's build), decoded once.
    cache()->expectAfterSwap({"pics/effect.png"});
    EXPECT_EQ(cache()->pendingPrefetches(), 0u);
    Director::getInstance()->replaceSceneWithFade(table, 0.3f);
    frames(5);
    // During the fade the outgoing screen's picture is still held, and nothing more is decoded.
    EXPECT_EQ(cache()->pendingPrefetches(), 0u);
    frames(30);
    ASSERT_FALSE(Director::getInstance()->isInTransition());
    EXPECT_EQ(cache()->getTextureForKey("pics/menu.png"), nullptr);
    EXPECT_NE(cache()->getTextureForKey("pics/card.png"), nullptr);
    EXPECT_EQ(cache()->pendingPrefetches(), 1u);
    Texture* effect = cache()->addImage("pics/effect.png");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->pixelAt(1, 1), (Color4B{5, 5, 5, 255}));
    EXPECT_EQ(cache()->pendingPrefetches(), 0u);
}

// Without threads (the browser edition) decodes ahead are queued and decoded one a step, or by the
// addImage that needs one first.
TEST_F(TextureLifetime, WithoutThreadsADecodeAheadWaitsForAStep) {
    write("pics/one.png", fwtest::solidPng(3, 3, {10, 20, 30, 255}));
    write("pics/two.png", fwtest::solidPng(3, 3, {40, 50, 60, 255}));
    write("pics/three.png", fwtest::solidPng(3, 3, {70, 80, 90, 255}));
    write("pics/broken.png", {1, 2, 3});
    cache()->setDecodeAheadOnThreads(false);
    cache()->prefetch({"pics/one.png", "pics/two.png", "pics/three.png", "pics/broken.png"});
    EXPECT_EQ(cache()->pendingPrefetches(), 4u);
    // One decode a step; the last step says nothing is left.
    EXPECT_TRUE(cache()->decodeAheadStep());
    EXPECT_TRUE(cache()->decodeAheadStep());
    EXPECT_EQ(cache()->pendingPrefetches(), 4u);
    testing::internal::CaptureStderr();
    Texture* three = cache()->addImage("pics/three.png");
    EXPECT_FALSE(cache()->decodeAheadStep());
    EXPECT_FALSE(cache()->decodeAheadStep());
    Texture* one = cache()->addImage("pics/one.png");
    Texture* two = cache()->addImage("pics/two.png");
    EXPECT_EQ(cache()->addImage("pics/broken.png"), nullptr);
    const std::string err = testing::internal::GetCapturedStderr();
    cache()->setDecodeAheadOnThreads(true);
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(one->pixelAt(2, 2), (Color4B{10, 20, 30, 255}));
    EXPECT_EQ(two->pixelAt(0, 0), (Color4B{40, 50, 60, 255}));
    EXPECT_EQ(three->pixelAt(1, 0), (Color4B{70, 80, 90, 255}));
    EXPECT_EQ(cache()->pendingPrefetches(), 0u);
    EXPECT_EQ(namedPictures(err), 1) << err;
}

}  // namespace
