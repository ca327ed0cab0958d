#pragma once
// What the browser edition's C++ side asks of its page (page.js).

#include <string>

namespace WebPage {

// The profile's folder, kept in IndexedDB by the page; the assets' folder, unpacked from the data file.
inline constexpr const char* kProfileDir = "/profile/";
inline constexpr const char* kAssetDir = "/assets/";

// Puts text on the clipboard. False when the page has no clipboard at all; when the browser refuses
// later, the page shows the text for the player to select.
bool CopyText(const std::string& text);

// The page's own address without its query or fragment: what a friend opens to play.
std::string Address();

// Calls pf_web_wake() after `seconds`, or at the next input only when negative; an earlier call's wait
// is dropped.
void WakeAfter(double seconds);

// The game has ended: the page writes the profile to IndexedDB and shows its closing page.
void ShowQuitPage(int code);

}  // namespace WebPage
