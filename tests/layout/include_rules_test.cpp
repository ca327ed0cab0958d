// Every #include "folder/..." of src/ is one the include table allows.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "include_rules.h"

namespace layout {
namespace {

namespace fs = std::filesystem;

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, not an error, so
// callers have to check what they got.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Five folders, two of them with nothing allowed. The raw string begins with a line break, so
// parsing also meets a blank line, a comment line and a trailing comment.
const char* const kSmallTable = R"(
# comment
framework:
profile: bridge   # trailing comment
bridge:
bridge/exports: profile bridge
table: framework profile bridge bridge/exports
)";

TEST(IncludeRules, ReadsTheTable) {
    std::vector<std::string> errors;
    IncludeTable table = ParseTable(kSmallTable, &errors);
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(table.size(), 5u);
    EXPECT_TRUE(table.at("framework").empty());
    EXPECT_EQ(table.at("profile"), (std::set<std::string>{"bridge"}));
    EXPECT_EQ(table.at("table").size(), 4u);

    // Reuses the vector that was empty after the first table, so the single error must come from
    // this text. The number 2 shows that lines are counted from one.
    ParseTable("framework:\nno colon here\n", &errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "line 2: no \"folder:\"");
}

TEST(IncludeRules, APathLiesInTheLongestListedFolder) {
    // Passing null for errors is allowed; malformed lines would then be skipped silently.
    IncludeTable table = ParseTable(kSmallTable, nullptr);
    EXPECT_EQ(FolderOf(table, "bridge/host_bridge.h"), "bridge");
    EXPECT_EQ(FolderOf(table, "bridge/exports/jni_tool.h"), "bridge/exports");
    EXPECT_EQ(FolderOf(table, "table/deep/x.h"), "table");
    EXPECT_EQ(FolderOf(table, "tables/x.h"), "");
    EXPECT_EQ(FolderOf(table, "screens/x.h"), "");
}

// The whole list of messages is compared, so wording, line number and order all matter, and an
// empty list means that nothing may be reported. Paths are given relative to src/, and the check
// adds that prefix itself.
TEST(IncludeRules, NamesFileAndLineOfEachIncludeOutsideTheTable) {
    IncludeTable table = ParseTable(kSmallTable, nullptr);
    struct Case {
        const char* path;
        const char* text;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {"profile/a.cpp", "#include \"profile/a.h\"\n#include \"bridge/b.h\"\n#include <vector>\n", {}},
        {"profile/a.cpp",
         "#include \"profile/a.h\"\n\n#include \"framework/node.h\"\n",
         {"src/profile/a.cpp:3: profile may not include framework (\"framework/node.h\")"}},
        // Spacing after '#' and before the name is still an include.
        {"bridge/x.cpp",
         "  #  include   \"profile/app_manager.h\"  // why\n",
         {"src/bridge/x.cpp:1: bridge may not include profile (\"profile/app_manager.h\")"}},
        // A subfolder is a folder of its own, in both directions.
        {"bridge/exports/t.cpp",
         "#include \"bridge/a.h\"\n#include \"table/scene_game.h\"\n",
         {"src/bridge/exports/t.cpp:2: bridge/exports may not include table (\"table/scene_game.h\")"}},
        {"bridge/h.cpp",
         "#include \"bridge/exports/jni_tool.h\"\n",
         {"src/bridge/h.cpp:1: bridge may not include bridge/exports (\"bridge/exports/jni_tool.h\")"}},
        {"table/t.cpp",
         "#include \"screens/scene_menu.h\"\n",
         {"src/table/t.cpp:1: \"screens/scene_menu.h\" is in no folder of the include table"}},
        {"screens/s.cpp",
         "#include \"profile/a.h\"\n",
         {"src/screens/s.cpp:1: the folder of this file is not in the include table"}},
        // Names without a folder, commented-out lines and other directives are no includes of ours.
        {"framework/f.cpp", "#include \"stb.h\"\n// #include \"profile/a.h\"\n#pragma once\n", {}},
    };
    for (const Case& c : cases) {
        // Prints the source text with a failure, since the cases share one assertion.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ForbiddenIncludes(table, c.path, c.text), c.want);
    }
}

// Applies the rules to the real tree under PF_SOURCE_DIR, which the build has to define. A new
// folder in src/ needs a line in allowed_includes.txt as soon as one of its files includes a name
// with a folder.
TEST(IncludeRules, EveryIncludeOfTheSourceTreeIsAllowed) {
    const fs::path root(PF_SOURCE_DIR);
    std::vector<std::string> errors;
    IncludeTable table = ParseTable(ReadFile(root / "tests/layout/allowed_includes.txt"), &errors);
    ASSERT_TRUE(errors.empty()) << errors[0];
    // ReadFile gives an empty string for a missing table file, which parses without errors; this
    // is what catches it.
    ASSERT_FALSE(table.empty());
    // Every folder the table names as allowed is a folder of the table too.
    for (const auto& [folder, allowed] : table) {
        // FolderOf returns only folders that have a line of their own, so a misspelt name among
        // the allowed ones would never match anything.
        for (const std::string& other : allowed) EXPECT_TRUE(table.count(other)) << folder << ": " << other;
    }

    std::vector<std::string> found;
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root / "src")) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        ++files;
        // generic_string gives forward slashes on every platform, which the table and FolderOf
        // rely on.
        const std::string path = fs::relative(entry.path(), root / "src").generic_string();
        std::vector<std::string> here = ForbiddenIncludes(table, path, ReadFile(entry.path()));
        found.insert(found.end(), here.begin(), here.end());
    }
    // A walk that finds few or no files would otherwise pass with nothing checked.
    EXPECT_GT(files, 100);
    // Findings are gathered over all files and printed together, so one run shows every include to
    // change.
    std::ostringstream all;
    for (const std::string& f : found) all << f << "\n";
    EXPECT_TRUE(found.empty()) << all.str();
}

}  // namespace
}  // namespace layout
