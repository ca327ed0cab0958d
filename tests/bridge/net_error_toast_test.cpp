/*
 * Installs a recording handler, shows codes and compares what arrived. The handler captures a
 * test's locals by reference, so it is cleared before they go out of scope.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/net_error_toast.h"

namespace {

struct Shown {
    int code;
    std::string text;
};

TEST(NetErrorToast, TheCodeChoosesTheTextAndOtherCodesShowNothing) {
    std::vector<Shown> shown;
    NetErrorToast::SetHandler([&](int code, const std::string& text) { shown.push_back({code, text}); });
    // Of the six codes only 100 and 10 arrive, in call order; 101 is a near miss that must stay
    // silent.
    for (int code : {100, 10, 7, 0, -1, 101}) NetErrorToast::Show(code);
    NetErrorToast::SetHandler(nullptr);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].code, 100);
    EXPECT_EQ(shown[0].text, "네트워크 연결을 확인해 주세요.");
    EXPECT_EQ(shown[1].code, 10);
    EXPECT_EQ(shown[1].text, "영상 로드 실패.다시 시도해 주세요.");
    EXPECT_EQ(NetErrorToast::TextFor(7), "");
}

TEST(NetErrorToast, WithoutAHandlerShowingIsHarmless) {
    NetErrorToast::SetHandler(nullptr);
    NetErrorToast::Show(100);
    // A handler that replaces itself while it runs.
    int calls = 0;
    NetErrorToast::SetHandler([&](int, const std::string&) {
        ++calls;
        NetErrorToast::SetHandler(nullptr);
    });
    // The first call drops the handler, so the second finds none.
    NetErrorToast::Show(10);
    NetErrorToast::Show(10);
    EXPECT_EQ(calls, 1);
}

}  // namespace
