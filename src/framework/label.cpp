/*
 * Renders a string to a white texture once and reuses that texture on every draw, tinted at that
 * moment. Both create functions resolve a font path and go through make, which opens the font,
 * hands the label to the release pool and sets the first text. Changes of text, dimensions or
 * alignment lead to render, which rebuilds the texture, textRect_ and the content size together;
 * draw only reads them, so a new text colour needs no rendering.
 */
#include "framework/label.h"

#include <cmath>

#include "framework/file_utils.h"
#include "framework/font_cache.h"
#include "framework/render_context.h"

namespace fw {

Label::Label(TTF_Font* font, std::string fontPath, float fontSize, Size dimensions, TextHAlignment h,
             TextVAlignment v)
    : font_(font),
      fontPath_(std::move(fontPath)),
      fontSize_(fontSize),
      dimensions_(dimensions),
      hAlign_(h),
      vAlign_(v) {
    setAnchorPoint({0.5f, 0.5f});
}

Label* Label::make(const std::string& text, const std::string& fullPath, float fontSize, Size dimensions,
                   TextHAlignment h, TextVAlignment v) {
    // The font is opened at a whole size, 17.5 becoming 18, while the label keeps the unrounded
    // value for getFontSize.
    TTF_Font* font = FontCache::get(fullPath, static_cast<int>(std::lround(fontSize)));
    if (!font) return nullptr;
    Label* l = ReleasePool::adopt(new Label(font, fullPath, fontSize, dimensions, h, v));
    l->setString(text);
    return l;
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            Size dimensions, TextHAlignment h, TextVAlignment v) {
    std::string full = FileUtils::getInstance()->fullPathForFilename(fontFile);
    if (full.empty()) return nullptr;
    return make(text, full, fontSize, dimensions, h, v);
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   Size dimensions, TextHAlignment h, TextVAlignment v) {
    std::string full = FontCache::findSystemFont(fontName);
    if (full.empty()) return nullptr;
    return make(text, full, fontSize, dimensions, h, v);
}

void Label::setString(const std::string& text) {
    // The same text is skipped only while its texture exists, so setting it again retries a
    // rendering that failed.
    if (text == text_ && (texture_ || text.empty())) return;
    text_ = text;
    render();
}

void Label::setDimensions(Size d) {
    dimensions_ = d;
    render();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    hAlign_ = h;
    vAlign_ = v;
    render();
}

void Label::render() {
    texture_.reset();
    textRect_ = {};
    SDL_Surface* s = nullptr;
    if (!text_.empty()) {
        int align = hAlign_ == TextHAlignment::Center  ? TTF_WRAPPED_ALIGN_CENTER
                    : hAlign_ == TextHAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                       : TTF_WRAPPED_ALIGN_LEFT;
        // The alignment is a setting of the font object, not of the call, so it is set again
        // before each rendering.
        TTF_SetFontWrappedAlign(font_, align);
        // White glyphs: the text colour and the node's tint are applied when drawing.
        auto wrap = static_cast<Uint32>(dimensions_.width > 0 ? dimensions_.width : 0);
        s = TTF_RenderUTF8_Blended_Wrapped(font_, text_.c_str(), SDL_Color{255, 255, 255, 255}, wrap);
    }
    Size textSize;
    if (s) {
        texture_ = Texture::createFromSurface(s);
        if (texture_) textSize = texture_->getContentSize();
    } else if (!text_.empty()) {
        textSize = {0, static_cast<float>(TTF_FontHeight(font_))};
    }
    // Each axis is fixed on its own: dimensions (200, 0) with a text of 80 x 24 give a box of 200
    // x 24.
    bool fixed = dimensions_.width > 0 || dimensions_.height > 0;
    Size box = fixed ? Size{dimensions_.width > 0 ? dimensions_.width : textSize.width,
                            dimensions_.height > 0 ? dimensions_.height : textSize.height}
                     : textSize;
    float x = 0, y = 0;
    // y grows upwards. In a box 100 high, a text 24 high lies at y 76 for Top, 38 for Center and 0
    // for Bottom; one 130 high gets -30 for Top and hangs out below.
    if (fixed) {
        if (hAlign_ == TextHAlignment::Center) x = (box.width - textSize.width) / 2;
        if (hAlign_ == TextHAlignment::Right) x = box.width - textSize.width;
        if (vAlign_ == TextVAlignment::Top) y = box.height - textSize.height;
        if (vAlign_ == TextVAlignment::Center) y = (box.height - textSize.height) / 2;
    }
    textRect_ = {x, y, textSize.width, textSize.height};
    setContentSize(box);
}

void Label::draw(RenderContext& ctx, const Affine& world, uint8_t opacity, Color3B color) {
    if (!texture_) return;
    // The offset is applied before the world transform, so it turns and scales with the node.
    Affine at = world * Affine{1, 0, 0, 1, textRect_.origin.x, textRect_.origin.y};
    Color4B m{static_cast<uint8_t>(textColor_.r * color.r / 255),
              static_cast<uint8_t>(textColor_.g * color.g / 255),
              static_cast<uint8_t>(textColor_.b * color.b / 255),
              static_cast<uint8_t>(textColor_.a * opacity / 255)};
    ctx.drawTexture(*texture_, at, textRect_.size, {0, 0, textRect_.size.width, textRect_.size.height}, m);
}

}  // namespace fw
