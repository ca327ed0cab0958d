/*
 * Makes text labels from a font file or a system font. Each creator passes its new label through
 * finish(), which aligns, colours and places it, and the overloads with a parent then attach it
 * through addTo(). A label that could not be made travels through both helpers as null, so callers
 * need only check the final result.
 */
#include "draw/draw.h"
#include "framework/label.h"

namespace {

// The toolkit's labels size themselves to their text.
fw::Label* finish(fw::Label* label, int x, int y, fw::Color4B colour, ALIGN_TYPE align) {
    if (!label) return nullptr;
    // The anchor decides which point of the text x and y name: with right alignment the text ends
    // at x.
    label->setAnchorPoint(CDraw::_getAnchorPoint(align));
    label->setTextColor(colour);
    label->setPosition(static_cast<float>(x), static_cast<float>(y));
    return label;
}

// Without a parent the label comes back unattached, and adding it to a node is left to the caller.
fw::Label* addTo(fw::Node* parent, fw::Label* label) {
    if (label && parent) parent->addChild(label);
    return label;
}

}  // namespace

fw::Label* CDraw::DrawText(const std::string& text, int x, int y, const std::string& fontFile, int fontSize,
                           fw::Color4B colour, ALIGN_TYPE align) {
    fw::Label* label = fw::Label::createWithTTF(text, fontFile, static_cast<float>(fontSize), {},
                                                fw::TextHAlignment::Left, fw::TextVAlignment::Top);
    return finish(label, x, y, colour, align);
}

// The label is fully set up before it joins the parent.
fw::Label* CDraw::DrawText(fw::Node* parent, const std::string& text, int x, int y,
                           const std::string& fontFile, int fontSize, fw::Color4B colour, ALIGN_TYPE align) {
    return addTo(parent, DrawText(text, x, y, fontFile, fontSize, colour, align));
}

fw::Label* CDraw::DrawTextWithSystem(const std::string& text, int x, int y, const std::string& fontName,
                                     int fontSize, fw::Color4B colour, ALIGN_TYPE align) {
    fw::Label* label = fw::Label::createWithSystemFont(text, fontName, static_cast<float>(fontSize), {},
                                                       fw::TextHAlignment::Left, fw::TextVAlignment::Top);
    return finish(label, x, y, colour, align);
}

fw::Label* CDraw::DrawTextWithSystem(fw::Node* parent, const std::string& text, int x, int y,
                                     const std::string& fontName, int fontSize, fw::Color4B colour,
                                     ALIGN_TYPE align) {
    return addTo(parent, DrawTextWithSystem(text, x, y, fontName, fontSize, colour, align));
}
