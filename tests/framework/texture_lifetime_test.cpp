// Pictures are decoded for what is on screen: a broken one is named once, the next screen's can be
// decoded ahead on a worker, and what no screen uses any more goes when a scene swap is over.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "test_support.h"

namespace {

using namespace fw;

class TextureLifetime : public fwtest::HeadlessTest {
  protected:
    void SetUp() override {
        fwtest::HeadlessTest::SetUp();
        root_ = runner().writableDir() + "/assets/";
        std::filesystem::create_directories(root_ + "pics");
        FileUtils::getInstance()->setAssetRoot(root_);
    }
    void write(const std::string& rel, const std::vector<uint8_t>& bytes) {
        std::ofstream(root_ + rel, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    TextureCache* cache() { return Director::getInstance()->getTextureCache(); }
    static int lines(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }
    static int ours(const std::string& s) {
        int n = 0;
        for (size_t at = s.find("petalfold: picture"); at != std::string::npos;
             at = s.find("petalfold: picture", at + 1))
            ++n;
        return n;
    }
    std::string root_;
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
    EXPECT_EQ(ours(err), 3) << err;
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
    EXPECT_EQ(ours(err), 1) << err;
    EXPECT_NE(err.find("broken.png"), std::string::npos) << err;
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

}  // namespace
