/*
 * Turns asset names into paths of existing files and reads those files whole, through one
 * process-wide object. The directory setters store each non-empty directory with a trailing slash,
 * so lookup can join strings without checking. Both read functions resolve the name through
 * fullPathForFilename, and a failure at any stage comes back as an empty result, which looks the
 * same as an empty file.
 */
#include "framework/file_utils.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

namespace fw {

namespace fs = std::filesystem;

namespace {

bool isRegularFile(const std::string& p) {
    std::error_code ec;
    return !p.empty() && fs::is_regular_file(p, ec);
}

std::string withSlash(std::string d) {
    if (!d.empty() && d.back() != '/') d += '/';
    return d;
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

FileUtils* FileUtils::getInstance() {
    static auto* instance = new FileUtils();
    return instance;
}

void FileUtils::setAssetRoot(const std::string& dir) {
    root_ = withSlash(dir);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_.clear();
    for (const auto& p : paths) searchPaths_.push_back(withSlash(p));
}

void FileUtils::setWritablePath(const std::string& dir) {
    writable_ = withSlash(dir);
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return {};
    if (name.front() == '/') return isRegularFile(name) ? name : std::string();
    for (const std::string& sp : searchPaths_) {
        // With root "/a/" and name "x.png", search path "img/" gives "/a/img/x.png", while the
        // absolute "/b/" gives "/b/x.png".
        std::string base = (!sp.empty() && sp.front() == '/') ? sp : root_ + sp;
        std::string candidate = base + name;
        if (isRegularFile(candidate)) return candidate;
    }
    if (std::string candidate = root_ + name; isRegularFile(candidate)) return candidate;
    return {};
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& name) const {
    std::string full = fullPathForFilename(name);
    if (full.empty()) return {};
    std::unique_ptr<std::FILE, FileCloser> f(std::fopen(full.c_str(), "rb"));
    if (!f) return {};
    std::vector<uint8_t> data;
    uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f.get())) > 0) data.insert(data.end(), buf, buf + n);
    // fread returns 0 both at the end and on an error, so a read that broke off midway is caught
    // here and its partial data dropped.
    if (std::ferror(f.get())) return {};
    return data;
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    std::vector<uint8_t> d = getDataFromFile(name);
    return {d.begin(), d.end()};
}

}  // namespace fw
