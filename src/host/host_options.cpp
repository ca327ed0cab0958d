/*
 * Turns the argument list into a HostOptions in one pass from left to right, and holds the text of
 * --help. Parsing stops at the first argument it cannot accept: the reason goes into error while
 * the options read until then stay in the result, so a caller has to look at error before using
 * them. A repeated option overwrites the earlier one. --help only sets a flag, so a mistake after
 * it is still reported.
 */
#include "host/host_options.h"

#include <charconv>
#include <cstdio>

namespace {

// Window sizes outside this range are refused rather than handed to SDL,
// which would open an unusable window or none at all.
constexpr int kMinSide = 100;
constexpr int kMaxSide = 16384;

// from_chars accepts no leading blank or plus sign and reports overflow and empty text through ec.
// Comparing ptr with end refuses trailing text: "540px" stops at the p. out is written only on
// success.
bool ParseSide(const std::string& text, int& out) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || value < kMinSide || value > kMaxSide) return false;
    out = value;
    return true;
}

// For "540x960" the x is at index 3, which leaves "540" and "960". A missing side becomes an empty
// string and a second x stays in the height text; ParseSide refuses both. The sides go through w
// and h first, so a refused size changes neither width nor height.
bool ParseSize(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    int w = 0, h = 0;
    if (!ParseSide(text.substr(0, x), w) || !ParseSide(text.substr(x + 1), h)) return false;
    width = w;
    height = h;
    return true;
}

// The argument as it can be shown in the one line of a refusal: control
// characters (a line break above all) written as \xNN.
std::string Printable(const std::string& arg) {
    std::string out;
    for (const char c : arg) {
        // char may be signed: without the cast the bytes of UTF-8 text, such as a Korean argument,
        // would be negative, count as below 0x20 and be escaped.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned>(byte));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

ParsedOptions ParseHostOptions(const std::vector<std::string>& args) {
    ParsedOptions parsed;
    HostOptions& o = parsed.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Both "--name value" and "--name=value".
        std::string name = arg;
        std::string value;
        bool hasValue = false;
        // Only the first = splits, so a value may contain more of them: "--data-dir=/a=b" gives
        // "/a=b".
        if (const std::size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
            hasValue = true;
        }
        // Advances i past a separate value, so that the loop does not read it as an option. The
        // next argument is taken as it stands, even if it begins with dashes.
        auto takeValue = [&]() -> bool {
            if (hasValue) return true;
            if (i + 1 >= args.size()) return false;
            value = args[++i];
            return true;
        };
        if (name == "--help" || name == "-h") {
            o.help = true;
        } else if (name == "--fullscreen") {
            o.fullScreen = true;
        } else if (name == "--instant-ads") {
            o.instantAds = true;
        } else if (name == "--data-dir") {
            if (!takeValue() || value.empty()) {
                parsed.error = "--data-dir needs a directory";
                return parsed;
            }
            o.dataDir = value;
        } else if (name == "--window") {
            if (!takeValue() || !ParseSize(value, o.width, o.height)) {
                parsed.error = "--window needs a size such as 540x960 (each side " +
                               std::to_string(kMinSide) + " to " + std::to_string(kMaxSide) + ")";
                return parsed;
            }
        } else {
            parsed.error = "unknown option: " + Printable(arg);
            return parsed;
        }
        // Unknown names have already returned above, so only the plain switches need the test:
        // "--fullscreen=no" is refused here.
        if (hasValue &&
            (name == "--help" || name == "-h" || name == "--fullscreen" || name == "--instant-ads")) {
            parsed.error = name + " takes no value";
            return parsed;
        }
    }
    return parsed;
}

// The default size, the side format and the exit codes are written out by hand, so a change to
// HostOptions, kExitUsage or kExitDataDir has to be repeated in this text.
std::string HostUsage(const std::string& program) {
    return "Usage: " + program +
           " [options]\n"
           "Petalfold Matgo: two-player Go-Stop against the computer.\n"
           "\n"
           "Options:\n"
           "  --data-dir DIR   keep the profile, leaderboards and achievements in DIR\n"
           "                   (default: the per-user data directory,\n"
           "                   ~/.local/share/Petalfold/Matgo/)\n"
           "  --window WxH     window size in pixels (default 540x960)\n"
           "  --fullscreen     fill the screen\n"
           "  --instant-ads    answer every advertisement at once, without showing it\n"
           "  -h, --help       show this text and exit\n"
           "\n"
           "Mouse clicks are taps; Escape or Backspace is the back key.\n"
           "Exit status: 0 normal end, 2 no display or window, 3 the game did not start,\n"
           "5 the asset folder is missing or unusable, 64 command line not understood,\n"
           "73 no usable data directory.\n";
}
