#include "Utils/Model/XML/XMLDomParser.h"

#include "Utils/Model/CoreUtils/VAssert.h"

namespace {

template <class Parse>
std::unique_ptr<XMLNode> parseWith(Parse parse, XMLParseError* pError) {
    XMLTreeAssembler assembler;
    XMLSaxParser parser(assembler);
    const bool parsed = parse(parser);
    if (pError != nullptr) {
        *pError = parser.getError();
        return assembler.takeRoot();
    }
    return parsed ? assembler.takeRoot() : nullptr;
}

}  // namespace

void XMlDomParser::startElement(const char16_t* name, const AttributePairs& attributes) {
    XMLNode::AttributeMap attributeMap;
    for (const auto& [attributeName, attributeValue] : attributes) {
        attributeMap.insert_or_assign(InternationalString(attributeName), InternationalString(attributeValue));
    }
    m_assembler.openElement(InternationalString(name), std::move(attributeMap));
}

void XMlDomParser::characterData(const char16_t* text, int count) {
    if (!m_assembler.hasOpenElement()) {
        VAssertDoAssertion(u"XMlDomParser::characterData", __LINE__, "m_pCurrentNode != NULL");
        return;
    }
    if (count > 0) {
        m_assembler.appendText(text, static_cast<std::size_t>(count));
    }
}

void XMlDomParser::endElement(const char16_t* /*name*/) {
    if (!m_assembler.hasOpenElement()) {
        VAssertDoAssertion(u"XMlDomParser::endElement", __LINE__, "m_pCurrentNode != NULL");
        return;
    }
    m_assembler.closeElement();
}

std::unique_ptr<XMLNode> XMLParser::parse(const char16_t* pathname, XMLParseError* pError) {
    return parseWith([pathname](XMLSaxParser& parser) { return parser.parseFile(pathname); }, pError);
}

std::unique_ptr<XMLNode> XMLParser::parse(const std::uint8_t* data, std::size_t count, XMLParseError* pError) {
    return parseWith([data, count](XMLSaxParser& parser) { return parser.parseBytes(data, count); }, pError);
}

std::unique_ptr<XMLNode> XMLParser::parse(const std::vector<std::uint8_t>& bytes, XMLParseError* pError) {
    return parse(bytes.data(), bytes.size(), pError);
}
