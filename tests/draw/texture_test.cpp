#include <gtest/gtest.h>

#include <string>

#include "draw_test_support.h"

namespace {

using drawtest::AssetDirTest;

class TextureTest : public AssetDirTest {};

// Which loader GetTexture(dir, name) picks shows in what it can decode: a scrambled file
// opens only through the unscrambling loader, a plain file only through the ordinary one.
struct RouteCase {
    const char* name;
    bool fileIsScrambled;
    bool expectTexture;
};

TEST_F(TextureTest, NameDecidesTheLoader) {
    const RouteCase cases[] = {
        {"plain.png", false, true},      // ordinary image, ordinary loader
        {"plain.jpg", false, true},      // the suffix alone does not matter to the ordinary loader
        {"packed.pdt", true, true},      // scrambled, unscrambled on load
        {"packed.jdt", true, true},      //
        {"inner.pdt.png", true, true},   // the marker counts anywhere in the name
        {"inner.jdt_v2", true, true},    //
        {"wrong.png", true, false},      // scrambled data under a plain name is not unscrambled
        {"unpacked.pdt", false, false},  // a plain file under a scrambled name is swapped and breaks
        {"nopdt.png", false, true},      // "pdt" without the dot is an ordinary name
    };
    for (const RouteCase& c : cases) {
        auto png = noisyPng(24, 24, 7);
        write(std::string("qvImage/game/") + c.name, c.fileIsScrambled ? scrambled(png) : png);
        fw::Texture* t = draw()->GetTexture("qvImage/game/", c.name);
        EXPECT_EQ(t != nullptr, c.expectTexture) << c.name;
        if (t) {
            EXPECT_EQ(t->pixelAt(5, 9), colourAt(5, 9, 7)) << c.name;
        }
    }
}

TEST_F(TextureTest, SinglePathFormLoadsAndNullPathGivesNull) {
    write("qvImage/menu/a.png", noisyPng(8, 8, 1));
    fw::Texture* t = draw()->GetTexture("qvImage/menu/a.png");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(draw()->GetTexture("qvImage/menu/a.png"), t);
    EXPECT_EQ(draw()->GetTexture(nullptr), nullptr);
    EXPECT_EQ(draw()->GetTexture("qvImage/menu/missing.png"), nullptr);
    EXPECT_EQ(draw()->GetTexture("qvImage/menu/", "missing.pdt"), nullptr);
}

TEST_F(TextureTest, ScrambledFileDecodesToTheOriginalPixels) {
    auto png = noisyPng(40, 30, 3);
    ASSERT_GE(png.size(), 2 * pdt::kScrambleBlockLength);
    write("qvImage/effect/eff.pdt", scrambled(png));
    fw::Texture* t = draw()->addImage("qvImage/effect/eff.pdt");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getPixelsWide(), 40);
    EXPECT_EQ(t->getPixelsHigh(), 30);
    for (int y = 0; y < 30; y += 7)
        for (int x = 0; x < 40; x += 5) EXPECT_EQ(t->pixelAt(x, y), colourAt(x, y, 3)) << x << "," << y;
    // Cached under the full path, the key the loader resolves to.
    EXPECT_EQ(cache()->getTextureForKey(root_ + "qvImage/effect/eff.pdt"), t);
}

TEST_F(TextureTest, SecondLoadComesFromTheCacheWithoutReadingTheFile) {
    write("qvImage/game/card.pdt", scrambled(noisyPng(32, 32, 5)));
    fw::Texture* first = draw()->GetTexture("qvImage/game/", "card.pdt");
    ASSERT_NE(first, nullptr);
    // Were the file read again, garbage would not decode and another picture would differ.
    write("qvImage/game/card.pdt", std::vector<std::uint8_t>(600, 0xAB));
    EXPECT_EQ(draw()->GetTexture("qvImage/game/", "card.pdt"), first);
    write("qvImage/game/card.pdt", scrambled(noisyPng(32, 32, 99)));
    fw::Texture* again = draw()->addImage("qvImage/game/card.pdt");
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->pixelAt(2, 3), colourAt(2, 3, 5));
}

TEST_F(TextureTest, ShortEmptyOrUndecodableFilesGiveNullAndCacheNothing) {
    const size_t b = pdt::kScrambleBlockLength;
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty.pdt", {}},
        {"one.pdt", {0x89}},
        {"short.pdt", std::vector<std::uint8_t>(2 * b - 1, 0x11)},
        {"garbage.pdt", std::vector<std::uint8_t>(2 * b, 0x22)},
        {"bigger.jdt", std::vector<std::uint8_t>(5 * b + 3, 0x33)},
    };
    for (const Case& c : cases) {
        std::string rel = std::string("qvImage/game/") + c.name;
        write(rel, c.bytes);
        size_t before = cache()->size();
        EXPECT_EQ(draw()->addImage(rel.c_str()), nullptr) << c.name;
        EXPECT_EQ(cache()->size(), before) << c.name;
        EXPECT_EQ(cache()->getTextureForKey(root_ + rel), nullptr) << c.name;
    }
    // Nothing was remembered about the failure: a good file under the same name loads.
    write("qvImage/game/garbage.pdt", scrambled(noisyPng(32, 32, 4)));
    fw::Texture* t = draw()->addImage("qvImage/game/garbage.pdt");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->pixelAt(1, 1), colourAt(1, 1, 4));
}

TEST_F(TextureTest, ScrambledPngOfExactlyTwoBlocksStillLoads) {
    // The smallest file the swap accepts: pad a PNG's tail (decoders ignore trailing bytes).
    auto png = noisyPng(4, 4, 2);
    if (png.size() < 2 * pdt::kScrambleBlockLength) png.resize(2 * pdt::kScrambleBlockLength, 0);
    ASSERT_EQ(png.size(), 2 * pdt::kScrambleBlockLength);
    write("qvImage/game/tiny.pdt", scrambled(png));
    fw::Texture* t = draw()->addImage("qvImage/game/tiny.pdt");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->pixelAt(3, 3), colourAt(3, 3, 2));
}

TEST_F(TextureTest, JoinedPathIsCutAt255Characters) {
    // dir + name is 262 characters; only the first 255 are looked up.
    std::string dir = "cut/";
    std::string kept(251, 'a');
    std::string name = kept + "bcd.png";
    write(dir + kept, noisyPng(8, 8, 6));
    fw::Texture* t = draw()->GetTexture(dir.c_str(), name.c_str());
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->pixelAt(4, 4), colourAt(4, 4, 6));
    // 255 characters exactly are not cut.
    std::string exact(251, 'e');
    write(dir + exact, noisyPng(8, 8, 8));
    fw::Texture* e = draw()->GetTexture(dir.c_str(), exact.c_str());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->pixelAt(4, 4), colourAt(4, 4, 8));
}

TEST_F(TextureTest, LanguageDirectoryForm) {
    write("qvImage/menu/title.png", fwtest::solidPng(2, 2, {200, 0, 0, 255}));
    write("qvImage_ko/menu/title.png", fwtest::solidPng(2, 2, {0, 200, 0, 255}));
    write("qvImage_zh/menu/title.png", fwtest::solidPng(2, 2, {0, 0, 200, 255}));
    write("qvImage_tw/menu/title.png", fwtest::solidPng(2, 2, {9, 9, 9, 255}));
    struct Case {
        int lang;
        fw::Color4B colour;
    };
    const Case cases[] = {{-1, {200, 0, 0, 255}},
                          {0, {200, 0, 0, 255}},
                          {1, {0, 200, 0, 255}},
                          {2, {0, 0, 200, 255}},
                          {3, {9, 9, 9, 255}}};
    for (const Case& c : cases) {
        fw::Texture* t = draw()->GetTextureByLanguage("/menu/", "title.png", c.lang);
        ASSERT_NE(t, nullptr) << c.lang;
        EXPECT_EQ(t->pixelAt(0, 0), c.colour) << c.lang;
    }
    // No language code past the table: no directory to look in.
    EXPECT_EQ(draw()->GetTextureByLanguage("/menu/", "title.png", 4), nullptr);
}

TEST_F(TextureTest, LanguageFileNameForm) {
    write("qvImage/menu/btn_en.png", fwtest::solidPng(2, 2, {1, 2, 3, 255}));
    write("qvImage/menu/btn_ko.png", fwtest::solidPng(2, 2, {4, 5, 6, 255}));
    write("qvImage/menu/btn_tw.pdt", scrambled(noisyPng(32, 32, 11)));
    fw::Texture* en = draw()->GetTextureByLanguage("qvImage/menu/", "btn", "png", 0);
    ASSERT_NE(en, nullptr);
    EXPECT_EQ(en->pixelAt(1, 1), (fw::Color4B{1, 2, 3, 255}));
    fw::Texture* ko = draw()->GetTextureByLanguage("qvImage/menu/", "btn", "png", 1);
    ASSERT_NE(ko, nullptr);
    EXPECT_EQ(ko->pixelAt(1, 1), (fw::Color4B{4, 5, 6, 255}));
    // The built name goes through the same routing: ".pdt" is unscrambled.
    fw::Texture* tw = draw()->GetTextureByLanguage("qvImage/menu/", "btn", "pdt", 3);
    ASSERT_NE(tw, nullptr);
    EXPECT_EQ(tw->pixelAt(6, 6), colourAt(6, 6, 11));
    EXPECT_EQ(draw()->GetTextureByLanguage("qvImage/menu/", "btn", "png", 2), nullptr);
    EXPECT_EQ(draw()->GetTextureByLanguage("qvImage/menu/", "btn", "png", -1), nullptr);
    EXPECT_EQ(draw()->GetTextureByLanguage("qvImage/menu/", "btn", "png", 4), nullptr);
}

TEST_F(TextureTest, LanguageNamesAreCutAt63Characters) {
    // "qvImage_ko" + sub-path is 72 characters; the directory keeps 63 and loses its slash.
    std::string sub = "/" + std::string(60, 'd') + "/";
    std::string cutDir = "qvImage_ko/" + std::string(52, 'd');
    write(cutDir + "pic.png", fwtest::solidPng(2, 2, {7, 7, 70, 255}));
    fw::Texture* dirCut = draw()->GetTextureByLanguage(sub.c_str(), "pic.png", 1);
    ASSERT_NE(dirCut, nullptr);
    EXPECT_EQ(dirCut->pixelAt(0, 0), (fw::Color4B{7, 7, 70, 255}));

    // base + "_ko.png" is 77 characters; the file name keeps 63.
    std::string base(70, 'b');
    write("qvImage/menu/" + std::string(63, 'b'), fwtest::solidPng(2, 2, {70, 7, 7, 255}));
    fw::Texture* nameCut = draw()->GetTextureByLanguage("qvImage/menu/", base.c_str(), "png", 1);
    ASSERT_NE(nameCut, nullptr);
    EXPECT_EQ(nameCut->pixelAt(0, 0), (fw::Color4B{70, 7, 7, 255}));
}

TEST_F(TextureTest, GetInstanceIsOneInstance) {
    EXPECT_EQ(CDraw::GetInstance(), CDraw::GetInstance());
}

}  // namespace
