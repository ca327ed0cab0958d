#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "draw/draw.h"
#include "draw/scramble.h"
#include "framework/director.h"
#include "framework/file_utils.h"
#include "framework/texture_cache.h"

const char* const CDraw::kLanguageCodes[CDraw::kLanguageCount] = {"en", "ko", "zh", "tw"};

namespace {

// Buffers of the joined names; longer names are cut and the cut name is looked up.
constexpr std::size_t kPathBufferSize = 256;
constexpr std::size_t kLanguageBufferSize = 64;

const char* orEmpty(const char* s) {
    return s ? s : "";
}

fw::TextureCache* cache() {
    return fw::Director::getInstance()->getTextureCache();
}

}  // namespace

fw::Texture* CDraw::GetTexture(const char* path) {
    if (!path) return nullptr;
    return cache()->addImage(path);
}

fw::Texture* CDraw::GetTexture(const char* dir, const char* name) {
    char path[kPathBufferSize];
    std::snprintf(path, sizeof path, "%s%s", orEmpty(dir), orEmpty(name));
    const char* n = orEmpty(name);
    if (std::strstr(n, ".pdt") || std::strstr(n, ".jdt")) return addImage(path);
    return cache()->addImage(path);
}

fw::Texture* CDraw::addImage(const char* path) {
    if (!path) return nullptr;
    fw::FileUtils* files = fw::FileUtils::getInstance();
    std::string full = files->fullPathForFilename(path);
    if (full.empty()) return nullptr;
    // A scrambled file is read and decoded at most once per process.
    if (fw::Texture* cached = cache()->getTextureForKey(full)) return cached;
    std::vector<std::uint8_t> data = files->getDataFromFile(full);
    if (data.empty()) return nullptr;
    // Too short to hold both blocks: not one of our files.
    if (!pdt::SwapScrambleBlocks(data)) return nullptr;
    return cache()->addImage(std::span<const std::uint8_t>(data), full);
}

fw::Texture* CDraw::GetTextureByLanguage(const char* subPath, const char* file, int lang) {
    // Only the language codes of the table exist; a number past it has no directory.
    if (lang >= kLanguageCount) return nullptr;
    char dir[kLanguageBufferSize];
    if (lang < 1) {
        std::snprintf(dir, sizeof dir, "qvImage%s", orEmpty(subPath));
    } else {
        std::snprintf(dir, sizeof dir, "qvImage_%s%s", kLanguageCodes[lang], orEmpty(subPath));
    }
    return GetTexture(dir, file);
}

fw::Texture* CDraw::GetTextureByLanguage(const char* dir, const char* base, const char* ext, int lang) {
    if (lang < 0 || lang >= kLanguageCount) return nullptr;
    char fileName[kLanguageBufferSize];
    std::snprintf(fileName, sizeof fileName, "%s_%s.%s", orEmpty(base), kLanguageCodes[lang], orEmpty(ext));
    return GetTexture(dir, fileName);
}
