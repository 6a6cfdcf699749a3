#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The one rule by which this system's XML text carries attribute values and element texts.
// Every writer of XML text uses it, so that a document written from an element tree and one
// written straight from the data are the same bytes:
//  - "&", "<" and ">" as entities; '"' and "'" as entities in attribute values and as
//    themselves in texts; other printable ASCII as itself;
//  - a surrogate pair as a six-digit reference "&#xHHHHHH;", any other character as a
//    four-digit one "&#xHHHH;" (upper-case hex digits);
//  - characters that XML 1.0 cannot carry even as references (controls other than tab, line
//    feed and carriage return, unpaired surrogates, U+FFFE and U+FFFF) as "&#xFFFD;". These
//    are added to `replacedCharacters`: the writer logs a document's replacements once, at
//    its end (logInvalidCharacters).

// The most bytes that one UTF-16 unit of a value takes once escaped ("&#xFFFD;").
inline constexpr std::size_t kXMLEscapedBytesPerUnit = 8;

// Writes the escaped value at `target`, which has room for kXMLEscapedBytesPerUnit bytes per
// unit of the value, and returns the end of what it wrote. For writers that gather their
// text in a buffer of their own.
char* writeXMLEscaped(char* target, std::u16string_view value, bool forAttribute, std::size_t& replacedCharacters);

// Appends the escaped value to `out`.
void appendXMLEscaped(std::string& out, std::u16string_view value, bool forAttribute,
                      std::size_t& replacedCharacters);
