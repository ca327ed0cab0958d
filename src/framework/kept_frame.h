#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>

#include "framework/display_list.h"

namespace fw {

class RenderContext;

// The window's last picture, kept so that a frame that changes little draws only what changed (a
// table at rest whose only motion is a blinking or turning mark).
//
// Each frame is first recorded (DisplayList) and told apart from the last one drawn (FindDamage): when
// no call differs, nothing is drawn and nothing need be presented; when the calls that differ cover a
// small part of the output, only that part is drawn again, clipped, over the kept picture; otherwise
// the frame is drawn in full. SDL's software renderer draws into the window's own pixels, which stay
// as they are between presents: they are the kept picture. A GPU renderer's back buffer is undefined
// after a present, so there a texture of the output's size keeps the picture of an earlier frame (the
// base), and a frame that differs little from the base is the texture's copy with the parts that
// differ drawn over it. A frame that changes much from the one before is drawn straight to the
// window; once frames change little from one to the next again, the first of them becomes the base.
class KeptFrame {
  public:
    enum class Drawn { Nothing, Regions, Full };
    struct Outcome {
        Drawn drawn = Drawn::Full;
        // The output holds the new frame and should be presented.
        bool present = true;
    };
    // How often each kind of frame was drawn since the window opened.
    struct Counts {
        uint64_t full = 0, regions = 0, unchanged = 0;
    };
    // The share of the output above which a frame is drawn in full rather than in regions.
    static constexpr double kLargestShare = 0.5;

    KeptFrame() = default;
    ~KeptFrame() = default;
    KeptFrame(const KeptFrame&) = delete;
    KeptFrame& operator=(const KeptFrame&) = delete;

    // The picture on screen may be gone (the window was exposed or resized): the next frame is drawn
    // in full. `texturesLost` (the renderer's device was reset, or the renderer is about to go: call
    // it then): the kept texture goes too.
    void forget(bool texturesLost = false);

    // Draws the frame that `scene` draws into `ctx`, whose renderer shows it in `viewport` (the
    // renderer's viewport when called, which it is again on return). `show`: the output must hold the
    // frame afterwards even when nothing changed (a screenshot reads it).
    Outcome draw(RenderContext& ctx, const SDL_Rect& viewport,
                 const std::function<void(RenderContext&)>& scene, bool show);

    const Counts& counts() const { return counts_; }
    // Keeps the picture in a texture even on SDL's software renderer, as on a GPU renderer (to test
    // that way on any machine).
    void keepInTexture() { inTexture_ = true; }

  private:
    // The GPU renderer's texture of the output's size, made when missing or of another size.
    bool target(SDL_Renderer* renderer, int width, int height);
    void dropTarget();
    // The frame being drawn into the texture in full, as the new base; false when the renderer has no
    // such texture or would not draw into it.
    bool refreshTarget(RenderContext& ctx, const SDL_Rect& viewport);

    DisplayList last_, next_;
    // What the texture shows (GPU renderers).
    DisplayList base_;
    // The picture on screen is of last_, and (software renderer) the output still holds it.
    bool known_ = false;
    SDL_Texture* target_ = nullptr;
    SDL_Renderer* targetRenderer_ = nullptr;
    int targetWidth_ = 0, targetHeight_ = 0;
    // The texture holds the picture of base_.
    bool targetCurrent_ = false;
    Counts counts_;
    bool inTexture_ = false;
};

// Events after which the window's picture may be gone: drawn in full at the next frame.
bool MayLosePicture(const SDL_Event& e);
// Events after which the renderer's textures are gone.
bool LosesTextures(const SDL_Event& e);

}  // namespace fw
