/*
 * Exercises files, textures, fonts and sounds through the framework's own singletons, against real
 * files that each test writes into an asset folder of its own runner. The fixture first launches
 * the headless runner, then points FileUtils at that folder, so relative names given to the
 * texture cache, labels or AudioEngine resolve there. Picture tests check pointer identity,
 * decoded pixels and the cache size after a refusal. The label and audio tests also use the
 * runner, reading drawn pixels back or stepping frames so that sounds advance in time.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "test_support.h"

namespace {

using namespace fw;

class ResourceTest : public fwtest::HeadlessTest {
  protected:
    void SetUp() override {
        // The base set-up has to come first, because runner() dereferences a pointer that is null
        // until it has run.
        fwtest::HeadlessTest::SetUp();
        // The trailing slash matters: write() and the expected paths below are built by plain
        // concatenation with root_.
        root_ = runner().writableDir() + "/assets/";
        std::filesystem::create_directories(root_ + "qvImage/game");
        FileUtils::getInstance()->setAssetRoot(root_);
    }
    // Replaces any earlier file of that name. The temporary stream is closed at the end of the
    // statement, so the bytes are on disk before the next line reads them. It creates no folders;
    // the one in rel must exist already.
    void write(const std::string& rel, const std::vector<uint8_t>& bytes) {
        std::ofstream(root_ + rel, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    TextureCache* cache() { return Director::getInstance()->getTextureCache(); }
    std::string root_;
};

TEST_F(ResourceTest, FilesAreFoundUnderTheAssetRoot) {
    write("qvImage/game/a.bin", {1, 2, 3});
    FileUtils* f = FileUtils::getInstance();
    EXPECT_EQ(f->fullPathForFilename("qvImage/game/a.bin"), root_ + "qvImage/game/a.bin");
    EXPECT_TRUE(f->isFileExist("qvImage/game/a.bin"));
    EXPECT_EQ(f->getDataFromFile("qvImage/game/a.bin"), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(f->fullPathForFilename("qvImage/game/missing.bin"), "");
    EXPECT_TRUE(f->getDataFromFile("qvImage/game/missing.bin").empty());
    // Search paths are tried first, in order.
    std::filesystem::create_directories(root_ + "alt/qvImage/game");
    // The same relative name now exists twice with different content, so the string read back
    // tells which folder won.
    std::ofstream(root_ + "alt/qvImage/game/a.bin") << "x";
    f->setSearchPaths({"alt"});
    EXPECT_EQ(f->getStringFromFile("qvImage/game/a.bin"), "x");
    // An empty list takes "alt" out of the lookup again.
    f->setSearchPaths({});
    EXPECT_FALSE(f->getWritablePath().empty());
    EXPECT_EQ(f->getWritablePath().back(), '/');
}

TEST_F(ResourceTest, TextureCacheReturnsTheSameTextureForAPath) {
    write("qvImage/game/card.png", fwtest::solidPng(8, 4, {10, 20, 30, 255}));
    Texture* a = cache()->addImage("qvImage/game/card.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getPixelsWide(), 8);
    EXPECT_EQ(a->getPixelsHigh(), 4);
    // Comparing pointers, not pixels, shows that the second call did not build another texture.
    // The two lookups that follow show that the full path and the relative name lead to the same
    // entry.
    EXPECT_EQ(cache()->addImage("qvImage/game/card.png"), a);
    EXPECT_EQ(cache()->getTextureForKey(root_ + "qvImage/game/card.png"), a);
    EXPECT_EQ(cache()->getTextureForKey("qvImage/game/card.png"), a);
    EXPECT_EQ(a->pixelAt(3, 2), (Color4B{10, 20, 30, 255}));
}

TEST_F(ResourceTest, MissingOrUndecodableImagesGiveNullAndCacheNothing) {
    write("qvImage/game/bad.png", {0x89, 'P', 'N', 'G', 1, 2, 3, 4, 5});
    // The count is compared with itself at the end, so the test does not depend on the cache
    // starting empty.
    size_t before = cache()->size();
    EXPECT_EQ(cache()->addImage("qvImage/game/missing.png"), nullptr);
    EXPECT_EQ(cache()->addImage("qvImage/game/bad.png"), nullptr);
    std::vector<uint8_t> junk{1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(cache()->addImage(junk, "junk-key"), nullptr);
    EXPECT_EQ(cache()->addImage(std::vector<uint8_t>{}, "empty-key"), nullptr);
    EXPECT_EQ(cache()->getTextureForKey("junk-key"), nullptr);
    EXPECT_EQ(cache()->size(), before);
}

TEST_F(ResourceTest, ImagesDecodeFromMemoryUnderTheGivenKey) {
    // PNG and JPEG are recognised from the content.
    std::vector<uint8_t> png = fwtest::solidPng(16, 16, {200, 0, 0, 255});
    Texture* p = cache()->addImage(png, "mem/png");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(cache()->getTextureForKey("mem/png"), p);
    EXPECT_EQ(cache()->addImage(png, "mem/png"), p);

    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    // SDL_MapRGBA packs the colour in the surface's own channel order, which SDL_FillRect expects.
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 200, 255));
    std::string jpgPath = runner().writableDir() + "/x.jpg";
    ASSERT_EQ(IMG_SaveJPG(s, jpgPath.c_str(), 90), 0);
    SDL_FreeSurface(s);
    // This file lies beside the asset root, not under it, so it is read by its full path.
    std::vector<uint8_t> jpg = FileUtils::getInstance()->getDataFromFile(jpgPath);
    Texture* j = cache()->addImage(jpg, "mem/jpg");
    ASSERT_NE(j, nullptr);
    // JPEG is lossy, so blue may come back anywhere from 194 to 206. The sample is taken at the
    // middle of the 16 × 16 picture.
    EXPECT_NEAR(j->pixelAt(8, 8).b, 200, 6);
}

TEST_F(ResourceTest, PicturesOfOtherKindsAreNeverDecoded) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    const std::string bmpPath = runner().writableDir() + "/x.bmp";
    ASSERT_EQ(SDL_SaveBMP(s, bmpPath.c_str()), 0);
    SDL_FreeSurface(s);
    const std::vector<uint8_t> bmp = FileUtils::getInstance()->getDataFromFile(bmpPath);
    // Without this check an unreadable file would pass the test below for the wrong reason, since
    // empty bytes are refused too.
    ASSERT_FALSE(bmp.empty());
    const std::string svgText = "<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'></svg>";
    const std::vector<uint8_t> svg(svgText.begin(), svgText.end());
    // Both pairs deduce to the same type, a const char* with a byte vector, which the braced list
    // needs in order to be iterated.
    for (const auto& [key, bytes] : {std::pair{"mem/bmp", bmp}, std::pair{"mem/svg", svg}}) {
        // Keeps decoder messages out of the test output. Each capture has to be ended before the
        // next begins, so the check in between is an EXPECT: a failing ASSERT would leave the
        // function with the capture still on.
        testing::internal::CaptureStderr();
        EXPECT_EQ(cache()->addImage(bytes, key), nullptr) << key;
        testing::internal::GetCapturedStderr();
    }
}

// Found by the picture fuzzer: a chunk that claims more bytes than the file holds kept the decoder
// busy for seconds. Such a file, and a cut-off one, are refused before decoding.
TEST_F(ResourceTest, APngWhoseChunksDoNotFitIsRefusedAtOnce) {
    const std::vector<uint8_t> png = fwtest::solidPng(80, 40, {0, 200, 0, 255});
    // The control case: the untouched bytes decode, so the refusals below come from the two
    // changes made to them.
    ASSERT_NE(cache()->addImage(png, "mem/whole"), nullptr);
    std::vector<uint8_t> claims = png;
    // The second chunk's length (after the signature and the 25 bytes of the header chunk).
    claims[33] = 0x38;
    // The closing chunk of a PNG takes 12 bytes, so cutting 20 removes it and the last 8 bytes of
    // what precedes it.
    std::vector<uint8_t> cut(png.begin(), png.begin() + static_cast<long>(png.size() - 20));
    for (const auto& [key, bytes] : {std::pair{"mem/claims", claims}, std::pair{"mem/cut", cut}}) {
        testing::internal::CaptureStderr();
        // A steady clock is used because a change of the system time cannot disturb the measured
        // span.
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EQ(cache()->addImage(bytes, key), nullptr) << key;
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(100)) << key;
        testing::internal::GetCapturedStderr();
    }
}

TEST_F(ResourceTest, LabelsFromMissingFontsAreNull) {
    EXPECT_EQ(Label::createWithTTF("x", "font/missing.ttf", 30), nullptr);
    write("font/not_a_font.ttf", {1, 2, 3});
    EXPECT_EQ(Label::createWithTTF("x", "font/not_a_font.ttf", 30), nullptr);
}

TEST_F(ResourceTest, LabelsRenderKoreanTextAndResizeWhenTheTextChanges) {
    std::string nanum = FontCache::findSystemFont("NanumSquareRoundB");
    // The test needs this font installed on the machine and stops here if it is not found.
    ASSERT_FALSE(nanum.empty());
    // The fixture makes no font folder, and copy_file throws if the folder is missing or the
    // target already exists.
    std::filesystem::create_directories(root_ + "font");
    std::filesystem::copy_file(nanum, root_ + "font/font.ttf");
    Label* l = Label::createWithTTF("첫뻑!", "font/font.ttf", 80);
    ASSERT_NE(l, nullptr);
    Size one = l->getContentSize();
    EXPECT_GT(one.width, 80);
    EXPECT_GT(one.height, 60);
    l->setString("첫뻑! 첫뻑!");
    // The new text is the old one twice with a space between, so it should be about double. The
    // factor leaves room for spacing: a first width of 200 has to grow past 360.
    EXPECT_GT(l->getContentSize().width, one.width * 1.8f);
    // A fixed box keeps its size and places the text by the alignment.
    Label* boxed = Label::createWithTTF("레벨 3", "font/font.ttf", 40, {600, 200}, TextHAlignment::Right,
                                        TextVAlignment::Bottom);
    ASSERT_NE(boxed, nullptr);
    EXPECT_EQ(boxed->getContentSize(), Size(600, 200));
    // The text's right edge meets the box width of 600, and its lower edge sits at 0 because y
    // grows upwards.
    EXPECT_NEAR(boxed->getTextRect().maxX(), 600, 1e-3);
    EXPECT_NEAR(boxed->getTextRect().minY(), 0, 1e-3);
}

TEST_F(ResourceTest, SystemFontLabelsFallBackToAnInstalledFont) {
    EXPECT_NE(FontCache::findSystemFont("NanumGothic").find("NanumGothic"), std::string::npos);
    Label* l = Label::createWithSystemFont("수입", "NoSuchFontAnywhere", 40);
    ASSERT_NE(l, nullptr);
    EXPECT_GT(l->getContentSize().width, 0);
}

TEST_F(ResourceTest, LabelTextIsDrawnInItsColour) {
    // Solid squares at a large size give wide areas of one colour, where thin strokes would be
    // mostly blended edge pixels.
    Label* l = Label::createWithSystemFont("■■■■", "NanumGothic", 120);
    ASSERT_NE(l, nullptr);
    l->setTextColor({255, 80, 80, 255});
    l->setPosition(540, 960);
    scene()->addChild(l);
    // The scene has to be drawn before readDesignPixel has this label's pixels to return.
    runner().capture();
    int reddish = 0;
    Rect box = l->getBoundingBox();
    for (float x = box.minX(); x < box.maxX(); x += 4)
        for (float y = box.minY(); y < box.maxY(); y += 4) {
            Color4B c = runner().readDesignPixel(x, y);
            // Accepts green from 61 to 99 around the requested 80, which tells the text colour
            // from white or pure red.
            if (c.r > 200 && c.g > 60 && c.g < 100) ++reddish;
        }
    // One point is sampled in every 4 × 4 square, so more than 20 hits stand for over 320 square
    // units of coloured text.
    EXPECT_GT(reddish, 20);
}

TEST_F(ResourceTest, AudioRecorderRecordsPlaysAndStopsWithIds) {
    std::filesystem::create_directories(root_ + "sounds");
    // One byte is enough here: these files only have to exist for play2d to give an id.
    write("sounds/eff_button.mp3", {0});
    write("sounds/bgm.mp3", {0});
    int a = AudioEngine::play2d("sounds/eff_button.mp3");
    int b = AudioEngine::play2d("sounds/bgm.mp3", true, 0.5f);
    EXPECT_EQ(AudioEngine::play2d("sounds/missing.mp3"), AudioEngine::kInvalidId);
    EXPECT_GE(a, 0);
    EXPECT_NE(a, b);
    EXPECT_EQ(AudioEngine::getState(b), AudioState::Playing);
    frames(30);
    AudioEngine::stop(b);
    // A stopped id is no longer known as a sound, and its state reads as Error, the same as for
    // one that has run out.
    EXPECT_EQ(AudioEngine::getState(b), AudioState::Error);
    auto played = runner().audio().played();
    // The call for the missing file leaves no entry, so the two that succeeded are at 0 and 1.
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].path, root_ + "sounds/eff_button.mp3");
    EXPECT_FALSE(played[0].loop);
    EXPECT_TRUE(played[1].loop);
    EXPECT_FLOAT_EQ(played[1].volume, 0.5f);
    const auto& all = runner().sounds();
    // Unlike played(), this list also holds stops: two plays, then the stop of b.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[2].kind, AudioRecorder::Kind::Stop);
    EXPECT_EQ(all[2].id, b);
    // Time follows the stepped frames, not the wall clock: 30 frames at 60 a second make 0.5.
    EXPECT_NEAR(all[2].time, 0.5, 1e-6);
    // A one-shot sound is over after its (recorder) length; pausing holds it.
    EXPECT_EQ(AudioEngine::getState(a), AudioState::Playing);
    AudioEngine::pauseAll();
    frames(60);
    EXPECT_EQ(AudioEngine::getState(a), AudioState::Paused);
    AudioEngine::resumeAll();
    // The 60 paused frames do not count. With the 30 before them this makes 61 playing frames,
    // about 1.02 seconds, by which the sound has ended.
    frames(31);
    EXPECT_EQ(AudioEngine::getState(a), AudioState::Error);
    AudioEngine::preload("sounds/eff_button.mp3");
    // The recorder knows a preloaded sound by its full path, though preload was given the relative
    // name.
    EXPECT_TRUE(runner().audio().isPreloaded(root_ + "sounds/eff_button.mp3"));
    AudioEngine::uncache("sounds/eff_button.mp3");
    EXPECT_FALSE(runner().audio().isPreloaded(root_ + "sounds/eff_button.mp3"));
}

}  // namespace
