#pragma once
// What the desktop game must tell a player who has no terminal to read its stderr (a copy started
// from a desktop icon): a small message box over the desktop.

#include <string>

// Shows `text` in a small window titled with the product's name, in the game's font, and waits for the
// player to close it ("확인", Enter, Escape or the window's close button; by itself after two minutes).
// Without a display it returns at once, false (the stderr line is all there is).
bool ShowNotice(const std::string& text);

// What a second copy on the same data directory says before it exits.
inline constexpr const char* kSecondCopyNotice =
    "이미 같은 프로필로 게임이 실행 중입니다.\n실행 중인 게임을 닫은 뒤 다시 시작해 주세요.";
