#include "cli/IncludeFolders.h"

#include "device/HeaderFolder.h"
#include "fileio/PathText.h"

#include <algorithm>
#include <filesystem>

namespace quorvane::cli {

namespace {

namespace fs = std::filesystem;

#ifdef _WIN32
constexpr const char* Separators = "\\/";
#else
constexpr const char* Separators = "/";
#endif

// `name` against `part`, whose '*' stands for any run of characters.
bool Matches(std::string_view part, std::string_view name) {
    const auto star = part.find('*');
    if (star == std::string_view::npos)
        return part == name;
    if (name.substr(0, star) != part.substr(0, star))
        return false;
    const std::string_view after = part.substr(star + 1);
    for (std::size_t skip = star; skip <= name.size(); ++skip) {
        if (Matches(after, name.substr(skip)))
            return true;
    }
    return false;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Order of names with numbers in them, numbers by value: "1.9.7" before "1.10.3".
bool VersionLess(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (!IsDigit(a[i]) || !IsDigit(b[j])) {
            if (a[i] != b[j])
                return a[i] < b[j];
            ++i, ++j;
            continue;
        }
        const std::size_t iStart = i, jStart = j;
        while (i < a.size() && IsDigit(a[i]))
            ++i;
        while (j < b.size() && IsDigit(b[j]))
            ++j;
        std::string_view x = a.substr(iStart, i - iStart), y = b.substr(jStart, j - jStart);
        x.remove_prefix(std::min(x.find_first_not_of('0'), x.size()));
        y.remove_prefix(std::min(y.find_first_not_of('0'), y.size()));
        if (x.size() != y.size())
            return x.size() < y.size();
        if (x != y)
            return x < y;
    }
    return a.size() - i < b.size() - j;
}

// The names of the folders in `folder` that match `part`, newest first.
std::vector<std::string> MatchingFolders(const std::string& folder, const std::string& part) {
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(PathOf(folder.empty() ? "." : folder), error), end;
         !error && it != end; it.increment(error)) {
        const std::string name = TextOf(it->path().filename());
        std::error_code kindError;
        if (Matches(part, name) && it->is_directory(kindError))
            names.push_back(name);
    }
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return VersionLess(b, a); });
    return names;
}

} // namespace

std::vector<std::string> ExpandFolderPattern(const std::string& pattern) {
    const auto star = pattern.find('*');
    if (star == std::string::npos)
        return {pattern};
    // The pattern as the folder above the part with the star, the part, and the rest.
    const auto before = pattern.find_last_of(Separators, star);
    const std::string folder = before == std::string::npos ? "" : pattern.substr(0, before + 1);
    const auto after = pattern.find_first_of(Separators, star);
    const std::string part = pattern.substr(folder.size(), after - folder.size());
    const std::string rest = after == std::string::npos ? "" : pattern.substr(after);
    std::vector<std::string> folders;
    for (const std::string& name : MatchingFolders(folder, part)) {
        for (std::string& found : ExpandFolderPattern(folder + name + rest)) {
            std::error_code error;
            if (fs::is_directory(PathOf(found), error))
                folders.push_back(std::move(found));
        }
    }
    return folders;
}

std::vector<std::string> DefaultIncludeDirs() {
    std::vector<std::string> dirs;
    for (const char* pattern : DefaultIncludeFolders) {
        for (std::string& dir : ExpandFolderPattern(pattern))
            dirs.push_back(std::move(dir));
    }
    return dirs;
}

std::string DefaultIncludeFoldersText() {
    std::string text;
    for (const char* pattern : DefaultIncludeFolders)
        text += (text.empty() ? "" : "; ") + std::string(pattern);
    return text;
}

} // namespace quorvane::cli
