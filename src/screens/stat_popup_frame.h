#pragma once
// The frame the records and ranking popups share: the dimming blind, the
// panel sliding in from the left, the title tab and the close button that
// appears once the panel has arrived.

#include "draw/align_type.h"
#include "draw/select_menu.h"
#include "framework/geometry.h"

namespace fw {
class Event;
class Node;
class Sprite;
}  // namespace fw
class CVexoLayer;

namespace stat_popup {

inline constexpr const char* kMenuDir = "qvImage/menu/";
inline constexpr const char* kFont = "font/font.ttf";
inline constexpr const char* kTitlePicture = "pop_title.png";

inline constexpr fw::Rect kPanelRect{0, 0, 1080, 1668};
inline constexpr fw::Vec2 kPanelFrom{-540, 958};
inline constexpr fw::Vec2 kPanelTo{540, 958};
// The panel's lower edge on the screen: children of the panel stand this
// much lower in panel coordinates than on the screen.
inline constexpr float kPanelBottom = 958 - 1668 / 2;

inline constexpr fw::Vec2 kTitleFrom{-140, 1564};
inline constexpr fw::Vec2 kTitleTo{118, 1564};
inline constexpr fw::Rect kRankTitleRect{0, 0, 280, 488};
inline constexpr fw::Rect kRecordTitleRect{280, 0, 280, 488};

inline constexpr fw::Rect kCloseRect{560, 0, 208, 208};
inline constexpr fw::Vec2 kCloseAt{126, 170};
inline constexpr float kCloseShowDelay = 0.5f;
inline constexpr S_SELECT_MENU kCloseEntry{nullptr, 22, 230, 192, 400, -1, 1.0f, 0.95f};

inline constexpr fw::Color4F kBlind{0, 0, 0, 0.5f};

// Row labels start at their x, values end at theirs; both are centred on
// their line, around which the panels' row bands are drawn.
inline constexpr ALIGN_TYPE kLabelAlign = ALIGN_LEFT | ALIGN_VCENTER;
inline constexpr ALIGN_TYPE kValueAlign = ALIGN_RIGHT | ALIGN_VCENTER;

struct Slides {
    float panel;
    float title;
};

// Builds the blind, the panel (returned; an empty one of the same size when
// its picture is missing),
// the title and the hidden close button on layer, starts their slides and
// appends the close entry to closeTable.
fw::Sprite* BuildFrame(fw::Node* layer, const char* panelPicture, const fw::Rect& titleRect, Slides slides,
                       S_SELECT_MENU_TABLE& closeTable);

// The two ways out, both only while the popup takes input and both leaving
// with choice 0 through its Move_Next: the close button released closes after
// delay; the back key plays the button sound, is used up and closes at once.
void LeaveByCloseButton(CVexoLayer& popup, float delay);
void LeaveByBackKey(CVexoLayer& popup, fw::Event& event);

}  // namespace stat_popup
