#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

class XMLNode;

// Writes an XML tree in the system's one fixed form: UTF-8, the fixed header,
// attributes in map order, every character of a value outside printable ASCII as a
// character reference, optional tab indentation and LF line ends. A tree read back from
// a written file writes again to the same bytes.
//
// Characters XML 1.0 cannot carry even as references (controls other than tab, line
// feed and carriage return, unpaired surrogates, U+FFFE and U+FFFF) are written as
// U+FFFD, and the document's first such replacement is logged.
class XMLWriter {
public:
    XMLWriter() = delete;

    static const char* getHeader() { return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>"; }

    // Saves through a temporary file that replaces the target only when complete; false
    // when the file could not be written whole (the old file is then untouched).
    static bool write(const XMLNode* pNode, const char16_t* fileName, bool header, bool indent);
    // Replaces the vector's content with the document's bytes.
    static void write(const XMLNode* pNode, std::vector<std::uint8_t>& bytes, bool header, bool indent);
    static void writeOutXML(const XMLNode* pNode, std::ostream& out, bool header, bool indent);
    // The document's bytes appended to a string.
    static void writeToString(const XMLNode* pNode, std::string& out, bool header, bool indent);
};
