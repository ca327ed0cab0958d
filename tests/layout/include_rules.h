#pragma once
// The folder -> folder include table and the check of a source file against it.

#include <map>
#include <set>
#include <string>
#include <vector>

namespace layout {

// Folder (relative to src/) -> the folders it may include besides itself.
using IncludeTable = std::map<std::string, std::set<std::string>>;

// Reads "folder: other other" lines; '#' starts a comment. A malformed line
// is reported in *errors and skipped.
IncludeTable ParseTable(const std::string& text, std::vector<std::string>* errors);

// The folder of the table a path (relative to src/) lies in: the longest
// listed folder that is a leading part of it; empty when none is.
std::string FolderOf(const IncludeTable& table, const std::string& path);

// One message per line of text (the file src/<path>) whose #include "a/b"
// the table does not allow, each "src/<path>:<line>: ...".
std::vector<std::string> ForbiddenIncludes(const IncludeTable& table, const std::string& path,
                                           const std::string& text);

}  // namespace layout
