#include "framework/kept_frame.h"

#include "framework/render_context.h"

namespace fw {

void KeptFrame::forget(bool texturesLost) {
    known_ = false;
    targetCurrent_ = false;
    if (texturesLost) dropTarget();
}

void KeptFrame::dropTarget() {
    if (target_) SDL_DestroyTexture(target_);
    target_ = nullptr;
    targetRenderer_ = nullptr;
    targetWidth_ = targetHeight_ = 0;
    targetCurrent_ = false;
}

bool KeptFrame::target(SDL_Renderer* renderer, int width, int height) {
    if (targetRenderer_ == renderer && width == targetWidth_ && height == targetHeight_)
        return target_ != nullptr;
    dropTarget();
    // Asked once for each renderer and size: a renderer without targets draws every frame in full.
    targetRenderer_ = renderer;
    targetWidth_ = width;
    targetHeight_ = height;
    if (width <= 0 || height <= 0 || !SDL_RenderTargetSupported(renderer)) return false;
    target_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!target_) return false;
    // Copied 1:1 over the whole output, its colours only.
    SDL_SetTextureScaleMode(target_, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(target_, SDL_BLENDMODE_NONE);
    return true;
}

bool KeptFrame::refreshTarget(RenderContext& ctx, const SDL_Rect& viewport) {
    SDL_Renderer* r = ctx.renderer();
    if (!target(r, viewport.w, viewport.h) || SDL_SetRenderTarget(r, target_) != 0) return false;
    ctx.replay(next_);
    SDL_SetRenderTarget(r, nullptr);
    SDL_RenderSetViewport(r, &viewport);
    base_ = next_;
    targetCurrent_ = true;
    return true;
}

KeptFrame::Outcome KeptFrame::draw(RenderContext& ctx, const SDL_Rect& viewport,
                                   const std::function<void(RenderContext&)>& scene, bool show) {
    ctx.record(&next_);
    scene(ctx);
    ctx.record(nullptr);
    Damage damage;
    if (known_) damage = FindDamage(last_, next_, kLargestShare);
    Outcome out;
    if (ctx.isSoftware() && !inTexture_) {
        // The output keeps its pixels: it is the picture.
        if (damage.kind == Damage::Kind::None) {
            out = {Drawn::Nothing, show};
        } else if (damage.kind == Damage::Kind::Regions) {
            for (const SDL_Rect& region : damage.regions) ctx.replay(next_, &region);
            out = {Drawn::Regions, true};
        } else {
            ctx.replay(next_);
        }
    } else if (damage.kind == Damage::Kind::None && !show) {
        out = {Drawn::Nothing, false};
    } else {
        // The texture keeps the picture of an earlier frame, the base; a frame that differs from it
        // in little is the texture's copy with those parts drawn again over it, straight into the
        // window (drawing into the texture as well would cost a second pass of the renderer).
        Damage fromBase;
        const bool based = targetCurrent_ && targetWidth_ == viewport.w && targetHeight_ == viewport.h;
        if (based) fromBase = FindDamage(base_, next_, kLargestShare);
        if (based && fromBase.kind != Damage::Kind::Everything) {
            SDL_RenderCopy(ctx.renderer(), target_, nullptr, nullptr);
            for (const SDL_Rect& region : fromBase.regions) ctx.replay(next_, &region);
            out.drawn = damage.kind == Damage::Kind::None ? Drawn::Nothing : Drawn::Regions;
        } else if (damage.kind != Damage::Kind::Everything && refreshTarget(ctx, viewport)) {
            // The scene changes little from frame to frame now, but much from the base: this frame
            // becomes the base.
            SDL_RenderCopy(ctx.renderer(), target_, nullptr, nullptr);
        } else {
            // A frame that changes much goes straight to the window; the base stays as it was.
            ctx.replay(next_);
        }
    }
    known_ = true;
    last_.swap(next_);
    if (out.drawn == Drawn::Full) ++counts_.full;
    if (out.drawn == Drawn::Regions) ++counts_.regions;
    if (out.drawn == Drawn::Nothing) ++counts_.unchanged;
    return out;
}

bool MayLosePicture(const SDL_Event& e) {
    if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) return true;
    if (e.type != SDL_WINDOWEVENT) return false;
    switch (e.window.event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
            return true;
        default:
            return false;
    }
}

bool LosesTextures(const SDL_Event& e) {
    return e.type == SDL_RENDER_DEVICE_RESET;
}

}  // namespace fw
