/*
 * Tests the folder from the simplest condition to the last and returns a message for the first
 * that fails.
 */
#include "framework/asset_root_check.h"

#include <filesystem>
#include <system_error>

namespace fw {

std::string AssetRootProblem(const std::string& dir) {
    namespace fs = std::filesystem;
    if (dir.empty()) return "no asset folder was given";
    // With an error code, these calls report failure here instead of throwing.
    std::error_code ec;
    fs::file_status st = fs::status(dir, ec);
    if (ec || !fs::exists(st)) return "the asset folder " + dir + " does not exist";
    if (!fs::is_directory(st)) return "the asset folder " + dir + " is not a directory";
    fs::directory_iterator it(dir, ec);
    if (ec) return "the asset folder " + dir + " cannot be read: " + ec.message();
    // A fresh iterator equal to the end one has no entries.
    if (it == fs::directory_iterator()) return "the asset folder " + dir + " is empty";
    return {};
}

}  // namespace fw
