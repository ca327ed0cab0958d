#pragma once
// Where the desktop game keeps its files: the directory given on the command
// line, or the per-user data directory. The game never falls back to the
// current directory, where a profile would be lost from sight.

#include <string>

struct DataDirectory {
    std::string path;   // with a trailing "/"; empty on failure
    std::string error;  // what went wrong, for the player; empty on success
};

// Makes the directory when missing and proves that a file can be written in
// it. `given` empty: the per-user data directory (profile/user_data_dir.h),
// which needs HOME or XDG_DATA_HOME as an absolute path.
DataDirectory ResolveDataDirectory(const std::string& given);
