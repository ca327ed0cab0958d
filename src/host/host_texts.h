#pragma once
// Texts that ship with the desktop game: the privacy statement, the project
// page and the share text. Nothing is fetched from anywhere.

#include <string>

namespace HostTexts {

extern const char* const kPrivacyTitle;
extern const char* const kPrivacyBody;
extern const char* const kProjectTitle;
extern const char* const kProjectBody;
// What "share" puts on the clipboard.
extern const char* const kShareText;

}  // namespace HostTexts
