#pragma once
// Texts that ship with the game: the privacy statement, the project page and
// the share text, for the desktop and for the browser edition, whose profile
// lives in the browser instead of a data folder. Nothing is fetched from anywhere.

#include <string>

namespace HostTexts {

extern const char* const kPrivacyTitle;
extern const char* const kPrivacyBody;
extern const char* const kProjectTitle;
extern const char* const kProjectBody;
// What "share" puts on the clipboard.
extern const char* const kShareText;

// The same pages in the browser edition.
extern const char* const kBrowserPrivacyBody;
extern const char* const kBrowserProjectBody;
// The browser's share text is followed by the page's own address.
extern const char* const kBrowserShareText;

}  // namespace HostTexts
