#pragma once

#include <SDL_ttf.h>

#include <string>

#include "framework/node.h"
#include "framework/texture.h"

namespace fw {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

// UTF-8 text rendered with a TrueType font into a texture (re-rendered when the text changes).
//
// With dimensions (0, 0) the content size is the text's own size; with a fixed box the text is
// wrapped to the box width and placed in it by the alignments. Anchor (0.5, 0.5) by default.
class Label : public Node {
  public:
    // Font file through the search paths; null when the font cannot be opened.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                Size dimensions = {}, TextHAlignment h = TextHAlignment::Left,
                                TextVAlignment v = TextVAlignment::Top);
    // A system font chosen by name (see FontCache::findSystemFont); null when no font exists.
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       Size dimensions = {}, TextHAlignment h = TextHAlignment::Left,
                                       TextVAlignment v = TextVAlignment::Top);

    const std::string& getString() const { return text_; }
    void setString(const std::string& text);
    // Colour of the glyphs; the node colour (tint) and opacity modulate it further.
    void setTextColor(Color4B c) { textColor_ = c; }
    Color4B getTextColor() const { return textColor_; }
    void setDimensions(Size d);
    Size getDimensions() const { return dimensions_; }
    void setAlignment(TextHAlignment h, TextVAlignment v);
    const std::string& getFontPath() const { return fontPath_; }
    float getFontSize() const { return fontSize_; }
    // The rendered text (null for empty text).
    Texture* getTextTexture() const { return texture_.get(); }
    // Where the rendered text lies in the node's box (bottom-left origin).
    Rect getTextRect() const { return textRect_; }

  protected:
    Label(TTF_Font* font, std::string fontPath, float fontSize, Size dimensions, TextHAlignment h,
          TextVAlignment v);
    void draw(RenderContext& ctx, const Affine& world, uint8_t opacity, Color3B color) override;

  private:
    static Label* make(const std::string& text, const std::string& fullPath, float fontSize, Size dimensions,
                       TextHAlignment h, TextVAlignment v);
    void render();

    TTF_Font* font_;
    std::string fontPath_;
    float fontSize_;
    std::string text_;
    Size dimensions_;
    TextHAlignment hAlign_;
    TextVAlignment vAlign_;
    Color4B textColor_;
    RefPtr<Texture> texture_;
    Rect textRect_;
};

}  // namespace fw
