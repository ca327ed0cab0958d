#include "web/web_page.h"

#include <emscripten.h>

#include <array>
#include <string>

namespace WebPage {

// clang-format off
EM_JS(int, pf_copy_text, (const char* text), { return Module.pfPage.copyText(UTF8ToString(text)) ? 1 : 0; });
EM_JS(int, pf_page_address, (char* out, int size), {
    var address = location.origin + location.pathname;
    stringToUTF8(address, out, size);
    return lengthBytesUTF8(address);
});
EM_JS(void, pf_wake_after, (double seconds), { Module.pfPage.wakeAfter(seconds); });
EM_JS(void, pf_show_quit_page, (int code), { Module.pfPage.quit(code); });
// clang-format on

bool CopyText(const std::string& text) {
    return pf_copy_text(text.c_str()) != 0;
}

std::string Address() {
    // An address longer than the buffer is cut short, which a share text
    // survives better than a failed share.
    std::array<char, 2048> buffer{};
    const int length = pf_page_address(buffer.data(), static_cast<int>(buffer.size()));
    return length > 0 ? std::string(buffer.data()) : std::string();
}

void WakeAfter(double seconds) {
    pf_wake_after(seconds);
}

void ShowQuitPage(int code) {
    pf_show_quit_page(code);
}

}  // namespace WebPage
