#include "host/data_directory.h"

#include <SDL.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

bool IsSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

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

}  // namespace

DataDirectory ResolveDataDirectory(const std::string& given) {
    DataDirectory out;
    std::string dir = given;
    if (dir.empty()) {
        // SDL would build a path under "/" from an empty HOME.
        if (!IsSet("XDG_DATA_HOME") && !IsSet("HOME")) {
            out.error =
                "no per-user data directory: HOME (or XDG_DATA_HOME) is not set; give one with --data-dir "
                "DIR";
            return out;
        }
        char* pref = SDL_GetPrefPath("Petalfold", "Matgo");
        if (!pref) {
            out.error = std::string("cannot make the per-user data directory: ") + SDL_GetError() +
                        "; give one with --data-dir DIR";
            return out;
        }
        dir = pref;
        SDL_free(pref);
    } else {
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        if (ec && !std::filesystem::is_directory(dir)) {
            out.error = "cannot make the data directory " + dir + ": " + ec.message();
            return out;
        }
        if (!std::filesystem::is_directory(dir)) {
            out.error = "the data directory " + dir + " is not a directory";
            return out;
        }
    }
    if (dir.back() != '/') dir += '/';
    if (std::string why = ProbeWritable(dir); !why.empty()) {
        out.error = "cannot write in the data directory " + dir + ": " + why;
        return out;
    }
    out.path = dir;
    return out;
}
