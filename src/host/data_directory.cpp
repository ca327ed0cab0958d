#include "host/data_directory.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "profile/user_data_dir.h"

namespace {

// Writes and removes a small file: a directory can exist and still refuse
// files (permissions, a read-only disk), which would otherwise surface only
// at the first save, as a silently lost profile.
std::string ProbeWritable(const std::string& dir) {
    const std::string probe = dir + ".petalfold-write-test-" + std::to_string(::getpid());
    std::FILE* f = std::fopen(probe.c_str(), "wb");
    if (!f) return std::strerror(errno);
    const bool written = std::fputs("ok", f) >= 0;
    const bool closed = std::fclose(f) == 0;
    std::remove(probe.c_str());
    if (!written || !closed) return "writing a file failed";
    return {};
}

// Every call takes an error code: whatever the player names (a name too long
// for the file system, a folder under one they may not enter, a loop of
// links) is refused with a reason, never thrown at the game.
std::string MakeDirectory(const std::string& dir) {
    std::error_code made;
    std::filesystem::create_directories(dir, made);
    std::error_code looked;
    const bool isDirectory = std::filesystem::is_directory(dir, looked);
    if (isDirectory) return {};
    if (made) return "cannot make the data directory " + dir + ": " + made.message();
    if (looked) return "cannot use the data directory " + dir + ": " + looked.message();
    return "the data directory " + dir + " is not a directory";
}

}  // namespace

DataDirectory ResolveDataDirectory(const std::string& given) {
    DataDirectory out;
    std::string dir = given;
    if (dir.empty()) {
        dir = PerUserDataDirectory();
        if (dir.empty()) {
            out.error =
                "no per-user data directory: HOME (or XDG_DATA_HOME) is not set to an absolute path; give "
                "one "
                "with --data-dir DIR";
            return out;
        }
    }
    if (std::string why = MakeDirectory(dir); !why.empty()) {
        out.error = why;
        return out;
    }
    if (dir.back() != '/') dir += '/';
    if (std::string why = ProbeWritable(dir); !why.empty()) {
        out.error = "cannot write in the data directory " + dir + ": " + why;
        return out;
    }
    out.path = dir;
    return out;
}
