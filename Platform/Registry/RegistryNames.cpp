#include "Platform/Registry/RegistryNames.h"

namespace orv::registry {

namespace {

char16_t foldUnit(char16_t c) {
    if (c >= u'A' && c <= u'Z') {
        return static_cast<char16_t>(c + 0x20);
    }
    if (c < 0xC0) {
        return c;
    }
    // Latin-1 capitals (the multiplication sign excepted).
    if (c <= 0xDE && c != 0xD7) {
        return static_cast<char16_t>(c + 0x20);
    }
    // Greek capitals Alpha..Omega (0x3A2 is unassigned).
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) {
        return static_cast<char16_t>(c + 0x20);
    }
    // Cyrillic capitals.
    if (c >= 0x410 && c <= 0x42F) {
        return static_cast<char16_t>(c + 0x20);
    }
    if (c >= 0x400 && c <= 0x40F) {
        return static_cast<char16_t>(c + 0x50);
    }
    return c;
}

}  // namespace

InternationalString foldCase(std::u16string_view text) {
    InternationalString folded;
    folded.reserve(text.size());
    for (char16_t c : text) {
        folded.push_back(foldUnit(c));
    }
    return folded;
}

InternationalString normaliseKeyPath(std::u16string_view path) {
    InternationalString result;
    std::size_t pos = 0;
    while (pos <= path.size()) {
        std::size_t end = path.find(u'\\', pos);
        if (end == std::u16string_view::npos) {
            end = path.size();
        }
        if (end > pos) {
            if (!result.empty()) {
                result.push_back(u'\\');
            }
            result.append(path.substr(pos, end - pos));
        }
        pos = end + 1;
    }
    return result;
}

InternationalString parentKeyPath(std::u16string_view normalisedPath) {
    const std::size_t sep = normalisedPath.rfind(u'\\');
    if (sep == std::u16string_view::npos) {
        return {};
    }
    return InternationalString(normalisedPath.substr(0, sep));
}

bool isDescendantKey(std::u16string_view foldedPath, std::u16string_view foldedAncestor) {
    if (foldedAncestor.empty()) {
        return !foldedPath.empty();
    }
    return foldedPath.size() > foldedAncestor.size() + 1 &&
           foldedPath.substr(0, foldedAncestor.size()) == foldedAncestor &&
           foldedPath[foldedAncestor.size()] == u'\\';
}

}  // namespace orv::registry
