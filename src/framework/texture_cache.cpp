#include "framework/texture_cache.h"

#include <SDL_image.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string_view>
#include <system_error>
#include <utility>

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

TextureCache::TextureCache() {
#if defined(__GLIBC__)
    // Decoded pictures and their resampled copies are big blocks that come and go with screens. The
    // allocator's default sends a block to the heap instead of a mapping of its own once any such
    // block was freed, and the heap rarely shrinks, so every picture released stayed resident: a
    // fixed threshold gives each its own mapping, which goes back to the system when freed.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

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

Texture* TextureCache::takeDecoded(std::map<std::string, Pending>::iterator p) {
    const std::string full = p->first;
    SurfacePtr s = p->second.decoded.get();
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
    Texture* t = decodeOnDemand_ ? Texture::decodeOnDemand(std::move(data), full) : Texture::decode(data);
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
    Texture* t = decodeOnDemand_
                     ? Texture::decodeOnDemand(std::vector<uint8_t>(bytes.begin(), bytes.end()), key)
                     : Texture::decode(bytes);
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
    afterSwap_.clear();
    failed_.clear();
    reported_.clear();
    // Each future's destructor waits for its decode to finish.
    pending_.clear();
}

void TextureCache::prefetch(const std::vector<std::string>& paths) {
    // Nobody waits for pixels that are decoded only when drawn.
    if (decodeOnDemand_) return;
    // The decoder must be set up on this thread before workers use it.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    std::vector<std::string> todo;
    for (const std::string& p : paths) {
        std::string full = FileUtils::getInstance()->fullPathForFilename(p);
        if (full.empty() || textures_.count(full) || pending_.count(full)) continue;
        todo.push_back(full);
    }
    const uint64_t now = currentFrame();
    for (const std::string& full : todo) {
        if (!decodeAheadOnThreads_) {
            pending_.emplace(
                full, Pending{std::async(std::launch::deferred, [full] { return decodeFile(full); }), now});
            continue;
        }
        pending_.emplace(full, Pending{std::async(std::launch::async,
                                                  [full] {
                                                      SurfacePtr s = decodeFile(full);
                                                      // SDL keeps its error text per thread; a thread it
                                                      // did not start must free it itself.
                                                      SDL_TLSCleanup();
                                                      return s;
                                                  }),
                                       now});
    }
}

void TextureCache::expect(const std::vector<std::string>& paths) {
    prefetch(keepExpected(paths));
}

void TextureCache::expectAfterSwap(const std::vector<std::string>& paths) {
    for (std::string& full : keepExpected(paths))
        if (std::find(afterSwap_.begin(), afterSwap_.end(), full) == afterSwap_.end())
            afterSwap_.push_back(std::move(full));
}

void TextureCache::startDecodesAfterSwap() {
    prefetch(std::exchange(afterSwap_, {}));
}

std::vector<std::string> TextureCache::keepExpected(const std::vector<std::string>& paths) {
    const uint64_t now = currentFrame();
    std::vector<std::string> missing;
    for (const std::string& p : paths) {
        std::string full = FileUtils::getInstance()->fullPathForFilename(p);
        if (full.empty()) continue;
        if (auto it = textures_.find(full); it != textures_.end()) {
            it->second.lastUse = now;
        } else if (auto q = pending_.find(full); q != pending_.end()) {
            q->second.wantedAt = now;
        } else {
            missing.push_back(full);
        }
    }
    return missing;
}

std::vector<std::string> TextureCache::cachedKeys() const {
    std::vector<std::string> keys;
    keys.reserve(textures_.size());
    for (const auto& kv : textures_) keys.push_back(kv.first);
    return keys;
}

bool TextureCache::decodeAheadStep() {
    for (auto& [full, p] : pending_) {
        if (p.decoded.wait_for(std::chrono::seconds(0)) != std::future_status::deferred) continue;
        // Runs the queued decode here; addImage or uploadPrefetched takes the result.
        p.decoded.wait();
        break;
    }
    return std::any_of(pending_.begin(), pending_.end(), [](const auto& kv) {
        return kv.second.decoded.wait_for(std::chrono::seconds(0)) == std::future_status::deferred;
    });
}

bool TextureCache::uploadPrefetched(RenderContext& ctx) {
    if (ctx.isSoftware()) return false;
    // Without threads, one queued picture is decoded in a frame's spare time, then copied in bands.
    if (!uploading_ && !decodeAheadOnThreads_) decodeAheadStep();
    for (auto it = pending_.begin(); !uploading_ && it != pending_.end(); ++it) {
        if (it->second.decoded.wait_for(std::chrono::seconds(0)) != std::future_status::ready) continue;
        const std::string full = it->first;
        // As last asked for: a picture the incoming screen expected while it was still decoding
        // outlives that screen's swap; one nobody asked for since goes with it like a decode ahead.
        const uint64_t wantedAt = it->second.wantedAt;
        Texture* t = takeDecoded(it);
        if (!t) break;
        textures_.emplace(full, Entry{t, wantedAt});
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

bool TextureCache::uploadPrefetchedFor(RenderContext& ctx, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    bool more = uploadPrefetched(ctx);
    while (more && std::chrono::steady_clock::now() < until) {
        // Only copying counts: a decode still running on its worker is not waited for here.
        if (!uploading_ && std::none_of(pending_.begin(), pending_.end(), [](const auto& kv) {
                return kv.second.decoded.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
            }))
            break;
        more = uploadPrefetched(ctx);
    }
    return more;
}

void TextureCache::removeUnusedTextures(uint64_t usedSince) {
    // A screen that asks for no picture at all (the black advertisement screen between two rounds)
    // only passes through: what the screen before it used stays for the screen after it, most often
    // the same game table again, instead of being decoded once more.
    const bool incomingAskedForPictures =
        std::any_of(textures_.begin(), textures_.end(),
                    [usedSince](const auto& kv) { return kv.second.lastUse >= usedSince; });
    if (!incomingAskedForPictures) return;
    // A copy under way does not keep its picture alive, nor does it stop for a picture that stays.
    const Texture* copying = uploading_.get();
    std::erase_if(textures_, [usedSince, copying](const auto& kv) {
        const int owners = kv.second.texture.get() == copying ? 2 : 1;
        return kv.second.texture->refCount() == owners && kv.second.lastUse < usedSince;
    });
    if (copying && std::none_of(textures_.begin(), textures_.end(),
                                [copying](const auto& kv) { return kv.second.texture.get() == copying; }))
        uploading_ = nullptr;
    // Each future's destructor waits for its decode to finish (a queued one is never run).
    std::erase_if(pending_, [usedSince](const auto& kv) { return kv.second.wantedAt < usedSince; });
}

}  // namespace fw
