// The desktop game's command line over arbitrary arguments: every command
// line is either refused with a reason or read into options the window can
// take.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/host_options.h"

namespace {

[[noreturn]] void Finding(const char* what, const std::vector<std::string>& args) {
    std::fprintf(stderr, "command line: %s:", what);
    for (const std::string& a : args) std::fprintf(stderr, " [%s]", a.c_str());
    std::fprintf(stderr, "\n");
    std::abort();
}

// Arguments split at zero bytes; a few bytes name real options, so that
// short inputs reach their values.
std::vector<std::string> Arguments(const std::uint8_t* data, std::size_t size) {
    static const char* const kWords[] = {"--window", "--data-dir", "--fullscreen", "--instant-ads", "--help",
                                         "-h",       "--",         "--window=",    "--data-dir=",   "x"};
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        const auto c = static_cast<char>(data[i]);
        if (c == '\0') {
            args.emplace_back();
        } else if (data[i] >= 0xF6) {
            args.back() += kWords[data[i] - 0xF6];
        } else {
            args.back() += c;
        }
    }
    return args;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> args = Arguments(data, size);
    const ParsedOptions parsed = ParseHostOptions(args);
    if (!parsed.error.empty()) {
        if (parsed.error.find('\n') != std::string::npos) Finding("a refusal of more than one line", args);
        return 0;
    }
    const HostOptions& o = parsed.options;
    if (o.help) return 0;
    if (o.width <= 0 || o.height <= 0) Finding("a window without area", args);
    if (o.width > 100000 || o.height > 100000) Finding("a window no display has", args);
    if (HostUsage("petalfold").empty()) Finding("no usage text", args);
    return 0;
}
