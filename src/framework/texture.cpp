#include "framework/texture.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdio>
#include <string_view>

#include "framework/director.h"
#include "framework/picture_header.h"
#include "framework/render_context.h"

namespace fw {

namespace {

void ensureImageInit() {
    static bool done = false;
    if (!done) {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        done = true;
    }
}

// Every texture's pixels are in this format, which keeps blending and pixel reads uniform.
SurfacePtr inTextureFormat(SDL_Surface* surface) {
    SurfacePtr owned(surface);
    if (owned && owned->format->format != SDL_PIXELFORMAT_ARGB8888)
        owned.reset(SDL_ConvertSurfaceFormat(owned.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    return owned;
}

// Whether the PNG's chunks all lie within the bytes, up to its end chunk. A chunk claiming more bytes
// than the file holds kept the PNG library reading for many seconds (found by the picture fuzzer), and
// a cut-off file is caught here at no cost.
bool PngChunksWhole(std::span<const uint8_t> bytes) {
    constexpr size_t kSignature = 8;
    size_t at = kSignature;
    while (at + 12 <= bytes.size()) {
        const uint32_t length = static_cast<uint32_t>(bytes[at]) << 24 |
                                static_cast<uint32_t>(bytes[at + 1]) << 16 |
                                static_cast<uint32_t>(bytes[at + 2]) << 8 | bytes[at + 3];
        if (length > bytes.size() - at - 12) return false;
        const bool end =
            bytes[at + 4] == 'I' && bytes[at + 5] == 'E' && bytes[at + 6] == 'N' && bytes[at + 7] == 'D';
        if (end) return true;
        at += 12 + length;
    }
    return false;
}

SurfacePtr decodeBytes(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return nullptr;
    ensureImageInit();
    if (bytes.size() > static_cast<size_t>(INT_MAX)) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    // The game's pictures are PNG and JPEG files; bytes of any other kind are refused before a decoder
    // for it (SVG, TGA, XCF...) ever reads them.
    const char* type = IMG_isPNG(rw) ? "PNG" : IMG_isJPG(rw) ? "JPG" : nullptr;
    if (type == nullptr) {
        SDL_RWclose(rw);
        SDL_SetError("not a PNG or JPEG picture");
        return nullptr;
    }
    if (std::string_view(type) == "PNG" && !PngChunksWhole(bytes)) {
        SDL_RWclose(rw);
        SDL_SetError("a PNG picture that is cut off or damaged");
        return nullptr;
    }
    return inTextureFormat(IMG_LoadTyped_RW(rw, 1, type));
}

}  // namespace

Texture* Texture::createFromSurface(SDL_Surface* surface) {
    SurfacePtr owned = inTextureFormat(surface);
    if (!owned) return nullptr;
    return ReleasePool::adopt(new Texture(std::move(owned)));
}

Texture* Texture::decode(std::span<const uint8_t> bytes) {
    SurfacePtr s = decodeBytes(bytes);
    if (!s) return nullptr;
    return ReleasePool::adopt(new Texture(std::move(s)));
}

Texture* Texture::decodeOnDemand(std::vector<uint8_t> bytes, std::string name) {
    PictureSize size;
    if (!ReadPictureSize(bytes, size)) return nullptr;
    // Walking the chunks costs nothing beside the decode put off: a cut-off or lying PNG is refused at
    // load, as a decoded one would be, not drawn as nothing later.
    const bool png =
        bytes.size() >= 4 && bytes[0] == 0x89 && bytes[1] == 'P' && bytes[2] == 'N' && bytes[3] == 'G';
    if (png && !PngChunksWhole(bytes)) {
        SDL_SetError("a PNG picture that is cut off or damaged");
        return nullptr;
    }
    return ReleasePool::adopt(new Texture(std::move(bytes), std::move(name), size.width, size.height));
}

SDL_Surface* Texture::surface() const {
    if (!encoded_.empty()) decodeNow();
    return surface_.get();
}

void Texture::decodeNow() const {
    SurfacePtr s = decodeBytes(encoded_);
    // Whatever was drawn or measured with the header's size stays right: a picture whose body
    // turns out broken, or whose body disagrees with its header, is shown as nothing at that size.
    if (!s || s->w != width_ || s->h != height_) {
        std::fprintf(stderr, "petalfold: picture %s cannot be decoded\n", name_.c_str());
        s.reset(SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888));
    }
    surface_ = std::move(s);
    std::vector<uint8_t>().swap(encoded_);
}

Texture::~Texture() {
    dropGpuCopy();
}

void Texture::dropGpuCopy() {
    // A renderer frees its textures itself when it goes; only a live one's copy may be destroyed here.
    if (gpu_ && RenderContext::isAlive(gpuContext_)) SDL_DestroyTexture(gpu_);
    gpu_ = nullptr;
    if (resampled_) resampled_->clear();
    gpuContext_ = 0;
    uploadedRows_ = 0;
}

Color4B Texture::pixelAt(int x, int y) const {
    SDL_Surface* s = surface();
    if (!s) return {0, 0, 0, 0};
    if (x < 0 || y < 0 || x >= s->w || y >= s->h) return {0, 0, 0, 0};
    SDL_LockSurface(s);
    const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
    uint32_t px = reinterpret_cast<const uint32_t*>(row)[x];
    SDL_UnlockSurface(s);
    Color4B c;
    SDL_GetRGBA(px, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

uint64_t Texture::NewLook() {
    // Pictures are decoded on worker threads too.
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

void Texture::markDirty() {
    dirty_ = true;
    look_ = NewLook();
    Director::getInstance()->setNeedsRedraw();
    if (resampled_) resampled_->clear();
}

ResampledCopies& Texture::resampled() {
    if (!resampled_) resampled_ = std::make_unique<ResampledCopies>();
    return *resampled_;
}

bool Texture::uploadRows(RenderContext& ctx, int rows) {
    if (!encoded_.empty()) decodeNow();
    const bool ours = gpu_ && gpuContext_ == ctx.id();
    if (ours && uploadedRows_ >= height_) return true;
    if (!surface_) return true;  // the pixels went to a renderer already
    if (!ours) {
        dropGpuCopy();
        gpu_ = SDL_CreateTexture(ctx.renderer(), surface_->format->format, SDL_TEXTUREACCESS_STATIC, width_,
                                 height_);
        if (!gpu_) return true;  // bind() tries again the usual way
        SDL_SetTextureBlendMode(gpu_, SDL_BLENDMODE_BLEND);
        gpuContext_ = ctx.id();
        dirty_ = false;
    }
    const int n = std::min(std::max(rows, 1), height_ - uploadedRows_);
    const SDL_Rect band{0, uploadedRows_, width_, n};
    const auto* first = static_cast<const uint8_t*>(surface_->pixels) +
                        static_cast<ptrdiff_t>(uploadedRows_) * surface_->pitch;
    SDL_UpdateTexture(gpu_, &band, first, surface_->pitch);
    uploadedRows_ += n;
    if (uploadedRows_ < height_) return false;
    if (ctx.takesPixels()) surface_.reset();
    return true;
}

SDL_Texture* Texture::bind(RenderContext& ctx) {
    if (!encoded_.empty()) decodeNow();
    // A copy made a band at a time is finished before anything draws with it.
    if (gpu_ && gpuContext_ == ctx.id() && uploadedRows_ < height_ && surface_) uploadRows(ctx, height_);
    if (gpu_ && gpuContext_ == ctx.id() && !dirty_) return gpu_;
    if (gpu_ && gpuContext_ == ctx.id() && dirty_ && surface_) {
        SDL_UpdateTexture(gpu_, nullptr, surface_->pixels, surface_->pitch);
        dirty_ = false;
        return gpu_;
    }
    if (gpu_ && gpuContext_ == ctx.id()) return gpu_;  // the pixels went to this renderer
    // Another renderer, and the pixels were handed to the first one: nothing left to copy.
    if (!surface_) return nullptr;
    dropGpuCopy();
    gpu_ = SDL_CreateTextureFromSurface(ctx.renderer(), surface_.get());
    if (!gpu_) return nullptr;
    SDL_SetTextureBlendMode(gpu_, SDL_BLENDMODE_BLEND);
    gpuContext_ = ctx.id();
    dirty_ = false;
    uploadedRows_ = height_;
    if (ctx.takesPixels()) surface_.reset();
    return gpu_;
}

}  // namespace fw
