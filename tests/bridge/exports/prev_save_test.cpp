// The earlier edition's profile: the request, the host's answer within its
// call, and the byte arrays it arrives in.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "answers_test_support.h"
#include "bridge/exports/native_handlers.h"

namespace answers_test {
namespace {

namespace nh = NativeHandlers;

// Takes the text without its terminating zero, as a Java byte array would hold it.
std::vector<std::uint8_t> Bytes(const std::string& text) {
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

// The scripted host answers inside the chkPrevSave call, so request() returns with the answer
// already handled. The success action notes the level at that moment, which shows whether the
// profile was ready before it ran.
class PrevSave : public HostAnswers {
  protected:
    // The host answers chkPrevSave by handing over `bytes` with `code`.
    void hostAnswers(int code, std::vector<std::uint8_t> bytes) {
        // The bytes are captured by copy, because the script runs after hostAnswers has returned.
        // An empty array is handed over as null with size 0.
        host_->Script("chkPrevSave", [code, bytes](const HostCall&) {
            nh::nativeonPrevSave(code, bytes.empty() ? nullptr : bytes.data(), bytes.size());
            return HostAnswer{};
        });
    }
    // What the profile held when the success action ran.
    int levelAtSuccess_ = -1;
    int successes_ = 0;
    int failures_ = 0;
    void request() {
        JNIAddonData::getPrevSaveData(
            [this] {
                ++successes_;
                levelAtSuccess_ = app().m_iUserLevel;
            },
            [this] { ++failures_; });
    }
};

// The offered text says level 9, yet the profile starts at level 1 with 10000 in both money
// fields, so the text played no part.
TEST_F(PrevSave, NoEarlierDataMakesANewProfileAndRunsTheSuccessWithinTheHostsCall) {
    hostAnswers(0, Bytes("_m_i유저레벨=9\n"));  // ignored for code 0
    request();
    const std::vector<HostCall> calls = host_->CallsTo("chkPrevSave");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].classPath, "com/raduzov/assist/PrevSave");
    EXPECT_EQ(calls[0].signature, "()V");
    EXPECT_EQ(successes_, 1);
    EXPECT_EQ(levelAtSuccess_, 1) << "the profile is made before the success runs";
    EXPECT_EQ(app().m_lUserMoney, 10000);
    EXPECT_EQ(app().m_lComMoney, 10000);
    EXPECT_TRUE(std::filesystem::exists(saveFile()));
    EXPECT_EQ(failures_, 0);
}

// A key is found even with other text before it on the line, as in the first entry.
TEST_F(PrevSave, TheEarlierTextIsImportedAndSaved) {
    hostAnswers(1, Bytes("PREFIX_m_i유저레벨=7\n_m_l유저머니=55000\n_m_i승리=12\n_m_iGameSpeed=1\n"));
    request();
    EXPECT_EQ(successes_, 1);
    EXPECT_EQ(levelAtSuccess_, 7);
    EXPECT_EQ(app().m_lUserMoney, 55000);
    EXPECT_EQ(app().m_iWin, 12);
    // The text says 1 but the profile ends with 3: this value is not taken over as written.
    EXPECT_EQ(app().m_iGameSpeed, 3);
    EXPECT_TRUE(std::filesystem::exists(saveFile()));
    EXPECT_EQ(failures_, 0);
}

// The handler is called directly with no request stored, so the import alone is tested, without a
// success action.
TEST_F(PrevSave, ByteArraysAreReadUpToAZeroByteOrTheirEnd) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        int level;
        int wins;
        int losses;
    };
    // Level 7, a zero byte, then 5 wins. Reading stops at the zero, so the wins stay 0.
    std::vector<std::uint8_t> embedded = Bytes("_m_i유저레벨=7\n");
    embedded.push_back(0);
    for (std::uint8_t b : Bytes("_m_i승리=5\n")) embedded.push_back(b);
    // Exactly as long as its text: a read past the end would be caught by
    // the address sanitizer.
    const std::vector<std::uint8_t> unterminated = Bytes("_m_i유저레벨=6\n_m_i승리=5\n_m_i패배=3");
    const Case cases[] = {
        {"text after a zero byte is not read", embedded, 7, 0, 0},
        {"no terminator: the whole array, the last entry lacks its line end", unterminated, 6, 5, 0},
        {"empty array", {}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this reset, values from the case before would remain where the new text sets
        // none.
        static_cast<S_SAVE_DATA&>(app()) = S_SAVE_DATA{};
        app().prevSaveText.clear();
        nh::nativeonPrevSave(1, c.bytes.empty() ? nullptr : c.bytes.data(), c.bytes.size());
        EXPECT_EQ(app().m_iUserLevel, c.level);
        EXPECT_EQ(app().m_iWin, c.wins);
        EXPECT_EQ(app().m_iLose, c.losses);
    }
}

// The cloud text goes through import and save like a previous-save answer, but leaves the stored
// success alone. That success runs once, when the previous-save answer finally comes.
TEST_F(PrevSave, CloudLoadImportsButDoesNotRunTheSuccess) {
    host_->ScriptMissing("chkPrevSave");  // a host that never answers
    request();
    EXPECT_EQ(successes_, 0);
    const std::vector<std::uint8_t> text = Bytes("_m_i유저레벨=8\n");
    nh::nativeOnGoogleLoadWithData(text.data(), text.size());
    EXPECT_EQ(app().m_iUserLevel, 8);
    EXPECT_TRUE(std::filesystem::exists(saveFile()));
    EXPECT_EQ(successes_, 0);
    EXPECT_EQ(failures_, 0);
    // A later previous-save answer runs the success that is still stored.
    nh::nativeonPrevSave(0, nullptr, 0);
    EXPECT_EQ(successes_, 1);
}

// Five codes, each with its own request. 0, 1, 2 and -1 run the success, which makes four; 201
// runs neither action.
TEST_F(PrevSave, TheFailureActionIsNeverRun) {
    for (int code : {0, 1, 2, 201, -1}) {
        SCOPED_TRACE(code);
        hostAnswers(code, Bytes("_m_i유저레벨=3\n"));
        request();
    }
    EXPECT_EQ(failures_, 0);
    EXPECT_EQ(successes_, 4) << "every code but 201 runs the success";
}

}  // namespace
}  // namespace answers_test
