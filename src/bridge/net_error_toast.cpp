/*
 * Turns a host error code into a Korean message and passes both to a single replaceable handler,
 * which a mutex guards.
 */
#include "bridge/net_error_toast.h"

#include <mutex>
#include <utility>

namespace NetErrorToast {
namespace {
std::mutex g_mutex;
Handler g_handler;
}  // namespace

std::string TextFor(int code) {
    switch (code) {
        case 100:
            return "네트워크 연결을 확인해 주세요.";
        case 10:
            return "영상 로드 실패.다시 시도해 주세요.";
        default:
            return {};
    }
}

void SetHandler(Handler handler) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_handler = std::move(handler);
}

void Show(int code) {
    std::string text = TextFor(code);
    if (text.empty()) return;
    Handler handler;
    {
        // The copy keeps the callable alive through the call below, even if SetHandler replaces
        // the stored one meanwhile.
        std::lock_guard<std::mutex> lock(g_mutex);
        handler = g_handler;
    }
    // Called outside the lock: the builder may replace the handler.
    if (handler) handler(code, text);
}

}  // namespace NetErrorToast
