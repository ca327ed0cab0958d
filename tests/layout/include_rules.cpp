/*
 * Checks the quoted includes of a source text against a table of which folder may include which.
 * ParseTable builds the table; ForbiddenIncludes then walks the source line by line, takes the
 * name out of each include, places both the file and that name in the table with FolderOf and
 * compares the two folders. It works on single lines of text without preprocessing, so an include
 * inside an #if block counts whatever the condition. Nothing is kept between calls and no file is
 * opened here.
 */
#include "include_rules.h"

#include <sstream>

namespace layout {
namespace {

// '\r' is among the trimmed characters because getline leaves it at the end of lines from files
// with Windows line ends.
std::string Trim(const std::string& s) {
    const auto begin = s.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return {};
    const auto end = s.find_last_not_of(" \t\r");
    return s.substr(begin, end - begin + 1);
}

// "a/b/c.h" gives "a/b"; a name without a slash gives an empty string, as an empty name does.
std::string DirectoryOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// The quoted name of an #include "..." line; empty for any other line.
std::string QuotedInclude(const std::string& line) {
    std::string s = Trim(line);
    if (s.empty() || s[0] != '#') return {};
    // Trimming again after the '#' accepts "#  include" as well.
    s = Trim(s.substr(1));
    const std::string keyword = "include";
    if (s.compare(0, keyword.size(), keyword) != 0) return {};
    s = Trim(s.substr(keyword.size()));
    if (s.size() < 2 || s[0] != '"') return {};
    // The search starts behind the opening quote, and whatever follows the closing one, such as a
    // comment, is ignored.
    const auto close = s.find('"', 1);
    if (close == std::string::npos) return {};
    return s.substr(1, close - 1);
}

}  // namespace

IncludeTable ParseTable(const std::string& text, std::vector<std::string>* errors) {
    IncludeTable table;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Without a '#', find gives npos and substr keeps the whole line.
        line = Trim(line.substr(0, line.find('#')));
        if (line.empty()) continue;
        const auto colon = line.find(':');
        const std::string folder = colon == std::string::npos ? std::string() : Trim(line.substr(0, colon));
        if (folder.empty()) {
            if (errors) errors->push_back("line " + std::to_string(number) + ": no \"folder:\"");
            continue;
        }
        // The entry is made even when no names follow, so "framework:" lists a folder that may
        // include only itself. A folder given on two lines gets the names of both.
        std::set<std::string>& allowed = table[folder];
        std::istringstream others(line.substr(colon + 1));
        std::string other;
        while (others >> other) allowed.insert(other);
    }
    return table;
}

std::string FolderOf(const IncludeTable& table, const std::string& path) {
    std::string best;
    for (const auto& [folder, allowed] : table) {
        // The slash check keeps "tables/x.h" out of "table", and the size check before it keeps
        // the index within the path.
        const bool leads = path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
                           path[folder.size()] == '/';
        if (leads && folder.size() > best.size()) best = folder;
    }
    return best;
}

std::vector<std::string> ForbiddenIncludes(const IncludeTable& table, const std::string& path,
                                           const std::string& text) {
    std::vector<std::string> found;
    const std::string where = "src/" + path + ":";
    const std::string from = FolderOf(table, path);
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::string name = QuotedInclude(line);
        // A name without a folder is a system or third-party header.
        if (DirectoryOf(name).empty()) continue;
        const std::string to = FolderOf(table, name);
        const std::string at = where + std::to_string(number) + ": ";
        // This comes first because table.at(from) below would throw for an unlisted folder. The
        // message repeats for each include that names a folder.
        if (from.empty()) {
            found.push_back(at + "the folder of this file is not in the include table");
        } else if (to.empty()) {
            found.push_back(at + "\"" + name + "\" is in no folder of the include table");
        } else if (to != from && table.at(from).count(to) == 0) {
            found.push_back(at + from + " may not include " + to + " (\"" + name + "\")");
        }
    }
    return found;
}

}  // namespace layout
