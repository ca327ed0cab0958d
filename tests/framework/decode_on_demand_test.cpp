// Headless runs keep pictures encoded until something looks at them: the size comes from the header,
// the pixels from the first draw or read, and they are the pixels a decode at load gives.

#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <string>

#include "framework/picture_header.h"
#include "picture_folder_test.h"
#include "test_support.h"

namespace {

using namespace fw;

// Encodes a picture of one colour as JPEG in memory through SDL_image and returns exactly the
// bytes written.
std::vector<uint8_t> jpegOf(int w, int h, Color4B c) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    // The memory stream cannot grow, so it gets the raw pixel size plus 4096 bytes, which leaves
    // room for headers even around a tiny picture.
    std::vector<uint8_t> out(static_cast<size_t>(w * h * 4 + 4096));
    SDL_RWops* rw = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
    // The 0 leaves the stream open, because its position is still needed on the next line.
    IMG_SaveJPG_RW(s, rw, 0, 90);
    // The write position is the length of the JPEG. Shrinking the buffer drops the unused tail.
    out.resize(static_cast<size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return out;
}

TEST(PictureHeader, SizesAreReadFromPngAndJpegHeadersAndNothingElse) {
    std::vector<uint8_t> png = fwtest::solidPng(7, 5, {1, 2, 3, 255});
    std::vector<uint8_t> zeroWide = png;
    // Bytes 16 to 19 of a PNG are the width, after 8 bytes of signature and 8 of chunk length and
    // type.
    for (size_t i = 16; i < 20; ++i) zeroWide.at(i) = 0;
    std::vector<uint8_t> huge = png;
    huge.at(16) = 0x7F;  // a width of about two thousand million
    // Hand-made JPEG headers: an APP0 segment, a huffman table (whose marker shares the frame
    // markers' range), fill bytes, then a baseline or progressive frame of height 3, width 5.
    const std::vector<uint8_t> frame = {0x00, 0x0B, 0x08, 0x00, 0x03, 0x00, 0x05, 0x01, 0x01, 0x11, 0x00};
    // sof is the marker byte that ends the fill bytes: 0xC0 for a baseline frame, 0xC2 for a
    // progressive one. The table before it is marked 0xC4, so taking every marker from 0xC0 up as
    // a frame would read the size from the wrong place.
    auto jpegWith = [&frame](uint8_t sof) {
        std::vector<uint8_t> b = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 0x4A, 0x46,
                                  0xFF, 0xC4, 0x00, 0x03, 0x00, 0xFF, 0xFF, sof};
        b.insert(b.end(), frame.begin(), frame.end());
        return b;
    };
    const std::vector<uint8_t> baseline = jpegWith(0xC0);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool ok;
        int w, h;
    };
    // The cuts fall inside the size itself: 20 bytes of PNG hold the width but not the height, and
    // the JPEG less its last 6 bytes keeps the height but not the width.
    const Case cases[] = {
        {"png", png, true, 7, 5},
        {"jpeg written by SDL_image", jpegOf(9, 4, {9, 9, 9, 255}), true, 9, 4},
        {"baseline frame after other segments", baseline, true, 5, 3},
        {"progressive frame", jpegWith(0xC2), true, 5, 3},
        {"png cut inside its header", std::vector<uint8_t>(png.begin(), png.begin() + 20), false, 0, 0},
        {"png of width 0", zeroWide, false, 0, 0},
        {"png of an absurd width", huge, false, 0, 0},
        {"jpeg whose scan comes before any frame",
         {0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x02, 0x00, 0x00},
         false,
         0,
         0},
        {"jpeg cut inside its frame header", std::vector<uint8_t>(baseline.begin(), baseline.end() - 6),
         false, 0, 0},
        {"jpeg with a segment length under 2", {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x01, 0x00, 0x00}, false, 0, 0},
        {"neither",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24},
         false,
         0,
         0},
        {"nothing", {}, false, 0, 0},
    };
    for (const Case& c : cases) {
        PictureSize size;
        EXPECT_EQ(ReadPictureSize(c.bytes, size), c.ok) << c.name;
        // For refused input only the return value is checked, not what size holds.
        if (!c.ok) continue;
        EXPECT_EQ(size.width, c.w) << c.name;
        EXPECT_EQ(size.height, c.h) << c.name;
    }
}

class DecodeOnDemand : public fwtest::PictureFolderTest {};

TEST_F(DecodeOnDemand, APictureHasItsSizeAtLoadAndItsPixelsWhenRead) {
    ASSERT_TRUE(cache()->decodesOnDemand());
    // Gives every pixel of the 6 × 4 picture its own colour, such as {60, 50, 99, 253} at (2, 1),
    // so swapped axes or shifted rows cannot pass. The varying alpha shows that colours come back
    // unchanged by it.
    auto colour = [](int x, int y) {
        return Color4B{static_cast<uint8_t>(x * 30), static_cast<uint8_t>(y * 50), 99,
                       static_cast<uint8_t>(255 - x)};
    };
    write("pics/file.png", fwtest::makePng(6, 4, colour));
    Texture* file = cache()->addImage("pics/file.png");
    Texture* jpeg = cache()->addImage(jpegOf(12, 10, {0, 0, 200, 255}), "mem/jpeg");
    for (Texture* t : {file, jpeg}) {
        ASSERT_NE(t, nullptr);
        EXPECT_FALSE(t->isDecoded());
    }
    EXPECT_EQ(file->getContentSize(), Size(6, 4));
    EXPECT_EQ(jpeg->getContentSize(), Size(12, 10));
    // A sprite takes its size without decoding anything.
    EXPECT_EQ(Sprite::createWithTexture(file)->getContentSize(), Size(6, 4));
    // Checked before the first pixelAt, which is what triggers the decode.
    EXPECT_FALSE(file->isDecoded());

    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) EXPECT_EQ(file->pixelAt(x, y), colour(x, y)) << x << "," << y;
    EXPECT_TRUE(file->isDecoded());
    // JPEG is lossy, so the blue is only near 200.
    EXPECT_NEAR(jpeg->pixelAt(6, 5).b, 200, 6);
    EXPECT_TRUE(jpeg->isDecoded());
    // Loaded again, it is the same texture with its pixels.
    EXPECT_EQ(cache()->addImage("pics/file.png"), file);
}

TEST_F(DecodeOnDemand, ACaptureDecodesWhatItDrawsAndNothingElse) {
    write("pics/drawn.png", fwtest::solidPng(40, 40, {250, 120, 10, 255}));
    write("pics/hidden.png", fwtest::solidPng(40, 40, {10, 250, 10, 255}));
    write("pics/unused.png", fwtest::solidPng(40, 40, {10, 10, 250, 255}));
    Sprite* drawn = Sprite::createWithTexture(cache()->addImage("pics/drawn.png"));
    drawn->setPosition(300, 300);
    scene()->addChild(drawn);
    Sprite* hidden = Sprite::createWithTexture(cache()->addImage("pics/hidden.png"));
    hidden->setPosition(600, 600);
    hidden->setVisible(false);
    scene()->addChild(hidden);
    Texture* unused = cache()->addImage("pics/unused.png");
    // Stepping frames updates the scene without drawing it, so even the visible sprite's picture
    // stays encoded.
    frames(3);
    EXPECT_FALSE(drawn->getTexture()->isDecoded());

    runner().capture();
    EXPECT_TRUE(drawn->getTexture()->isDecoded());
    // The hidden sprite is in the scene but is not drawn, so its picture is left alone, as is the
    // one no sprite uses.
    EXPECT_FALSE(hidden->getTexture()->isDecoded());
    EXPECT_FALSE(unused->isDecoded());
    EXPECT_EQ(runner().readDesignPixel(300, 300), (Color4B{250, 120, 10, 255}));
    // Black is the empty background: nothing was drawn where the hidden sprite stands.
    EXPECT_EQ(runner().readDesignPixel(600, 600), (Color4B{0, 0, 0, 255}));
}

TEST_F(DecodeOnDemand, ABrokenBodyIsNamedOnceWhenReadAndShowsNothingAtItsSize) {
    // The loop below starts at 41, the first byte of picture data: 8 bytes of signature, 25 of
    // header chunk, then 8 of the data chunk's length and type. It stops 12 bytes from the end to
    // keep the closing chunk.
    std::vector<uint8_t> png = fwtest::solidPng(30, 20, {200, 200, 200, 255});
    // The header and every chunk's length stay whole (a cut-off file is refused at load); the picture
    // data itself is damaged.
    for (size_t i = 41; i + 12 < png.size(); ++i) png[i] = static_cast<uint8_t>(png[i] ^ 0x5a);
    write("pics/cut.png", png);
    write("pics/junk.png", {0x89, 'P', 'N', 'G', 1, 2, 3, 4, 5});
    // Capturing starts before the first load, because the junk file is reported there and the cut
    // one only when it is drawn.
    testing::internal::CaptureStderr();
    Texture* cut = cache()->addImage("pics/cut.png");
    // A header that declares no size fails at load, as before.
    EXPECT_EQ(cache()->addImage("pics/junk.png"), nullptr);
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->getContentSize(), Size(30, 20));
    Sprite* s = Sprite::createWithTexture(cut);
    s->setPosition(200, 200);
    scene()->addChild(s);
    runner().capture();
    // The second capture, and the reads after it, would repeat the message if the failed decode
    // were tried or reported again.
    runner().capture();
    EXPECT_EQ(cut->pixelAt(5, 5), (Color4B{0, 0, 0, 0}));
    // A failed decode still leaves a surface of the declared size, with transparent pixels, so
    // callers need no special case.
    ASSERT_NE(cut->surface(), nullptr);
    EXPECT_EQ(cut->surface()->w, 30);
    std::string err = testing::internal::GetCapturedStderr();
    // One message for each of the two files.
    EXPECT_EQ(namedPictures(err), 2) << err;
    EXPECT_NE(err.find(root_ + "pics/cut.png cannot be decoded"), std::string::npos) << err;
    EXPECT_NE(err.find(root_ + "pics/junk.png cannot be decoded"), std::string::npos) << err;
    EXPECT_EQ(runner().readDesignPixel(200, 200), (Color4B{0, 0, 0, 255}));
}

TEST_F(DecodeOnDemand, NoDecodeAheadIsStartedAndTheWindowsModeDecodesAtLoad) {
    write("pics/next.png", fwtest::solidPng(4, 4, {5, 6, 7, 255}));
    cache()->prefetch({"pics/next.png"});
    // While pictures decode on demand, prefetch queues nothing, and the load below still gives an
    // undecoded texture.
    EXPECT_EQ(cache()->pendingPrefetches(), 0u);
    EXPECT_FALSE(cache()->hasPrefetchWork());
    Texture* t = cache()->addImage("pics/next.png");
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->isDecoded());

    // Affects loads from here on: t was loaded before the switch and is first decoded by the
    // comparison at the end, which must give the same pixel either way.
    cache()->setDecodeOnDemand(false);
    Texture* eager = cache()->addImage(fwtest::solidPng(4, 4, {5, 6, 7, 255}), "mem/eager");
    ASSERT_NE(eager, nullptr);
    EXPECT_TRUE(eager->isDecoded());
    EXPECT_EQ(eager->pixelAt(1, 1), t->pixelAt(1, 1));
}

}  // namespace
