#include "Utils/Model/XML/XMLDomParser.h"

#include "Utils/Model/CoreUtils/VAssert.h"

namespace {

bool isTrimmed(char16_t unit) {
    return unit == u' ' || unit == u'\t' || unit == u'\f' || unit == u'\n' || unit == u'\r';
}

template <class Parse>
std::unique_ptr<XMLNode> parseWith(Parse parse, XMLParseError* pError) {
    XMlDomParser builder;
    XMLSaxParser parser(builder);
    const bool parsed = parse(parser);
    if (pError != nullptr) {
        *pError = parser.getError();
        return builder.takeRoot();
    }
    return parsed ? builder.takeRoot() : nullptr;
}

}  // namespace

void XMlDomParser::startElement(const char16_t* name, const AttributePairs& attributes) {
    XMLNode::AttributeMap attributeMap;
    for (const auto& [attributeName, attributeValue] : attributes) {
        attributeMap.insert_or_assign(InternationalString(attributeName), InternationalString(attributeValue));
    }
    auto node = std::make_unique<XMLNode>(InternationalString(name), std::move(attributeMap));
    XMLNode* added = node.get();
    if (m_pCurrentNode != nullptr) {
        m_pCurrentNode->addChild(std::move(node));
    } else if (!m_pRootNode) {
        m_pRootNode = std::move(node);
    } else {
        return;  // a second top-level element: Expat reports it as an error
    }
    m_pCurrentNode = added;
}

void XMlDomParser::characterData(const char16_t* text, int count) {
    if (m_pCurrentNode == nullptr) {
        VAssertDoAssertion(u"XMlDomParser::characterData", __LINE__, "m_pCurrentNode != NULL");
        return;
    }
    if (count <= 0) {
        return;
    }
    // Every piece counts, a lone line feed too: Expat hands the line breaks of a
    // multi-line value over as pieces of their own.
    m_characterData.append(text, static_cast<std::size_t>(count));
    m_hasCharacterData = true;
}

void XMlDomParser::endElement(const char16_t* /*name*/) {
    if (m_pCurrentNode == nullptr) {
        VAssertDoAssertion(u"XMlDomParser::endElement", __LINE__, "m_pCurrentNode != NULL");
        return;
    }
    if (m_hasCharacterData) {
        std::size_t begin = 0;
        std::size_t end = m_characterData.size();
        while (begin < end && isTrimmed(m_characterData[begin])) {
            ++begin;
        }
        while (end > begin && isTrimmed(m_characterData[end - 1])) {
            --end;
        }
        if (begin < end) {
            m_pCurrentNode->setValue(m_characterData.substr(begin, end - begin));
        }
        m_characterData.clear();
        m_hasCharacterData = false;
    }
    m_pCurrentNode = dynamic_cast<XMLNode*>(m_pCurrentNode->getParent());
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
