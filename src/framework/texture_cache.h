#pragma once

#include <cstdint>
#include <future>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "framework/ref.h"
#include "framework/sdl_handles.h"
#include "framework/texture.h"

namespace fw {

class RenderContext;

// Decoded textures by key. Files are keyed by their resolved full path; textures from memory by the
// key the caller gives. Nothing is cached when loading fails; a picture that cannot be read or
// decoded is named on stderr once, and not decoded again until the file changes (removeAllTextures
// forgets both).
class TextureCache {
  public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Loads (or returns the cached) texture of an image file found through the search paths. A file
    // being decoded ahead (prefetch) is waited for and taken.
    Texture* addImage(const std::string& path);
    // Decodes bytes and caches the result under `key`; returns the cached texture if the key exists.
    Texture* addImage(std::span<const uint8_t> bytes, const std::string& key);
    // The texture cached under the key, or under the key's resolved full path; null if none.
    Texture* getTextureForKey(const std::string& key) const;
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    size_t size() const { return textures_.size(); }

    // Where nothing is drawn unless asked for (the headless runner), a picture loaded from now on
    // keeps its encoded bytes and the size its header declares; its pixels are decoded the first
    // time they are drawn or read, and decodes ahead are not started at all. A file whose header
    // declares no size fails at once, as an undecodable one does otherwise.
    void setDecodeOnDemand(bool onDemand) { decodeOnDemand_ = onDemand; }
    bool decodesOnDemand() const { return decodeOnDemand_; }

    // Starts decoding image files on a worker thread, so that the screen that needs them next finds
    // them decoded (addImage takes them). Missing files and files already cached are skipped.
    void prefetch(const std::vector<std::string>& paths);
    size_t pendingPrefetches() const { return pending_.size(); }
    // The screen being built, or about to be, will draw these pictures, maybe only later in its life
    // (an effect sheet, a popup's back): those cached are kept across the coming scene swap as if
    // asked for now, those being decoded ahead are kept waiting for it, and the others are decoded
    // ahead (prefetch).
    void expect(const std::vector<std::string>& paths);
    // As expect, except that what is not decoded yet is decoded ahead only once the next scene swap
    // has released the outgoing screen's pictures (for the director's first scene, once it runs), so
    // that pictures a screen draws only later in its life are not held beside the outgoing screen's.
    void expectAfterSwap(const std::vector<std::string>& paths);
    // Starts the decodes expectAfterSwap put off (the director calls it when a swap has finished).
    void startDecodesAfterSwap();
    // Keys of the cached textures.
    std::vector<std::string> cachedKeys() const;

    // Where there are no threads (the browser edition), decodes ahead are queued instead, and each
    // decodeAheadStep decodes one of them on the calling thread: a loop calls it when a frame has
    // time to spare (uploadPrefetched does, before it copies anything). addImage decodes a queued
    // picture it needs at once.
    void setDecodeAheadOnThreads(bool threads) { decodeAheadOnThreads_ = threads; }
    // Decodes one queued decode ahead; true while more are queued.
    bool decodeAheadStep();
    // Under a GPU renderer, copies a band of one finished decode ahead to it (at most one picture
    // a call, about kUploadBandBytes of it), so that uploading several big pictures is spread over
    // frames instead of landing in the frame that first draws them. The texture is cached as soon
    // as its copy begins, but not marked as used. Returns true while there is more to copy; a
    // software renderer copies nothing and gets false.
    bool uploadPrefetched(RenderContext& ctx);
    // Calls uploadPrefetched until there is nothing more to copy or `seconds` have passed (one band
    // at least): a loop gives a frame at rest more of its time than a frame that draws. Returns true
    // while there is more to copy.
    bool uploadPrefetchedFor(RenderContext& ctx, double seconds);
    // A decode ahead waits, or a copy to the GPU is under way.
    bool hasPrefetchWork() const { return !pending_.empty() || uploading_; }
    static constexpr int kUploadBandBytes = 1 << 20;

    // Whether the window's pictures go to a GPU renderer (set by the window loop). There a screen may
    // have the next screen's pictures decoded and copied while it rests, so that the frame that
    // brings the next screen in copies nothing; a software renderer draws from the decoded pixels,
    // which would only take memory early.
    void setCopiesToGpu(bool gpu) { copiesToGpu_ = gpu; }
    bool copiesToGpu() const { return copiesToGpu_; }

    // Releases what no screen uses any more: textures only this cache holds that nobody asked for
    // since frame `usedSince` of the director (and decodes ahead nobody asked for since). The director calls
    // it when a scene swap has finished, with the frame in which the swap was asked for. A swap to a screen
    // that asked for no picture releases nothing, so a pass-through screen keeps the pictures of the screen
    // before it for the one after it.
    void removeUnusedTextures(uint64_t usedSince);

  private:
    struct Entry {
        RefPtr<Texture> texture;
        uint64_t lastUse = 0;  // the director's frame count at the last lookup
    };
    Texture* use(Entry& e) const;
    // Marks the cached or pending pictures among `paths` as asked for now; returns the full paths
    // of the others.
    std::vector<std::string> keepExpected(const std::vector<std::string>& paths);
    Texture* store(const std::string& key, Texture* t);
    void reportFailure(const std::string& name, const char* what);
    // A file that failed: named once, and not read again until it changes.
    void fileFailed(const std::string& full, const char* what);
    struct Pending {
        std::future<SurfacePtr> decoded;
        uint64_t wantedAt = 0;  // the director's frame when it was last asked for
    };
    // Takes a finished decode ahead out of the queue: its texture, or null when it failed.
    Texture* takeDecoded(std::map<std::string, Pending>::iterator p);

    mutable std::map<std::string, Entry> textures_;
    RefPtr<Texture> uploading_;  // the decode ahead being copied to the GPU a band at a time
    std::map<std::string, Pending> pending_;
    std::vector<std::string> afterSwap_;      // decodes ahead put off until the swap has finished
    std::map<std::string, uint64_t> failed_;  // what a failed picture looked like (size and time, or bytes)
    std::set<std::string> reported_;          // pictures already named on stderr
    bool decodeOnDemand_ = false;
    bool copiesToGpu_ = false;
#ifdef __EMSCRIPTEN__
    // The browser edition has no threads: decodes ahead wait for idle frames.
    bool decodeAheadOnThreads_ = false;
#else
    bool decodeAheadOnThreads_ = true;
#endif
};

}  // namespace fw
