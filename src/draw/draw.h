#pragma once
// The drawing toolkit every screen, popup and the card layer share: textures
// by path and by language (scrambled ".pdt"/".jdt" files included), anchored
// sprites, the dimming blind, frame strips, text labels and delayed calls.
//
// Failures never throw or log: a missing asset, an undecodable image or a
// missing font gives a null texture or label, and the builders hand that null
// back so a missing asset shows as a missing sprite.

#include <functional>
#include <string>

#include "draw/align_type.h"
#include "framework/geometry.h"

namespace fw {
class Action;
class Animate;
class Animation;
class DrawNode;
class Label;
class Node;
class Sprite;
class Texture;
}  // namespace fw

class CDraw {
  public:
    static CDraw* GetInstance();

    CDraw(const CDraw&) = delete;
    CDraw& operator=(const CDraw&) = delete;

    // ---- Textures (draw_texture.cpp) ----
    // Language codes by language number.
    static constexpr int kLanguageCount = 4;
    static const char* const kLanguageCodes[kLanguageCount];

    // Null for a null path or a file that cannot be loaded.
    fw::Texture* GetTexture(const char* path);
    // dir + name, cut at 255 characters. A name holding ".pdt" or ".jdt"
    // anywhere is a scrambled file and goes through addImage.
    fw::Texture* GetTexture(const char* dir, const char* name);
    // Loads a scrambled image once per process: the decoded texture is cached
    // under the file's full path.
    fw::Texture* addImage(const char* path);
    // Directory "qvImage" + subPath for language 0, else "qvImage_<code>" +
    // subPath (cut at 63 characters), then GetTexture(directory, file).
    fw::Texture* GetTextureByLanguage(const char* subPath, const char* file, int lang);
    // File name "<base>_<code>.<ext>" (cut at 63 characters) in dir.
    fw::Texture* GetTextureByLanguage(const char* dir, const char* base, const char* ext, int lang);

    // ---- Sprites (draw_sprite.cpp) ----
    static fw::Vec2 _getAnchorPoint(ALIGN_TYPE align);
    fw::Vec2 getAnchorPoint(ALIGN_TYPE align);

    // A sprite of the texture's rectangle, added to the parent. A tag below 0
    // leaves the tag unset, a z-order below -998 leaves the default, a scale
    // of exactly 1.0 leaves the scale alone. Null when the texture is null.
    fw::Sprite* createSpriteWithTexture(fw::Node* parent, fw::Texture* texture, const fw::Rect& rect,
                                        ALIGN_TYPE align, int tag, int zOrder, bool visible = true,
                                        float scale = 1.0f);
    // The same without tag and z-order, placed at the position.
    fw::Sprite* createSpriteWithTexture(fw::Node* parent, fw::Texture* texture, const fw::Rect& rect,
                                        fw::Vec2 position, ALIGN_TYPE align, bool visible = true,
                                        float scale = 1.0f);
    // An empty sprite used as a container or as an anchor for later children.
    fw::Sprite* makeDefaultSprite(fw::Node* parent, int x, int y, bool visible = true, int tag = -1,
                                  int zOrder = -1);
    void SetSpriteVisible(fw::Node* sprite, bool visible);
    // Shaped as a node callback: makes the node visible.
    void spriteVisible(fw::Node* node);
    // A filled rectangle, e.g. the dimming behind a popup; colour in 0..1.
    fw::DrawNode* make_blind(fw::Node* parent, int x, int y, int width, int height, fw::Color4F colour);
    // Frames cut left to right, then row by row downwards, from (originX, originY).
    fw::Animation* eff_make_animation(fw::Texture* texture, int frameCount, int frameWidth, int frameHeight,
                                      int framesPerRow, int loops, float delayPerFrame, int originX,
                                      int originY);
    fw::Animate* eff_make_animate(fw::Texture* texture, int frameCount, int frameWidth, int frameHeight,
                                  int framesPerRow, int loops, float delayPerFrame, int originX, int originY);

    // ---- Labels (draw_label.cpp) ----
    fw::Label* DrawText(const std::string& text, int x, int y, const std::string& fontFile, int fontSize,
                        fw::Color4B colour, ALIGN_TYPE align);
    fw::Label* DrawText(fw::Node* parent, const std::string& text, int x, int y, const std::string& fontFile,
                        int fontSize, fw::Color4B colour, ALIGN_TYPE align);
    fw::Label* DrawTextWithSystem(const std::string& text, int x, int y, const std::string& fontName,
                                  int fontSize, fw::Color4B colour, ALIGN_TYPE align);
    fw::Label* DrawTextWithSystem(fw::Node* parent, const std::string& text, int x, int y,
                                  const std::string& fontName, int fontSize, fw::Color4B colour,
                                  ALIGN_TYPE align);

    // ---- Timed callbacks (draw_callback.cpp) ----
    // Runs the action on the node, at rate times its pace when useSpeed is set.
    void makeActionSpeed(fw::Node* node, fw::Action* action, bool useSpeed = false, float rate = 1.0f);
    // [wait delay seconds, call] on the node: it never runs synchronously, and
    // it is dropped when the node stops its actions or leaves the scene graph.
    void delay_and_callfunc(fw::Node* node, float delay, std::function<void()> callback,
                            bool useSpeed = false, float rate = 1.0f);
    void delay_and_callfuncN(fw::Node* node, float delay, std::function<void(fw::Node*)> callback,
                             bool useSpeed = false, float rate = 1.0f);

  private:
    CDraw() = default;
};
