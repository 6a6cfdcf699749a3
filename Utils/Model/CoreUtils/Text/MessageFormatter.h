#pragma once

#include "Utils/Model/CoreUtils/Text/FormatArg.h"
#include "Utils/Model/Base/InternationalString.h"

#include <string_view>

// The one formatter of the system for texts with values. It reads two notations:
//
// - printf style, as the user-interface texts and the log lines use it: "%s", "%d",
//   "%08X", "%-10.3f", "%c", "%p", "%%", with the flags - + blank # 0, a width and a
//   precision (numbers or "*"), and the length letters h hh l ll L j z t I I32 I64 w;
// - message-formatter inserts, as the numbered message texts use them: "%1" to "%99",
//   each with an optional printf conversion between exclamation marks ("%1!s!",
//   "%2!d!", "%3!08X!"), "%n" for a line break, "%0" to end the text, and "%%", "%.",
//   "%!", "% ", "%r", "%t" for the character itself.
//
// Every conversion is checked against the type of the value it receives: a text for
// "%s", a number for "%d" and so on (integers are accepted for "%c" and for the
// floating-point conversions). A format that cannot be read, a missing value or a
// value of the wrong kind fails the whole expansion: the functions then return false,
// leave `out` empty and describe the problem in `problem` when it is given.
// "%n" of printf is refused. Widths and precisions above 1024 are refused, so that a
// damaged text cannot ask for huge buffers.
bool formatPrintf(std::u16string_view format, FormatArgs args, InternationalString& out,
                  InternationalString* problem = nullptr);
bool formatInserts(std::u16string_view format, FormatArgs args, InternationalString& out,
                   InternationalString* problem = nullptr);

// printf-style expansion of fixed formats of the code itself. A failure is reported
// through the assertion handler (function "formatString") and gives the empty text.
InternationalString formatStringArgs(std::u16string_view format, FormatArgs args);

template <class... Args>
InternationalString formatString(std::u16string_view format, const Args&... args) {
    const auto packed = makeFormatArgs(args...);
    return formatStringArgs(format, packed);
}
