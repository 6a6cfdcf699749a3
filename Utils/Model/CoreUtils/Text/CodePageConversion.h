#pragma once

#include "Utils/Model/Base/InternationalString.h"

#include <cstdint>
#include <string>

// Conversions between the system's 16-bit texts and narrow texts: ISO 8859-1 widening,
// the process code page (a Windows code page number such as 1252, converted through
// iconv) and UTF-8. None of them raises; a failed conversion gives the empty result.

// The process code page: 1252 at start; the language manager sets the code page of the
// language it applies.
void setCurrentCodePage(std::uint16_t codePage);
std::uint16_t getCurrentCodePage();

// The code page whose lead bytes decide whether multiByteToIntl converts at all (the
// "ANSI" code page of the system). 1252 here, which has no lead bytes; settable for
// processes (and tests) that run with a double-byte code page.
void setSystemAnsiCodePage(std::uint16_t codePage);
std::uint16_t getSystemAnsiCodePage();
// Whether the byte starts a two-byte character in that code page (932, 936, 949, 950).
bool isLeadByteOf(std::uint16_t codePage, unsigned char byte);

// Every byte up to the terminator becomes the unit of the same value (0-255); a null
// text gives the empty text.
void asciiStrToIntl(const char* text, InternationalString& out);
InternationalString asciiStrToIntl(const char* text);

// The text in the current code page; units that the code page cannot show become its
// default character ("?").
void intlStrToAscii(const char16_t* text, std::string& out);
std::string intlStrToAscii(const char16_t* text);
std::string getAsciiString(const char16_t* text);

// Decodes with the current code page when a byte is a lead byte of the system's code page,
// else widens byte by byte as asciiStrToIntl does.
InternationalString multiByteToIntl(const char* text);

// UTF-8 without a byte-order mark, up to the first null unit; a lone surrogate becomes U+FFFD.
std::string getUTF8FromUnicodeString(const char16_t* text);
std::string getUTF8FromUnicodeString(const InternationalString& text);
// UTF-8 decoded up to the terminator; invalid sequences become U+FFFD.
InternationalString getUnicodeFromUTF8String(const char* text);

// True when every unit is below 256 (a null text is true).
bool isAsciiStr(const InternationalString& text);
bool isAsciiStr(const char16_t* text);
// The number of leading units below 256.
int getAsciiStrLen(const InternationalString& text);
