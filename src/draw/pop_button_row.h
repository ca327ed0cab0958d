#pragma once
// Where a popup's buttons stand: the label's height inside the popup, its x, its touch box on the
// screen and its press look. The medium and small popups, the result popup and the menu popups'
// three-button row all place their buttons by these, so their touch boxes move together.

namespace pop_button_row {

inline constexpr int kHalfWidth = 168;
inline constexpr int kLeftX = 276;
inline constexpr int kMiddleX = 540;
inline constexpr int kRightX = 804;
inline constexpr int kLabelY = 110;
// The label's 80-high box on the screen: lifted by the screen height of the popup's lower edge,
// 776 for the medium popup and 800 for the small one.
inline constexpr int kMediumBottom = 846;
inline constexpr int kMediumTop = 926;
inline constexpr int kSmallBottom = 870;
inline constexpr int kSmallTop = 950;
inline constexpr float kScale = 1.0f;
inline constexpr float kPressedScale = 0.95f;

}  // namespace pop_button_row
