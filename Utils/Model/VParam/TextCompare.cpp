#include "Utils/Model/VParam/TextCompare.h"

#include <cwctype>

namespace {

char16_t foldCase(char16_t unit) {
    if (unit < 0x80) {
        return (unit >= u'A' && unit <= u'Z') ? static_cast<char16_t>(unit + (u'a' - u'A')) : unit;
    }
    if (unit >= 0xD800 && unit <= 0xDFFF) {
        return unit;  // surrogate halves are compared as they are
    }
    return static_cast<char16_t>(std::towlower(static_cast<std::wint_t>(unit)));
}

}  // namespace

bool equalsIgnoringCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && foldCase(a[i]) != foldCase(b[i])) {
            return false;
        }
    }
    return true;
}
