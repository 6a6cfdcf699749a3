#pragma once

#include "Utils/Model/XML/XMLNode.h"

#include <memory>
#include <vector>

// Assembles a tree from element starts, texts and element ends. Text is kept per end
// tag: what was collected since the previous end tag, trimmed of blanks, tabs, form
// feeds and line ends at both ends, becomes the value of the element that ends next.
class XMLTreeAssembler {
public:
    void openElement(InternationalString name, XMLNode::AttributeMap attributes);
    void appendText(const char16_t* text, std::size_t count);
    // Direct access for converters that write the text in place.
    InternationalString& textBuffer() { return m_text; }
    void closeElement();

    bool hasOpenElement() const { return !m_openElements.empty(); }
    std::unique_ptr<XMLNode> takeRoot() { return std::move(m_root); }

private:
    std::unique_ptr<XMLNode> m_root;
    std::vector<XMLNode*> m_openElements;  // innermost last; not owned
    InternationalString m_text;
};
