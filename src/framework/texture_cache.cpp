#include "framework/texture_cache.h"

#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string_view>
#include <system_error>

#include "framework/director.h"
#include "framework/file_utils.h"
#include "framework/render_context.h"

namespace fw {

namespace {

uint64_t currentFrame() {
    return Director::getInstance()->getFrameCount();
}

// Reads and decodes a file without touching anything of the framework but SDL, so it may run on
// another thread.
SurfacePtr decodeFile(const std::string& full) {
    SurfacePtr s(IMG_Load(full.c_str()));
    if (s && s->format->format != SDL_PIXELFORMAT_ARGB8888)
        s.reset(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    return s;
}

// What a failed file looked like, so that the same broken file is not decoded again while a file
// replaced under the same name is.
uint64_t fileFingerprint(const std::string& full) {
    std::error_code ec;
    auto size = std::filesystem::file_size(full, ec);
    if (ec) return 0;
    auto time = std::filesystem::last_write_time(full, ec).time_since_epoch().count();
    return static_cast<uint64_t>(size) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(time);
}

uint64_t bytesFingerprint(std::span<const uint8_t> bytes) {
    std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return std::hash<std::string_view>{}(view) ^ bytes.size();
}

}  // namespace

TextureCache::~TextureCache() {
    removeAllTextures();
}

Texture* TextureCache::use(Entry& e) const {
    e.lastUse = currentFrame();
    return e.texture.get();
}

Texture* TextureCache::store(const std::string& key, Texture* t) {
    if (!t) return nullptr;
    auto [it, added] = textures_.emplace(key, Entry{t, currentFrame()});
    return it->second.texture.get();
}

void TextureCache::reportFailure(const std::string& name, const char* what) {
    // One line per picture: a broken file asked for every frame must not flood the terminal, nor be
    // read and decoded again each time.
    if (!reported_.insert(name).second) return;
    std::fprintf(stderr, "petalfold: picture %s %s\n", name.c_str(), what);
}

void TextureCache::fileFailed(const std::string& full, const char* what) {
    reportFailure(full, what);
    failed_[full] = fileFingerprint(full);
}

Texture* TextureCache::takeDecoded(std::map<std::string, std::future<SurfacePtr>>::iterator p) {
    const std::string full = p->first;
    SurfacePtr s = p->second.get();
    pending_.erase(p);
    if (!s) {
        fileFailed(full, "cannot be decoded");
        return nullptr;
    }
    return Texture::createFromSurface(s.release());
}

Texture* TextureCache::addImage(const std::string& path) {
    if (path.empty()) return nullptr;
    std::string full = FileUtils::getInstance()->fullPathForFilename(path);
    if (full.empty()) return nullptr;
    if (auto it = textures_.find(full); it != textures_.end()) return use(it->second);
    if (auto f = failed_.find(full); f != failed_.end() && f->second == fileFingerprint(full)) return nullptr;
    if (auto p = pending_.find(full); p != pending_.end()) return store(full, takeDecoded(p));
    std::vector<uint8_t> data = FileUtils::getInstance()->getDataFromFile(full);
    if (data.empty()) {
        fileFailed(full, "cannot be read or is empty");
        return nullptr;
    }
    Texture* t = Texture::decode(data);
    if (!t) {
        fileFailed(full, "cannot be decoded");
        return nullptr;
    }
    return store(full, t);
}

Texture* TextureCache::addImage(std::span<const uint8_t> bytes, const std::string& key) {
    if (key.empty()) return nullptr;
    if (auto it = textures_.find(key); it != textures_.end()) return use(it->second);
    const uint64_t print = bytesFingerprint(bytes);
    if (auto f = failed_.find(key); f != failed_.end() && f->second == print) return nullptr;
    Texture* t = Texture::decode(bytes);
    if (!t) {
        reportFailure(key, "cannot be decoded");
        failed_[key] = print;
        return nullptr;
    }
    return store(key, t);
}

Texture* TextureCache::getTextureForKey(const std::string& key) const {
    if (auto it = textures_.find(key); it != textures_.end()) return use(it->second);
    std::string full = FileUtils::getInstance()->fullPathForFilename(key);
    if (full.empty()) return nullptr;
    auto it = textures_.find(full);
    return it == textures_.end() ? nullptr : use(it->second);
}

void TextureCache::removeTextureForKey(const std::string& key) {
    if (textures_.erase(key)) return;
    std::string full = FileUtils::getInstance()->fullPathForFilename(key);
    if (!full.empty()) textures_.erase(full);
}

void TextureCache::removeAllTextures() {
    uploading_ = nullptr;
    textures_.clear();
    failed_.clear();
    reported_.clear();
    // Each future's destructor waits for its decode to finish.
    pending_.clear();
}

namespace {

#ifdef __EMSCRIPTEN__
// The browser edition has no threads: a decode ahead waits for an idle frame, which decodes one picture
// (uploadPrefetched), or for the screen that asks for it first.
constexpr std::launch kDecodeAhead = std::launch::deferred;
#else
constexpr std::launch kDecodeAhead = std::launch::async;
#endif

// A decode ahead that can be taken now without waiting for another thread.
bool decodeTakable(const std::future<SurfacePtr>& f) {
    const std::future_status status = f.wait_for(std::chrono::seconds(0));
    return status == std::future_status::ready || status == std::future_status::deferred;
}

}  // namespace

void TextureCache::prefetch(const std::vector<std::string>& paths) {
    // The decoder must be set up on this thread before workers use it.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    std::vector<std::string> todo;
    for (const std::string& p : paths) {
        std::string full = FileUtils::getInstance()->fullPathForFilename(p);
        if (full.empty() || textures_.count(full) || pending_.count(full)) continue;
        todo.push_back(full);
    }
    for (const std::string& full : todo)
        pending_.emplace(full, std::async(kDecodeAhead, [full] {
                             SurfacePtr s = decodeFile(full);
                             // SDL keeps its error text per thread; a thread it did not start must
                             // free it itself.
                             SDL_TLSCleanup();
                             return s;
                         }));
}

bool TextureCache::uploadPrefetched(RenderContext& ctx) {
    if (ctx.isSoftware()) return false;
    for (auto it = pending_.begin(); !uploading_ && it != pending_.end(); ++it) {
        if (!decodeTakable(it->second)) continue;
        const std::string full = it->first;
        Texture* t = takeDecoded(it);
        if (!t) break;
        // Last used before any frame: the screen that asks for it marks it, and a screen change
        // that nobody asked it for drops it like a decode ahead.
        textures_.emplace(full, Entry{t, 0});
        uploading_ = t;
        break;
    }
    if (uploading_) {
        const SDL_Surface* pixels = uploading_->surface();
        const int rows = pixels && pixels->pitch > 0 ? kUploadBandBytes / pixels->pitch : 1;
        if (uploading_->uploadRows(ctx, rows)) uploading_ = nullptr;
    }
    return hasPrefetchWork();
}

void TextureCache::removeUnusedTextures(uint64_t usedSince) {
    // A screen that asks for no picture at all (the black advertisement screen between two rounds)
    // only passes through: what the screen before it used stays for the screen after it, most often
    // the same game table again, instead of being decoded once more.
    const bool incomingAskedForPictures =
        std::any_of(textures_.begin(), textures_.end(),
                    [usedSince](const auto& kv) { return kv.second.lastUse >= usedSince; });
    if (!incomingAskedForPictures) return;
    // A copy under way must not keep its picture alive; one that is wanted is finished when drawn.
    uploading_ = nullptr;
    std::erase_if(textures_, [usedSince](const auto& kv) {
        return kv.second.texture->refCount() == 1 && kv.second.lastUse < usedSince;
    });
    pending_.clear();
}

}  // namespace fw
