#pragma once
// A headless run whose asset folder is an empty one of its own, for the picture tests: files are
// written into it by hand (whole, cut off or broken), and stderr is searched for the lines that name
// a picture.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "test_support.h"

namespace fwtest {

class PictureFolderTest : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        root_ = runner().writableDir() + "/assets/";
        std::filesystem::create_directories(root_ + "pics");
        fw::FileUtils::getInstance()->setAssetRoot(root_);
    }
    void write(const std::string& rel, const std::vector<uint8_t>& bytes) {
        std::ofstream(root_ + rel, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    fw::TextureCache* cache() { return fw::Director::getInstance()->getTextureCache(); }
    // How many lines of s name a picture.
    static int namedPictures(const std::string& s) {
        int n = 0;
        for (size_t at = s.find("petalfold: picture"); at != std::string::npos;
             at = s.find("petalfold: picture", at + 1))
            ++n;
        return n;
    }
    std::string root_;
};

}  // namespace fwtest
