// The folders that --device searches when no -I is given: DefaultIncludeFolders, each pattern
// among them expanded to the folders that exist when the tool runs, so that a pack installed
// or updated since is found without a new build.
#pragma once

#include <string>
#include <vector>

namespace quorvane::cli {

// The folders that `pattern` names. A '*' stands for any run of characters within one part of
// the path; the folders that match a part are taken newest first (numbers in their names
// compared by value, so "1.10.3" comes before "1.9.7"), so that a newer pack's header is found
// before an older one's. A pattern without a '*' is the one folder it names, whether it exists
// or not.
std::vector<std::string> ExpandFolderPattern(const std::string& pattern);

// DefaultIncludeFolders, expanded.
std::vector<std::string> DefaultIncludeDirs();

// DefaultIncludeFolders as --help lists them, patterns as they are written, "; " between them.
std::string DefaultIncludeFoldersText();

} // namespace quorvane::cli
