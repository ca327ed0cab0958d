#pragma once
// A screenshot compared with the reference picture kept in tests/reference/:
// where a picture is the point of a test, the test checks the picture. A
// pixel differs when one of its channels is off by more than a tolerance;
// the screenshot matches when few enough pixels differ, so a changed
// resampling or font hinting passes and a missing, moved or mis-coloured
// element fails. PF_UPDATE_REFERENCES=1 writes the screenshot as the new
// reference (look at it first).

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace reference {

inline constexpr int kChannelTolerance = 48;
inline constexpr double kMaxDifferingShare = 0.02;

inline std::string Path(const std::string& name) {
    return std::string(PF_SOURCE_DIR) + "/tests/reference/" + name + ".png";
}

inline ::testing::AssertionResult MatchesReference(const std::string& shotPath, const std::string& name) {
    const std::string ref = Path(name);
    if (const char* update = std::getenv("PF_UPDATE_REFERENCES"); update && *update == '1') {
        std::error_code error;
        std::filesystem::copy_file(shotPath, ref, std::filesystem::copy_options::overwrite_existing, error);
        if (error) return ::testing::AssertionFailure() << "cannot write " << ref << ": " << error.message();
        return ::testing::AssertionSuccess();
    }
    using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
    auto load = [](const std::string& path) {
        Surface raw(IMG_Load(path.c_str()), &SDL_FreeSurface);
        if (!raw) return Surface(nullptr, &SDL_FreeSurface);
        return Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0), &SDL_FreeSurface);
    };
    Surface shot = load(shotPath), want = load(ref);
    if (!shot) return ::testing::AssertionFailure() << "cannot read the screenshot " << shotPath;
    if (!want)
        return ::testing::AssertionFailure()
               << "no reference " << ref << " (PF_UPDATE_REFERENCES=1 makes it)";
    if (shot->w != want->w || shot->h != want->h)
        return ::testing::AssertionFailure()
               << "size " << shot->w << "x" << shot->h << ", reference " << want->w << "x" << want->h;
    long differing = 0;
    for (int y = 0; y < shot->h; ++y) {
        const auto* a = static_cast<const unsigned char*>(shot->pixels) + y * shot->pitch;
        const auto* b = static_cast<const unsigned char*>(want->pixels) + y * want->pitch;
        for (int x = 0; x < shot->w; ++x) {
            for (int c = 0; c < 3; ++c) {
                if (std::abs(a[4 * x + c] - b[4 * x + c]) > kChannelTolerance) {
                    ++differing;
                    break;
                }
            }
        }
    }
    const double share = static_cast<double>(differing) / (static_cast<double>(shot->w) * shot->h);
    if (share > kMaxDifferingShare)
        return ::testing::AssertionFailure()
               << shotPath << " differs from " << ref << " in " << share * 100 << "% of its pixels";
    return ::testing::AssertionSuccess();
}

}  // namespace reference
