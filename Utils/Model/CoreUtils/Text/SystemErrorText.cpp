#include "Utils/Model/CoreUtils/Text/SystemErrorText.h"

#include <climits>
#include <cstring>

std::optional<InternationalString> findSystemErrorText(std::uint32_t code) {
    if (code > static_cast<std::uint32_t>(INT_MAX)) {
        return std::nullopt;
    }
    // strerrordesc_np gives the fixed English text and null for unknown numbers; it does
    // not depend on the locale and is safe from any thread.
    const char* text = strerrordesc_np(static_cast<int>(code));
    if (text == nullptr || *text == '\0') {
        return std::nullopt;
    }
    return InternationalString::fromUtf8(text);
}
