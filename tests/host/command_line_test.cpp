// The command line and the data directory of the desktop game.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/temp_dir.h"
#include "host/data_directory.h"
#include "host/host_options.h"
#include "host/scoped_env.h"

namespace {

namespace fs = std::filesystem;

// One command line and what must come of it. When ok is false, expected is not read, so the
// refused rows leave it empty.
struct OptionCase {
    const char* name;
    std::vector<std::string> args;
    bool ok;
    HostOptions expected;
};

// Starts from the default options and applies f, so a row names only the fields its arguments
// change. The comparison then also proves that the other fields kept their defaults.
HostOptions With(std::function<void(HostOptions&)> f) {
    HostOptions o;
    f(o);
    return o;
}

class CommandLine : public ::testing::TestWithParam<OptionCase> {};

TEST_P(CommandLine, IsReadOrRefusedWithAReason) {
    const OptionCase& c = GetParam();
    const ParsedOptions parsed = ParseHostOptions(c.args);
    // For a refused line only a non-empty reason counts; the options that come with it are not
    // looked at.
    if (!c.ok) {
        EXPECT_FALSE(parsed.error.empty());
        return;
    }
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    const HostOptions& o = parsed.options;
    EXPECT_EQ(o.dataDir, c.expected.dataDir);
    EXPECT_EQ(o.width, c.expected.width);
    EXPECT_EQ(o.height, c.expected.height);
    EXPECT_EQ(o.fullScreen, c.expected.fullScreen);
    EXPECT_EQ(o.instantAds, c.expected.instantAds);
    EXPECT_EQ(o.help, c.expected.help);
}

// Values are taken both as the next argument and after an equals sign, and the size accepts a
// small or a capital X. The overflow row has twenty digits, more than 64 bits hold, so it must be
// refused and not wrapped into some smaller width. The junk row proves that the whole value has to
// be read, not just its leading numbers.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLine,
    ::testing::Values(OptionCase{"Nothing", {}, true, HostOptions{}},
                      OptionCase{"Help", {"--help"}, true, With([](HostOptions& o) { o.help = true; })},
                      OptionCase{"ShortHelp", {"-h"}, true, With([](HostOptions& o) { o.help = true; })},
                      OptionCase{"DataDir", {"--data-dir", "/tmp/x"}, true, With([](HostOptions& o) {
                                     o.dataDir = "/tmp/x";
                                 })},
                      OptionCase{"DataDirEquals", {"--data-dir=/tmp/y"}, true, With([](HostOptions& o) {
                                     o.dataDir = "/tmp/y";
                                 })},
                      OptionCase{"Window", {"--window", "720x1280"}, true, With([](HostOptions& o) {
                                     o.width = 720;
                                     o.height = 1280;
                                 })},
                      OptionCase{"Everything",
                                 {"--fullscreen", "--instant-ads", "--window=600X1000", "--data-dir", "d"},
                                 true,
                                 With([](HostOptions& o) {
                                     o.fullScreen = true;
                                     o.instantAds = true;
                                     o.width = 600;
                                     o.height = 1000;
                                     o.dataDir = "d";
                                 })},
                      OptionCase{"DataDirWithoutValue", {"--data-dir"}, false, {}},
                      OptionCase{"DataDirEmpty", {"--data-dir="}, false, {}},
                      OptionCase{"WindowWithoutValue", {"--window"}, false, {}},
                      OptionCase{"WindowNoX", {"--window", "720"}, false, {}},
                      OptionCase{"WindowTiny", {"--window", "5x5"}, false, {}},
                      OptionCase{"WindowHuge", {"--window", "99999x1000"}, false, {}},
                      OptionCase{"WindowNegative", {"--window", "-540x960"}, false, {}},
                      OptionCase{"WindowJunk", {"--window", "540x960junk"}, false, {}},
                      OptionCase{"WindowOverflow", {"--window", "99999999999999999999x960"}, false, {}},
                      OptionCase{"FlagWithValue", {"--fullscreen=yes"}, false, {}},
                      OptionCase{"Unknown", {"--bogus"}, false, {}},
                      OptionCase{"Positional", {"file.txt"}, false, {}}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(CommandLineUsage, NamesEveryOptionAndTheExitCodes) {
    const std::string usage = HostUsage("petalfold");
    for (const char* word : {"--data-dir", "--window", "--fullscreen", "--instant-ads", "--help", "73", "64"})
        EXPECT_NE(usage.find(word), std::string::npos) << word;
}

TEST(CommandLineRefusal, NamesAnUnknownOptionOnOneLine) {
    // The line break inside the argument comes back as the four characters \x0a, which keeps the
    // message on one line. Only the first bad argument is named, though "x" would be refused as
    // well.
    const ParsedOptions parsed = ParseHostOptions({"--win\ndow", "x"});
    EXPECT_EQ(parsed.error, "unknown option: --win\\x0adow");
}

// Gives each test a fresh temporary folder as root_. The assertion in SetUp stops the test when
// none could be made, since with an empty root_ the paths built from it would be relative to the
// working directory.
class DataDirectoryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        temp_ = std::make_unique<testdir::ScopedTempDir>("pf_datadir_");
        ASSERT_FALSE(temp_->path().empty());
        root_ = temp_->path();
    }
    void TearDown() override { temp_.reset(); }
    std::unique_ptr<testdir::ScopedTempDir> temp_;
    fs::path root_;
};

TEST_F(DataDirectoryTest, AGivenDirectoryIsMadeAndEndsInASlash) {
    // Neither a nor b exists yet, so both levels have to be made.
    const fs::path dir = root_ / "a" / "b";
    const DataDirectory d = ResolveDataDirectory(dir.string());
    ASSERT_TRUE(d.error.empty()) << d.error;
    EXPECT_EQ(d.path, dir.string() + "/");
    EXPECT_TRUE(fs::is_directory(dir));
    // The write probe leaves nothing behind.
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(DataDirectoryTest, ThePerUserDirectoryFollowsHome) {
    // XDG_DATA_HOME takes precedence over HOME, so it is cleared to keep the setting of the
    // machine running the test out of the result.
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", root_.c_str());
    const DataDirectory d = ResolveDataDirectory("");
    ASSERT_TRUE(d.error.empty()) << d.error;
    EXPECT_EQ(d.path, (root_ / ".local/share/Petalfold/Matgo/").string());
}

TEST_F(DataDirectoryTest, NoHomeAndNoOptionIsRefused) {
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", nullptr);
    const DataDirectory d = ResolveDataDirectory("");
    EXPECT_TRUE(d.path.empty());
    // The message has to name both ways out: setting HOME or giving --data-dir.
    EXPECT_NE(d.error.find("HOME"), std::string::npos) << d.error;
    EXPECT_NE(d.error.find("--data-dir"), std::string::npos) << d.error;
    // An empty HOME is no home either.
    ScopedEnv empty("HOME", "");
    EXPECT_TRUE(ResolveDataDirectory("").path.empty());
    // The option still works without one.
    EXPECT_FALSE(ResolveDataDirectory((root_ / "given").string()).path.empty());
}

TEST_F(DataDirectoryTest, DirectoriesThatCannotTakeFilesAreRefused) {
    const fs::path file = root_ / "plain-file";
    {
        std::FILE* f = std::fopen(file.c_str(), "w");
        std::fclose(f);
    }
    // Four ways to fail: the path is a file, its parent is a file, the folder cannot be made, and
    // the folder exists but takes no new files. The last one passes a mere existence check and
    // shows only when a file is tried.
    for (const std::string& bad : {file.string(), (file / "below").string(),
                                   std::string("/proc/petalfold-nope"), std::string("/proc")}) {
        const DataDirectory d = ResolveDataDirectory(bad);
        EXPECT_TRUE(d.path.empty()) << bad;
        EXPECT_FALSE(d.error.empty()) << bad;
    }
}

TEST_F(DataDirectoryTest, AnEmptyOrRelativeXdgDataHomeCountsAsUnset) {
    ScopedEnv home("HOME", root_.c_str());
    for (const char* xdg : {"", "relative/data", "."}) {
        SCOPED_TRACE(xdg);
        // Set anew in each round while HOME stays at root_, so each of the three values must lead
        // to the same folder under HOME.
        ScopedEnv set("XDG_DATA_HOME", xdg);
        const DataDirectory d = ResolveDataDirectory("");
        ASSERT_TRUE(d.error.empty()) << d.error;
        EXPECT_EQ(d.path, (root_ / ".local/share/Petalfold/Matgo/").string());
    }
    // The counterpart: an absolute value wins over HOME, which is still set, and replaces the
    // .local/share part of the path.
    ScopedEnv absolute("XDG_DATA_HOME", (root_ / "xdg").c_str());
    EXPECT_EQ(ResolveDataDirectory("").path, (root_ / "xdg/Petalfold/Matgo/").string());
    // A relative HOME would put the profile wherever the game started.
    ScopedEnv unset("XDG_DATA_HOME", "");
    ScopedEnv relative("HOME", "somewhere");
    EXPECT_TRUE(ResolveDataDirectory("").path.empty());
}

// Runs check in a child process without root's rights (root enters any
// folder), and gives its exit code.
int WithoutRootRights(const std::function<bool()>& check) {
    const pid_t child = ::fork();
    if (child < 0) {
        // Waiting for no child would read as a clean exit.
        ADD_FAILURE() << "fork: " << std::strerror(errno);
        // No exit code is negative, so a caller comparing with 0 sees a failure.
        return -1;
    }
    // The child must not return into the test runner, or the remaining tests would run twice. Both
    // ways out use _exit, which also skips the exit handlers and unwritten output copied from the
    // parent.
    if (child == 0) {
        // The group goes first, because a process that has given up root may no longer change it.
        // Code 3 tells a failed change of rights from a failed check, which gives 1. Without root
        // nothing is changed and the check runs as it is.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal has no exit code and counts as -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(DataDirectoryTest, StrangeFoldersAreRefusedWithAReasonNeverThrown) {
    // A loop of two links, and a name longer than a file system takes.
    fs::create_symlink(root_ / "loop-b", root_ / "loop-a");
    // A link may be made before its target exists, so the first one dangles until this one closes
    // the loop.
    fs::create_symlink(root_ / "loop-a", root_ / "loop-b");
    // Common Linux file systems take names of up to 255 bytes; 300 is clearly over.
    const std::string longName(300, 'x');
    struct Case {
        const char* what;
        std::string dir;
        const char* reason;  // words of the message
    };
    // The reasons are the C library's words, in any case: "Too many levels of symbolic links" (glibc),
    // "Symbolic link loop" (musl, the browser edition's).
    for (const Case& c : {Case{"a link loop", (root_ / "loop-a").string(), "symbolic link"},
                          Case{"a link loop above", (root_ / "loop-a" / "data").string(), "symbolic link"},
                          Case{"a long name", (root_ / longName).string(), "too long"},
                          Case{"a long name above", (root_ / longName / "data").string(), "too long"}}) {
        SCOPED_TRACE(c.what);
        // Declared outside the macro so that the result can still be examined after the call.
        DataDirectory d;
        EXPECT_NO_THROW(d = ResolveDataDirectory(c.dir));
        EXPECT_TRUE(d.path.empty());
        std::string lower = d.error;
        // Lowering the message lets one lower-case phrase match either library's wording, so the
        // reasons in the table must be lower case too. The unsigned char parameter matters because
        // tolower is undefined for negative values other than EOF.
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
        EXPECT_NE(lower.find(c.reason), std::string::npos) << d.error;
    }
}

TEST_F(DataDirectoryTest, AFolderUnderAParentThePlayerMayNotEnterIsRefused) {
    fs::create_directories(root_ / "closed" / "inside");
    fs::permissions(root_ / "closed", fs::perms::none);
    // The child may run as another user, so root_ is opened to everyone. That leaves "closed" as
    // the only barrier on the path.
    fs::permissions(root_, fs::perms::all);
    const std::string under = (root_ / "closed" / "inside" / "data").string();
    // The check returns a bool instead of using expectations, because a failure recorded in the
    // child would never reach the parent's results.
    EXPECT_EQ(WithoutRootRights([&] {
                  const DataDirectory d = ResolveDataDirectory(under);
                  return d.path.empty() && d.error.find("Permission denied") != std::string::npos;
              }),
              0);
    // The rights are given back so that the folder's contents can be removed when the tests run
    // without root. The check above is an EXPECT, so this line is reached even when it fails.
    fs::permissions(root_ / "closed", fs::perms::owner_all);
}

}  // namespace
