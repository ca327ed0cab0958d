#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>

#include "framework/ref.h"
#include "framework/texture.h"

namespace fw {

// Decoded textures by key. Files are keyed by their resolved full path; textures from memory by the
// key the caller gives. Nothing is cached when loading fails.
class TextureCache {
  public:
    // Loads (or returns the cached) texture of an image file found through the search paths.
    Texture* addImage(const std::string& path);
    // Decodes bytes and caches the result under `key`; returns the cached texture if the key exists.
    Texture* addImage(std::span<const uint8_t> bytes, const std::string& key);
    // The texture cached under the key, or under the key's resolved full path; null if none.
    Texture* getTextureForKey(const std::string& key) const;
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    size_t size() const { return textures_.size(); }

  private:
    std::map<std::string, RefPtr<Texture>> textures_;
};

}  // namespace fw
