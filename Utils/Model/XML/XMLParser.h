#pragma once

#include "Utils/Model/XML/XMLNode.h"
#include "Utils/Model/XML/XMLSaxParser.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// Parses files and byte buffers into trees. On a parse error the result is null,
// unless the caller asks for the error: it then gets the elements read before the
// error together with the report, and decides what they are good for.
class XMLParser {
public:
    XMLParser() = delete;

    static std::unique_ptr<XMLNode> parse(const char16_t* pathname, XMLParseError* pError = nullptr);
    static std::unique_ptr<XMLNode> parse(const std::uint8_t* data, std::size_t count, XMLParseError* pError = nullptr);
    static std::unique_ptr<XMLNode> parse(const std::vector<std::uint8_t>& bytes, XMLParseError* pError = nullptr);
};
