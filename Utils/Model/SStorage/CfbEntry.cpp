#include "Utils/Model/SStorage/CfbEntry.h"

#include <algorithm>
#include <chrono>

namespace {

// Simple upper-casing of one UTF-16 unit, as the directory order uses it: Latin, Greek
// and Cyrillic letters, which covers the names the system and common tools write.
char16_t toUpperUnit(char16_t c) {
    if (c >= u'a' && c <= u'z') {
        return static_cast<char16_t>(c - 0x20);
    }
    if (c < 0xE0) {
        return c;
    }
    if (c <= 0xFE) {
        return c == 0xF7 ? c : static_cast<char16_t>(c - 0x20);
    }
    if (c == 0xFF) {
        return 0x178;
    }
    if (c >= 0x100 && c <= 0x17F) {
        // Latin Extended-A pairs its letters: upper case on the even or the odd unit.
        const bool oddUpper = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
        if (c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) {
            return c;
        }
        if (oddUpper) {
            return (c % 2 == 0) ? static_cast<char16_t>(c - 1) : c;
        }
        return (c % 2 == 1) ? static_cast<char16_t>(c - 1) : c;
    }
    if (c >= 0x3B1 && c <= 0x3CB && c != 0x3C2) {
        return static_cast<char16_t>(c - 0x20);
    }
    if (c >= 0x430 && c <= 0x44F) {
        return static_cast<char16_t>(c - 0x20);
    }
    if (c >= 0x450 && c <= 0x45F) {
        return static_cast<char16_t>(c - 0x50);
    }
    return c;
}

}  // namespace

namespace Cfb {

int compareNames(std::u16string_view lhs, std::u16string_view rhs) {
    if (lhs.size() != rhs.size()) {
        return lhs.size() < rhs.size() ? -1 : 1;
    }
    for (std::size_t i = 0; i < lhs.size(); ++i) {
        const char16_t a = toUpperUnit(lhs[i]);
        const char16_t b = toUpperUnit(rhs[i]);
        if (a != b) {
            return a < b ? -1 : 1;
        }
    }
    return 0;
}

bool isValidName(std::u16string_view name) {
    if (name.empty() || name.size() > CfbEntry::maxNameLength) {
        return false;
    }
    return std::none_of(name.begin(), name.end(), [](char16_t c) {
        return c == u'/' || c == u'\\' || c == u':' || c == u'!' || c == u'\0';
    });
}

std::uint64_t currentFileTime() {
    // FILETIME counts 100 ns steps from 1601; the Unix epoch lies 11644473600 s later.
    constexpr std::uint64_t epochDifference = 11644473600ULL * 10000000ULL;
    const auto sinceEpoch = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    return epochDifference + static_cast<std::uint64_t>(sinceEpoch.count() / 100);
}

}  // namespace Cfb

CfbEntry::CfbEntry(Type type, std::u16string name) : m_type(type), m_name(std::move(name)) {}

CfbEntry* CfbEntry::findChild(std::u16string_view name) const {
    const auto it = std::lower_bound(m_children.begin(), m_children.end(), name,
                                     [](const std::unique_ptr<CfbEntry>& child, std::u16string_view key) {
                                         return Cfb::compareNames(child->name(), key) < 0;
                                     });
    if (it != m_children.end() && Cfb::compareNames((*it)->name(), name) == 0) {
        return it->get();
    }
    return nullptr;
}

CfbEntry& CfbEntry::addChild(std::unique_ptr<CfbEntry> child) {
    const auto it = std::lower_bound(m_children.begin(), m_children.end(), child->name(),
                                     [](const std::unique_ptr<CfbEntry>& existing, std::u16string_view key) {
                                         return Cfb::compareNames(existing->name(), key) < 0;
                                     });
    return **m_children.insert(it, std::move(child));
}

bool CfbEntry::adoptChildren(std::vector<std::unique_ptr<CfbEntry>> children) {
    const auto before = [](const std::unique_ptr<CfbEntry>& a, const std::unique_ptr<CfbEntry>& b) {
        return Cfb::compareNames(a->name(), b->name()) < 0;
    };
    std::sort(children.begin(), children.end(), before);
    const auto same = [](const std::unique_ptr<CfbEntry>& a, const std::unique_ptr<CfbEntry>& b) {
        return Cfb::compareNames(a->name(), b->name()) == 0;
    };
    if (std::adjacent_find(children.begin(), children.end(), same) != children.end()) {
        return false;
    }
    m_children = std::move(children);
    return true;
}

std::unique_ptr<CfbEntry> CfbEntry::takeChild(std::u16string_view name) {
    for (auto it = m_children.begin(); it != m_children.end(); ++it) {
        if (Cfb::compareNames((*it)->name(), name) == 0) {
            std::unique_ptr<CfbEntry> child = std::move(*it);
            m_children.erase(it);
            return child;
        }
    }
    return nullptr;
}
