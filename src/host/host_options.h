#pragma once
// The desktop game's command line.

#include <string>
#include <vector>

struct HostOptions {
    std::string dataDir;  // empty: the per-user data directory
    int width = 540;      // window size in screen pixels
    int height = 960;
    bool fullScreen = false;
    // Every advertisement is answered at once, as if watched to its end.
    bool instantAds = false;
    bool help = false;
};

struct ParsedOptions {
    HostOptions options;
    // Empty when the command line was understood; otherwise what was wrong.
    std::string error;
};

// args excludes the program name.
ParsedOptions ParseHostOptions(const std::vector<std::string>& args);

// The text of --help.
std::string HostUsage(const std::string& program);

// Exit codes of the desktop game besides the window's own (see windowed_runner.h).
inline constexpr int kExitUsage = 64;    // the command line was not understood
inline constexpr int kExitDataDir = 73;  // no usable data directory
