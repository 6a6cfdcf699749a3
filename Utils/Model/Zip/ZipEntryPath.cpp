#include "Utils/Model/Zip/ZipEntryPath.h"

#include <vector>

namespace ZipEntryPath {
namespace {

bool isSeparator(char c) {
    return c == '/' || c == '\\';
}

std::vector<std::string_view> components(std::string_view name) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= name.size(); ++i) {
        if (i == name.size() || isSeparator(name[i])) {
            parts.push_back(name.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

}  // namespace

std::string bareFileName(std::string_view name) {
    while (!name.empty() && isSeparator(name.back())) {
        name.remove_suffix(1);
    }
    const std::size_t last = name.find_last_of("/\\");
    return std::string(last == std::string_view::npos ? name : name.substr(last + 1));
}

bool isSafeComponent(std::string_view component) {
    if (component.empty() || component == "." || component == "..") {
        return false;
    }
    for (char c : component) {
        if (isSeparator(c) || c == '\0') {
            return false;
        }
    }
    return true;
}

std::optional<std::filesystem::path> safeRelativePath(std::string_view name) {
    if (name.empty() || isSeparator(name.front()) || (name.size() >= 2 && name[1] == ':')) {
        return std::nullopt;
    }
    std::filesystem::path relative;
    for (std::string_view part : components(name)) {
        if (part.empty() || part == ".") {
            continue;
        }
        if (!isSafeComponent(part)) {
            return std::nullopt;
        }
        relative /= std::string(part);
    }
    if (relative.empty()) {
        return std::nullopt;
    }
    return relative;
}

bool isWithin(const std::filesystem::path& path, const std::filesystem::path& root) {
    auto p = path.begin();
    for (auto r = root.begin(); r != root.end(); ++r, ++p) {
        if (r->empty() && std::next(r) == root.end()) {
            break;  // a trailing separator of root
        }
        if (p == path.end() || *p != *r) {
            return false;
        }
    }
    return true;
}

}  // namespace ZipEntryPath
