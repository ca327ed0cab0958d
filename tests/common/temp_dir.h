#pragma once
// A folder of its own for one test, made fresh under the system's temporary
// directory and removed with everything in it when the test is done, so that
// parallel runs (two builds, two checkouts) never share a file.

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace testdir {

class ScopedTempDir {
  public:
    explicit ScopedTempDir(const std::string& prefix) {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScopedTempDir() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    ScopedTempDir(const ScopedTempDir&) = delete;
    ScopedTempDir& operator=(const ScopedTempDir&) = delete;

    // Empty when no folder could be made.
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace testdir
