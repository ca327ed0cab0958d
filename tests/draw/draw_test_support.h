/*
 * Runs tests against an asset root of their own, which starts without files, and makes the
 * pictures to put there. A test writes files by their relative names, then loads them through
 * draw() or cache(). Since colourAt gives the colour of a pixel from its place and the seed, a
 * loaded picture can be checked without a stored one.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "draw/draw.h"
#include "draw/scramble.h"
#include "framework/test_support.h"

namespace drawtest {

// A launched headless scene whose assets come from a fresh directory the test fills.
class AssetDirTest : public fwtest::HeadlessTest {
  protected:
    void SetUp() override {
        fwtest::HeadlessTest::SetUp();
        // The closing slash is needed, because write() appends the relative name directly.
        root_ = runner().writableDir() + "/assets/";
        std::filesystem::create_directories(root_);
        fw::FileUtils::getInstance()->setAssetRoot(root_);
    }

    void write(const std::string& rel, const std::vector<std::uint8_t>& bytes) {
        std::filesystem::path p = root_ + rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // A picture whose pixels all differ, so a wrong swap or a wrong file shows.
    static std::vector<std::uint8_t> noisyPng(int w, int h, std::uint8_t seed) {
        return fwtest::makePng(w, h, [seed](int x, int y) { return colourAt(x, y, seed); });
    }
    static fw::Color4B colourAt(int x, int y, std::uint8_t seed) {
        // The products below are unsigned, so they wrap without undefined behaviour.
        auto v = static_cast<unsigned>(x * 73 + y * 151 + seed * 31);
        return {static_cast<std::uint8_t>(v * 2654435761u >> 24), static_cast<std::uint8_t>(v * 40503u >> 8),
                static_cast<std::uint8_t>(x * 9 + seed), 255};
    }
    static std::vector<std::uint8_t> scrambled(std::vector<std::uint8_t> bytes) {
        // Works on its own copy, so the caller's unscrambled bytes stay available for comparison.
        EXPECT_TRUE(pdt::SwapScrambleBlocks(bytes)) << "test picture too small to scramble";
        return bytes;
    }

    fw::TextureCache* cache() { return fw::Director::getInstance()->getTextureCache(); }
    CDraw* draw() { return CDraw::GetInstance(); }

    std::string root_;
};

}  // namespace drawtest
