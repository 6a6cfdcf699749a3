#pragma once

#include "Utils/Model/XML/XMLNode.h"
#include "Utils/Model/XML/XMLParser.h"  // callers that include this header for XMLParser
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
