// The toast a failed save owes the player: once per run of failures, on the
// screen that can show it.

#include <filesystem>
#include <functional>
#include <string>

#include "app_test_support.h"
#include "profile/app_manager.h"
#include "profile/atomic_file_testing.h"
#include "profile/vexo_util.h"

namespace apptest {
namespace {

using AtomicFileTesting::Fault;
using AtomicFileTesting::ScopedFault;

// Toasts carrying the save-failure text anywhere under node.
int ToastsUnder(fw::Node* node) {
    // Null counts as zero, so a layer pointer whose dynamic_cast failed makes the expected count
    // of 1 fail instead of crashing the test.
    if (!node) return 0;
    int n = 0;
    // The comparison adds 1 or 0 for this node itself; the loop below then adds the counts of its
    // whole subtree.
    if (auto* label = dynamic_cast<fw::Label*>(node)) n += label->getString() == AppManager::kSaveFailedText;
    for (const auto& child : node->getChildren()) n += ToastsUnder(child.get());
    return n;
}

class SaveFailureNoticeTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        // mkdtemp overwrites the six X characters in place, so it needs this writable string, and
        // dir_ may copy the name only after the call succeeds.
        std::string pattern = (std::filesystem::temp_directory_path() / "pf_notice_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        VexoUtil::SetWritablePath(dir_);
    }
    void TearDown() override {
        // Runs before the path is reset and the directory removed, so this last save still has its
        // folder.
        Save(Fault::None);  // leaves the shared profile saving normally again
        VexoUtil::SetWritablePath("");
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
        ShellTest::TearDown();
    }
    // The fault object lives until the function returns, so it spans exactly one save. The
    // captured stderr text is thrown away, but it must be fetched: googletest allows one stderr
    // capture at a time.
    static void Save(Fault fault) {
        ScopedFault inject(fault);
        testing::internal::CaptureStderr();
        AppManager::GetInstance()->Save();
        testing::internal::GetCapturedStderr();
    }
    std::string dir_;
};

TEST_F(SaveFailureNoticeTest, OneToastPerRunOfFailuresOnTheCurrentScreen) {
    auto* screen = runScreen<TestScreen>();
    ASSERT_NE(screen, nullptr);
    // The manager is shared between tests, so a good save first ends any run of failures and the
    // counts start from a known state.
    Save(Fault::None);
    EXPECT_EQ(ToastsUnder(screen), 0);

    Save(Fault::ShortWrite);
    EXPECT_EQ(ToastsUnder(screen), 1);
    Save(Fault::OpenTemp);
    EXPECT_EQ(ToastsUnder(screen), 1) << "the same run of failures is told once";

    Save(Fault::None);
    Save(Fault::FlushFails);
    // No time has been stepped since the first toast, so it is still up: 1 old + 1 new = 2.
    EXPECT_EQ(ToastsUnder(screen), 2) << "a new run after a good save is told again";

    // The toast goes by itself.
    runner().step(3.0);
    EXPECT_EQ(ToastsUnder(screen), 0);
}

TEST_F(SaveFailureNoticeTest, DuringACrossFadeTheScreenFadingInShowsIt) {
    auto* screen = runScreen<TestScreen>();
    ASSERT_NE(screen, nullptr);
    Save(Fault::None);
    fw::Scene* next = BuildLayerScene<TestScreen>();
    auto* nextLayer = dynamic_cast<TestScreen*>(next->getChildByName(kMainLayerName));
    screen->handOver(next, SceneTransition::CrossFade);
    runner().stepFrames(1);
    // Confirms that the main-layer lookup finds nothing at this point of the fade, so the toast
    // below has to reach the incoming layer without it.
    ASSERT_EQ(FindMainLayer(), nullptr);

    Save(Fault::RenameFails);
    EXPECT_EQ(ToastsUnder(nextLayer), 1);
    EXPECT_EQ(ToastsUnder(screen), 0) << "not on the screen that is going";
}

TEST_F(SaveFailureNoticeTest, AFailureWhileTheScreenLeavesWaitsForTheNextScreen) {
    auto* screen = runScreen<TestScreen>();
    ASSERT_NE(screen, nullptr);
    Save(Fault::None);
    screen->beginLeave();
    Save(Fault::OpenTemp);
    EXPECT_EQ(ToastsUnder(screen), 0);

    auto* next = runScreen<TestScreen>();
    ASSERT_NE(next, nullptr);
    // No save happens after beginLeave's failed one, so this toast can come only from that earlier
    // failure.
    EXPECT_EQ(ToastsUnder(next), 1) << "owed until a screen could show it";
}

}  // namespace
}  // namespace apptest
