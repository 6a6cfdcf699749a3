#pragma once

#include "Utils/Model/CoreUtils/Text/CodePageConversion.h"
#include "Utils/Model/CoreUtils/Text/InternationalMsg.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/Base/InternationalString.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Text helpers used throughout the system. Including this header gives every text
// utility: code pages (CodePageConversion.h), numbered texts (StringTable.h) and
// formatted messages (InternationalMsg.h) as well.

// Splits at every delimiter; adjacent delimiters give empty elements, and a text ending
// in a delimiter ends with an empty element. A null or empty text gives an empty list.
std::vector<InternationalString> parse(const char16_t* text, char16_t delimiter);
// Splits at every unit that is one of the delimiters; a null or empty delimiter text
// gives the whole text as the one element.
std::vector<InternationalString> parse(const char16_t* text, const char16_t* delimiters);

InternationalString replaceAll(const InternationalString& text, char16_t from, char16_t to);

// Positions at which the pattern starts, overlapping matches counted ("aaa" holds "aa"
// twice); an empty pattern counts every position of the text. Null counts as empty.
int getOccurrenceCount(const char16_t* text, const char16_t* pattern);

// The signed decimal number after the last "_" (leading blanks and a sign accepted,
// reading stops at the first non-digit, 0 when no digit follows); -1 when there is no
// "_" or nothing after it. Values beyond 32 bits are clamped.
int extractIdFromString(const char16_t* text);

// "+" becomes a blank, then "%" with two hexadecimal digits becomes the unit of that
// value (0-255, escapes are not combined into UTF-8); the result ends at its first null.
InternationalString decodeURLEncodedString(const char16_t* text);

// Copies the source with its terminator into a buffer of destinationSize units. When it
// does not fit, as much as fits is copied (never half a surrogate pair), the buffer is
// terminated, the overflow is reported through the assertion handler and the result is
// false. A null source copies the empty text.
bool unicodeToInternationalChar(const char16_t* source, char16_t* destination, std::size_t destinationSize);
// As above, but cutting the text short is expected and silent (the result is true).
// Only a buffer without room for the terminator gives false.
bool internationalCharToUnicode(const char16_t* source, char16_t* destination, std::size_t destinationSize);

// Each byte as two characters of "0123456789ABCDEF", high half first.
std::string convertAsciiToHex(std::string_view bytes);
// Each pair of characters as one byte (either case). A last character without its pair
// is ignored.
std::string convertHexToAscii(std::string_view text);

// The system's English text for an error number (errno), else string 33654 ("Error code
// %d returned.") with the number. errno is left equal to the number described.
InternationalString getLastErrorMsg(std::uint32_t errorCode);
// The same for the calling thread's current errno.
InternationalString getLastErrorMsg();

// Ordinal order of null-terminated texts by 16-bit unit values (a prefix first); for
// sorted containers keyed by such texts. A null text counts as empty.
struct InternationalStringComparitor {
    bool operator()(const char16_t* a, const char16_t* b) const;
};
