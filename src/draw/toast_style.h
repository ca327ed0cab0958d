#pragma once
// The toast's text style, shared with whatever prepares its glyphs ahead of time.

inline constexpr const char* kToastFont = "font/font.ttf";
inline constexpr int kToastFontSize = 40;
