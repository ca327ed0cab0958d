#include "profile/user_data_dir.h"

#include <cstdlib>

namespace {

// The variable's value when it is an absolute path, else empty.
std::string AbsoluteFrom(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] != '/') return {};
    std::string dir = value;
    if (dir.back() != '/') dir.push_back('/');
    return dir;
}

}  // namespace

std::string PerUserDataDirectory() {
    std::string base = AbsoluteFrom("XDG_DATA_HOME");
    if (base.empty()) {
        const std::string home = AbsoluteFrom("HOME");
        if (home.empty()) return {};
        base = home + ".local/share/";
    }
    return base + "Petalfold/Matgo/";
}
