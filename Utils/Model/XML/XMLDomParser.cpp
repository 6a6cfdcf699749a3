#include "Utils/Model/XML/XMLDomParser.h"

#include "Utils/Model/Base/VAssert.h"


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
