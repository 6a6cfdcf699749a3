#include "Utils/Model/XML/XMLTreeAssembler.h"

namespace {

bool isTrimmed(char16_t unit) {
    return unit == u' ' || unit == u'\t' || unit == u'\f' || unit == u'\n' || unit == u'\r';
}

}  // namespace

void XMLTreeAssembler::openElement(InternationalString name, XMLNode::AttributeMap attributes) {
    auto node = std::make_unique<XMLNode>(std::move(name), std::move(attributes));
    XMLNode* added = node.get();
    if (!m_openElements.empty()) {
        m_openElements.back()->addChild(std::move(node));
    } else if (!m_root) {
        m_root = std::move(node);
    } else {
        return;  // a second top-level element; the parser reports it as an error
    }
    m_openElements.push_back(added);
}

void XMLTreeAssembler::appendText(const char16_t* text, std::size_t count) { m_text.append(text, count); }

void XMLTreeAssembler::closeElement() {
    if (m_openElements.empty()) {
        return;
    }
    // Every piece of text counts, a lone line feed too: the line breaks of a multi-line
    // value arrive as pieces of their own.
    std::size_t begin = 0;
    std::size_t end = m_text.size();
    while (begin < end && isTrimmed(m_text[begin])) {
        ++begin;
    }
    while (end > begin && isTrimmed(m_text[end - 1])) {
        --end;
    }
    if (begin < end) {
        m_openElements.back()->setValue(InternationalString(m_text.data() + begin, end - begin));
    }
    m_text.clear();
    m_openElements.pop_back();
}
