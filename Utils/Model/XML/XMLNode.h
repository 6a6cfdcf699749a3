#pragma once

#include "Utils/Model/Base/InternationalString.h"
#include "Utils/Model/VParam/VDescriptor.h"
#include "Utils/Model/Lists/TreeInserter.h"
#include "Utils/Model/Lists/TreeNode.h"

#include <functional>
#include <map>
#include <utility>
#include <vector>

// One XML element: a name, a text value, attributes in a fixed order and the child
// elements in document order.
class XMLNode : public TreeNode, public VDescriptor {
public:
    // Attribute names ordered by their UTF-16 units as unsigned numbers (case-sensitive).
    using AttributeMap = std::map<InternationalString, InternationalString, std::less<>>;
    using AttributePairs = std::vector<std::pair<const char16_t*, const char16_t*>>;

    explicit XMLNode(const char16_t* name);
    XMLNode(const char16_t* name, const AttributePairs& attributes);
    XMLNode(InternationalString name, AttributeMap attributes);
    // Copies name, value and attributes; the copy has no parent and no children.
    XMLNode(const XMLNode& other);
    XMLNode& operator=(const XMLNode& other);
    XMLNode(XMLNode&& other) noexcept;
    XMLNode& operator=(XMLNode&& other) noexcept;
    ~XMLNode() override;

    // TreeNode
    std::unique_ptr<TreeNode> cloneNode() const override { return nullptr; }
    const TreeInserter& getInserter() const override { return ListTreeInserter::shared(); }
    const VDescriptor* getDescriptor() const override;

    // VDescriptor: the element name.
    const char16_t* getName() const override { return m_name.c_str(); }
    const InternationalString& getNameStr() const { return m_name; }

    void setValue(const char16_t* ptrValue);
    void setValue(const char16_t* ptrValue, std::size_t count);
    void setValue(InternationalString value) { m_value = std::move(value); }
    const char16_t* getValue() const { return m_value.c_str(); }
    const InternationalString& getValueStr() const { return m_value; }

    void setAttribute(const char16_t* name, const char16_t* value);
    // The value, or null when the name is null or absent.
    const char16_t* getAttribute(const char16_t* name) const;
    void eraseAttribute(const char16_t* name);
    const AttributeMap& getAttributes() const { return m_attributes; }

    // "On" / "Off", read back as a boolean parameter reads its text.
    void setBoolAttribute(const char16_t* name, bool value);
    bool getBoolAttribute(const char16_t* name) const;
    // Decimal text of the default integer formatter; reading raises its format and
    // range exceptions on bad text, and gives 0 (after an assertion) when absent.
    void setIntAttribute(const char16_t* name, int value);
    int getIntAttribute(const char16_t* name) const;

    // Child elements found by name or by an attribute value, first match in child order.
    XMLNode* getChildByName(const char16_t* name);
    const XMLNode* getChildByName(const char16_t* name) const;
    XMLNode* getChildByAttribute(const char16_t* attributeName, const char16_t* attributeValue);
    const XMLNode* getChildByAttribute(const char16_t* attributeName, const char16_t* attributeValue) const;

    // Adds a child element and returns it, for code that builds trees.
    XMLNode& addChildNode(std::unique_ptr<XMLNode> child);
    XMLNode* getChildNodeAt(int index) const;

private:
    InternationalString m_name;
    InternationalString m_value;
    AttributeMap m_attributes;
};

// Visits the elements of a tree; returns true when it handled the node.
class XMLNodeVisitor {
public:
    XMLNodeVisitor() = default;
    XMLNodeVisitor(const XMLNodeVisitor&) = default;
    XMLNodeVisitor& operator=(const XMLNodeVisitor&) = default;
    virtual ~XMLNodeVisitor() = default;
    virtual bool visitNode(XMLNode& node) = 0;
};
