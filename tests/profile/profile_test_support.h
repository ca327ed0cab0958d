#pragma once
// Shared fixtures of the profile tests: a private AppManager per test, a
// temporary writable directory, a pinned clock and file helpers.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "profile/app_manager.h"
#include "profile/vexo_util.h"
#include "profile/wall_clock.h"

// Tests build their own AppManager instead of sharing the process-wide one,
// so no state leaks from one test into the next.
struct AppManagerTestPeer {
    static std::unique_ptr<AppManager> Make() { return std::unique_ptr<AppManager>(new AppManager()); }
};

namespace profile_test {

// A fresh directory set as the writable path for the lifetime of the object.
class TempWritableDir {
  public:
    TempWritableDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pf_profile_XXXXXX").string();
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        const char* made = mkdtemp(buf.data());
        // Without a directory of its own the test must not fall back on a
        // shared one: the destructor removes whatever path_ names.
        if (made == nullptr) {
            ADD_FAILURE() << "no temporary directory could be made";
        } else {
            path_ = std::filesystem::path(made);
        }
        VexoUtil::SetWritablePath(path_.string());
    }
    ~TempWritableDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
        VexoUtil::SetWritablePath("");
    }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path file(const std::string& name) const { return path_ / name; }

    // The names in the directory, sorted.
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(path_))
            out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }

  private:
    std::filesystem::path path_;
};

inline std::vector<unsigned char> ReadBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& p, const std::vector<unsigned char>& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<unsigned char> RecordBytes(const S_SAVE_DATA& r) {
    const auto* p = reinterpret_cast<const unsigned char*>(&r);
    return std::vector<unsigned char>(p, p + sizeof(S_SAVE_DATA));
}

inline std::int64_t At(int y, int mo, int d, int h = 12, int mi = 0, int s = 0) {
    return WallClock::FromLocal(y, mo, d, h, mi, s);
}

inline constexpr const char* kSaveName = "uCPetalfold.100";

// A test with its own AppManager and writable directory.
class ProfileTest : public ::testing::Test {
  protected:
    void TearDown() override { WallClock::Unpin(); }
    AppManager& app() { return *app_; }
    std::unique_ptr<AppManager> app_ = AppManagerTestPeer::Make();
    TempWritableDir dir_;
};

}  // namespace profile_test
