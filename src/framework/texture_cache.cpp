#include "framework/texture_cache.h"

#include "framework/file_utils.h"

namespace fw {

Texture* TextureCache::addImage(const std::string& path) {
    if (path.empty()) return nullptr;
    std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    if (full.empty()) return nullptr;
    if (auto it = textures_.find(full); it != textures_.end()) return it->second.get();
    std::vector<uint8_t> data = FileUtils::getInstance()->getDataFromFile(full);
    Texture* t = Texture::decode(data);
    if (!t) return nullptr;
    textures_.emplace(full, t);
    return t;
}

Texture* TextureCache::addImage(std::span<const uint8_t> bytes, const std::string& key) {
    if (key.empty()) return nullptr;
    if (auto it = textures_.find(key); it != textures_.end()) return it->second.get();
    Texture* t = Texture::decode(bytes);
    if (!t) return nullptr;
    textures_.emplace(key, t);
    return t;
}

Texture* TextureCache::getTextureForKey(const std::string& key) const {
    if (auto it = textures_.find(key); it != textures_.end()) return it->second.get();
    std::string full = FileUtils::getInstance()->fullPathForFilename(key);
    if (full.empty()) return nullptr;
    auto it = textures_.find(full);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTextureForKey(const std::string& key) {
    if (textures_.erase(key)) return;
    std::string full = FileUtils::getInstance()->fullPathForFilename(key);
    if (!full.empty()) textures_.erase(full);
}

void TextureCache::removeAllTextures() {
    textures_.clear();
}

}  // namespace fw
