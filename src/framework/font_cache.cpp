/*
 * Opens fonts on demand and picks a font file from the system directories by a loosely matched
 * name. Open fonts sit in one map keyed by path and size, which owns them; the list of system
 * files is a separate one, built at the first search and kept unchanged.
 */
#include "framework/font_cache.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <memory>
#include <system_error>
#include <vector>

namespace fw {

namespace fs = std::filesystem;

namespace {

struct FontCloser {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

std::map<std::pair<std::string, int>, std::unique_ptr<TTF_Font, FontCloser>>& fonts() {
    static auto* m = new std::map<std::pair<std::string, int>, std::unique_ptr<TTF_Font, FontCloser>>();
    return *m;
}

// "Noto Sans-Bold" becomes "notosansbold"; an extension loses its dot too, so ".TTF" compares as
// "ttf".
std::string squash(const std::string& s) {
    std::string out;
    for (char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c)) out += static_cast<char>(std::tolower(c));
    }
    return out;
}

const std::vector<fs::path>& systemFontFiles() {
    static auto* files = [] {
        auto* v = new std::vector<fs::path>();
        std::error_code ec;
        for (const char* root : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
            fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
            for (; !ec && it != end; it.increment(ec)) {
                std::string ext = squash(it->path().extension().string());
                if ((ext == "ttf" || ext == "otf" || ext == "ttc") && it->is_regular_file(ec))
                    v->push_back(it->path());
            }
        }
        // Directory order is unspecified; sorting makes the first match the same on each run.
        std::sort(v->begin(), v->end());
        return v;
    }();
    return *files;
}

}  // namespace

TTF_Font* FontCache::get(const std::string& fullPath, int pointSize) {
    if (fullPath.empty() || pointSize <= 0) return nullptr;
    if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
    auto key = std::make_pair(fullPath, pointSize);
    auto& m = fonts();
    // The map keeps ownership: callers must not close the font, and clear() leaves their pointers
    // dangling.
    if (auto it = m.find(key); it != m.end()) return it->second.get();
    TTF_Font* f = TTF_OpenFont(fullPath.c_str(), pointSize);
    if (!f) return nullptr;
    m.emplace(key, f);
    return f;
}

std::string FontCache::findSystemFont(const std::string& name) {
    const auto& files = systemFontFiles();
    std::string want = squash(name);
    // An empty string is found in every stem, so a name without letters or digits must skip both
    // passes.
    if (!want.empty()) {
        // Exact names go first: "Arial Bold.ttf" sorts before "Arial.ttf" and would win a
        // substring search for "arial".
        for (const auto& p : files)
            if (squash(p.stem().string()) == want) return p.string();
        for (const auto& p : files)
            if (squash(p.stem().string()).find(want) != std::string::npos) return p.string();
    }
    for (const auto& p : files)
        if (squash(p.stem().string()).find("nanum") != std::string::npos) return p.string();
    return files.empty() ? std::string() : files.front().string();
}

void FontCache::clear() {
    fonts().clear();
}

}  // namespace fw
