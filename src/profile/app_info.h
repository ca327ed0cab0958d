#pragma once
// What the host tells the core about the application at launch.

#include <cstdint>
#include <string>

struct S_APP_INFO {
    // Six texts from the host; the third holds the application's version
    // number in decimal digits, the only one the core reads.
    std::string strings[6];
    // Two values from the host, and a third that every hand-over clears.
    std::int32_t values[3] = {0, 0, 0};
};
