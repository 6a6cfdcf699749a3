#pragma once

#include "Utils/Model/XML/XMLNode.h"
#include "Utils/Model/XML/XMLSaxParser.h"
#include "Utils/Model/XML/XMLTreeAssembler.h"

#include <memory>

// Builds an XMLNode tree from the events of any parse (see XMLTreeAssembler for how
// text is kept).
class XMlDomParser : public XMLSaxListener {
public:
    XMlDomParser() = default;
    ~XMlDomParser() override = default;
    XMlDomParser(const XMlDomParser&) = delete;
    XMlDomParser& operator=(const XMlDomParser&) = delete;

    void startElement(const char16_t* name, const AttributePairs& attributes) override;
    void endElement(const char16_t* name) override;
    void characterData(const char16_t* text, int count) override;

    // Hands the first element (null when there was none) to the caller.
    std::unique_ptr<XMLNode> takeRoot() { return m_assembler.takeRoot(); }

private:
    XMLTreeAssembler m_assembler;
};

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
