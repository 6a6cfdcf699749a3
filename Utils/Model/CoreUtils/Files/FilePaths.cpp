// The text-only operations of FileMethods: composing and taking apart paths.

#include "Utils/Model/CoreUtils/Files/FileMethods.h"

#include "Utils/Model/Base/VAssert.h"

#include <algorithm>

namespace {

constexpr char16_t kSeparator = u'/';
constexpr char16_t kForeignSeparator = u'\\';

InternationalString normalised(const char16_t* text) {
    InternationalString path(text);
    FileMethods::normalisePath(path);
    return path;
}

}  // namespace

void FileMethods::normalisePath(InternationalString& path) {
    std::replace(path.begin(), path.end(), kForeignSeparator, kSeparator);
}

InternationalString FileMethods::getPathFromFilename(const char16_t* pFilename) {
    if (pFilename == nullptr) {
        VAssertDoAssertion(u"FileMethods::getPathFromFilename", __LINE__, "pFilename != NULL");
        return {};
    }
    const InternationalString path = normalised(pFilename);
    const auto slash = path.find_last_of(kSeparator);
    return slash == InternationalString::npos ? InternationalString() : path.substr(0, slash);
}

bool FileMethods::isPathPresent(const char16_t* pFilename) { return !getPathFromFilename(pFilename).empty(); }

InternationalString FileMethods::getFilenameAndExtFromPath(const char16_t* pPathname) {
    if (pPathname == nullptr) {
        VAssertDoAssertion(u"FileMethods::getFilenameAndExtFromPath", __LINE__, "pPathname != NULL");
        return {};
    }
    const InternationalString path = normalised(pPathname);
    const auto slash = path.find_last_of(kSeparator);
    return slash == InternationalString::npos ? path : path.substr(slash + 1);
}

InternationalString FileMethods::getFilenameFromPath(const char16_t* pPathname) {
    const InternationalString path(pPathname);
    const auto slash = path.find_last_of(kSeparator);
    const std::size_t start = slash == InternationalString::npos ? 0 : slash + 1;
    auto end = path.find_last_of(u'.');
    if (end == InternationalString::npos || end < start) {
        end = path.size();
    }
    return path.substr(start, end - start);
}

InternationalString FileMethods::getExtensionFromFilename(const char16_t* pFilename) {
    const InternationalString path = normalised(pFilename);
    const auto dot = path.find_last_of(u'.');
    if (dot == InternationalString::npos || dot + 1 == path.size()) {
        return {};
    }
    const auto slash = path.find_last_of(kSeparator);
    if (slash != InternationalString::npos && dot < slash) {
        return {};
    }
    return path.substr(dot + 1);
}

InternationalString FileMethods::buildExtension(const char16_t* pExtension) {
    if (pExtension == nullptr) {
        return {};
    }
    if (pExtension[0] == u'.') {
        return InternationalString(pExtension);
    }
    return u"." + InternationalString(pExtension);
}

void FileMethods::setFileExtension(InternationalString& path, const char16_t* pExtension) {
    normalisePath(path);
    const auto dot = path.find_last_of(u'.');
    const auto slash = path.find_last_of(kSeparator);
    if (dot != InternationalString::npos && (slash == InternationalString::npos || dot > slash)) {
        path.resize(dot);
    }
    path += buildExtension(pExtension);
}

InternationalString FileMethods::composePath(const char16_t* pDirectory, const char16_t* pName,
                                             const char16_t* pExtension) {
    InternationalString result = normalised(pDirectory);
    if (!result.empty() && result.back() != kSeparator) {
        result += kSeparator;
    }
    InternationalString name = normalised(pName);
    if (!name.empty() && name.back() == kSeparator) {
        name.pop_back();
    }
    result += name;
    result += buildExtension(pExtension);
    return result;
}

InternationalString FileMethods::appendPath(const char16_t* pPath, const char16_t* pName) {
    InternationalString result(pPath);
    if (!result.empty() && result.back() != kSeparator) {
        result += kSeparator;
    }
    result += InternationalString(pName);
    return result;
}

InternationalString FileMethods::getValidFilename(const char16_t* pText, char16_t replacement) {
    static constexpr std::u16string_view kInvalid = u"\\?*./\":<>|";
    InternationalString result(pText);
    for (char16_t& unit : result) {
        if (kInvalid.find(unit) != std::u16string_view::npos) {
            unit = replacement;
        }
    }
    return result;
}

bool FileMethods::isTheSameDirectory(const char16_t* pPathname1, const char16_t* pPathname2) {
    if (pPathname1 == nullptr || pPathname2 == nullptr) {
        VAssertDoAssertion(u"FileMethods::isTheSameDirectory", __LINE__,
                           "pPathname1 != NULL && pPathname2 != NULL");
        return pPathname1 == pPathname2;
    }
    auto withoutTrailingSeparator = [](const char16_t* text) {
        InternationalString path = normalised(text);
        if (!path.empty() && path.back() == kSeparator) {
            path.pop_back();
        }
        return path;
    };
    return withoutTrailingSeparator(pPathname1) == withoutTrailingSeparator(pPathname2);
}

InternationalString FileMethods::getWinCECompatiblePath(const char16_t* pPathname) {
    return InternationalString(pPathname);
}

InternationalString FileMethods::escapeForCSV(const InternationalString& text) {
    if (text.find(u',') == InternationalString::npos) {
        return text;
    }
    InternationalString result;
    result.reserve(text.size() + 2);
    result += u'"';
    for (char16_t unit : text) {
        result += unit;
        if (unit == u'"') {
            result += u'"';
        }
    }
    result += u'"';
    return result;
}
