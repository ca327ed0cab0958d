#pragma once
// What the kernel says of this process, for the window probes: its CPU time and the lines of
// /proc/self/status (VmRSS, VmHWM, ...).

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

// User and system CPU seconds of the whole process so far.
inline double ProcessCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// A "Name:" line of /proc/self/status in KiB, or -1 where there is none.
inline long ProcessStatusKiB(const char* field) {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1;
    const std::size_t n = std::strlen(field);
    char line[256];
    long kib = -1;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, field, n) == 0 && line[n] == ':') kib = std::strtol(line + n + 1, nullptr, 10);
    std::fclose(f);
    return kib;
}
