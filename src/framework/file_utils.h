#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fw {

// Asset lookup over search paths, whole-file reads and the writable directory.
class FileUtils {
  public:
    static FileUtils* getInstance();

    // Relative names are looked up under each search path in turn; search paths that are themselves
    // relative are taken under the asset root.
    void setAssetRoot(const std::string& dir);
    const std::string& getAssetRoot() const { return root_; }
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // The full path of an existing file, or empty when it is not found.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }
    // The whole file; empty when missing or unreadable.
    std::vector<uint8_t> getDataFromFile(const std::string& name) const;
    std::string getStringFromFile(const std::string& name) const;

    // The directory where the game may write (ends with '/'); empty when none was set.
    std::string getWritablePath() const { return writable_; }
    void setWritablePath(const std::string& dir);

  private:
    FileUtils() = default;
    std::string root_;
    std::vector<std::string> searchPaths_;
    std::string writable_;
};

}  // namespace fw
