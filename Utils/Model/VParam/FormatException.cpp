#include "Utils/Model/VParam/FormatException.h"

#include "Utils/Model/CoreUtils/Text/InternationalMsg.h"

namespace {
constexpr std::int32_t kInvalidFormatText = 170;
}

FormatException::FormatException(const InternationalString& text) {
    append(InternationalMsg(kInvalidFormatText, text.c_str()).getString());
}

FormatException::FormatException(const char16_t* text) : FormatException(InternationalString(text)) {}

FormatException::~FormatException() = default;
