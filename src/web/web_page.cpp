#include "web/web_page.h"

#include <emscripten.h>

namespace WebPage {

// clang-format off
EM_JS(int, pf_copy_text, (const char* text), { return Module.pfPage.copyText(UTF8ToString(text)) ? 1 : 0; });
EM_JS(void, pf_wake_after, (double seconds), { Module.pfPage.wakeAfter(seconds); });
EM_JS(void, pf_show_quit_page, (int code), { Module.pfPage.quit(code); });
// clang-format on

bool CopyText(const std::string& text) {
    return pf_copy_text(text.c_str()) != 0;
}

void WakeAfter(double seconds) {
    pf_wake_after(seconds);
}

void ShowQuitPage(int code) {
    pf_show_quit_page(code);
}

}  // namespace WebPage
