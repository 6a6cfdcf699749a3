#include "Utils/Model/XML/XMLNode.h"

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/VParam/BoolFormatter.h"
#include "Utils/Model/VParam/Formatters/IntegerFormatter.h"

namespace {

// A boolean attribute reads as a boolean parameter with the default "On"/"Off" formatter
// (texts 340 and 341) does.
const BoolFormatter& onOffFormatter() {
    static const BoolFormatter formatter(340, 341);
    return formatter;
}

}  // namespace

XMLNode::XMLNode(const char16_t* name) : m_name(name) {}

XMLNode::XMLNode(const char16_t* name, const AttributePairs& attributes) : m_name(name) {
    for (const auto& [attributeName, attributeValue] : attributes) {
        if (attributeName == nullptr) {
            VAssertDoAssertion(u"XMLNode::XMLNode", __LINE__, "it->first != NULL");
            continue;
        }
        m_attributes.insert_or_assign(InternationalString(attributeName), InternationalString(attributeValue));
    }
}

XMLNode::XMLNode(InternationalString name, AttributeMap attributes)
    : m_name(std::move(name)), m_attributes(std::move(attributes)) {}

XMLNode::XMLNode(const XMLNode& other)
    : TreeNode(), VDescriptor(), m_name(other.m_name), m_value(other.m_value), m_attributes(other.m_attributes) {}

XMLNode& XMLNode::operator=(const XMLNode& other) {
    if (this != &other) {
        m_name = other.m_name;
        m_value = other.m_value;
        m_attributes = other.m_attributes;
    }
    return *this;
}

XMLNode::XMLNode(XMLNode&& other) noexcept
    : TreeNode(), VDescriptor(), m_name(std::move(other.m_name)), m_value(std::move(other.m_value)),
      m_attributes(std::move(other.m_attributes)) {}

XMLNode& XMLNode::operator=(XMLNode&& other) noexcept {
    if (this != &other) {
        m_name = std::move(other.m_name);
        m_value = std::move(other.m_value);
        m_attributes = std::move(other.m_attributes);
    }
    return *this;
}

XMLNode::~XMLNode() = default;

const VDescriptor* XMLNode::getDescriptor() const { return this; }

void XMLNode::setBoolAttribute(const char16_t* name, bool value) { setAttribute(name, value ? u"On" : u"Off"); }

bool XMLNode::getBoolAttribute(const char16_t* name) const {
    const char16_t* pBoolString = getAttribute(name);
    if (pBoolString == nullptr) {
        VAssertDoAssertion(u"XMLNode::getBoolAttribute", __LINE__, "pBoolString != NULL");
        return false;
    }
    return onOffFormatter().fromString(pBoolString);
}

void XMLNode::setIntAttribute(const char16_t* name, int value) {
    setAttribute(name, IntegerFormatter::DefaultFormatter.toString(value).c_str());
}

int XMLNode::getIntAttribute(const char16_t* name) const {
    const char16_t* pIntString = getAttribute(name);
    if (pIntString == nullptr) {
        VAssertDoAssertion(u"XMLNode::getIntAttribute", __LINE__, "pIntString != NULL");
        return 0;
    }
    return IntegerFormatter::DefaultFormatter.fromString(pIntString);
}

void XMLNode::setValue(const char16_t* ptrValue) {
    if (ptrValue == nullptr) {
        VAssertDoAssertion(u"InternationalString::operator =", __LINE__, "ptrValue != 0");
        m_value.clear();
        return;
    }
    m_value = ptrValue;
}

void XMLNode::setValue(const char16_t* ptrValue, std::size_t count) { m_value = InternationalString(ptrValue, count); }

void XMLNode::setAttribute(const char16_t* name, const char16_t* value) {
    if (name == nullptr) {
        VAssertDoAssertion(u"XMLNode::setAttribute", __LINE__, "name != NULL");
        return;
    }
    m_attributes.insert_or_assign(InternationalString(name), InternationalString(value));
}

const char16_t* XMLNode::getAttribute(const char16_t* name) const {
    if (name == nullptr) {
        return nullptr;
    }
    const auto found = m_attributes.find(std::u16string_view(name));
    return found == m_attributes.end() ? nullptr : found->second.c_str();
}

void XMLNode::eraseAttribute(const char16_t* name) {
    if (name == nullptr) {
        return;
    }
    const auto found = m_attributes.find(std::u16string_view(name));
    if (found != m_attributes.end()) {
        m_attributes.erase(found);
    }
}

const XMLNode* XMLNode::getChildByName(const char16_t* name) const {
    const std::u16string_view wanted = name != nullptr ? std::u16string_view(name) : std::u16string_view();
    for (int index = 0; index < getChildCount(); ++index) {
        const auto* pChild = dynamic_cast<const XMLNode*>(getChildAt(index));
        if (pChild == nullptr) {
            VAssertDoAssertion(u"XMLNode::getChildByName", __LINE__, "pChild != NULL");
            continue;
        }
        if (pChild->m_name == wanted) {
            return pChild;
        }
    }
    return nullptr;
}

XMLNode* XMLNode::getChildByName(const char16_t* name) {
    return const_cast<XMLNode*>(std::as_const(*this).getChildByName(name));
}

const XMLNode* XMLNode::getChildByAttribute(const char16_t* attributeName, const char16_t* attributeValue) const {
    const std::u16string_view wanted =
        attributeValue != nullptr ? std::u16string_view(attributeValue) : std::u16string_view();
    for (int index = 0; index < getChildCount(); ++index) {
        const auto* pChild = dynamic_cast<const XMLNode*>(getChildAt(index));
        if (pChild == nullptr) {
            VAssertDoAssertion(u"XMLNode::getChildByAttribute", __LINE__, "pChild != NULL");
            continue;
        }
        const char16_t* value = pChild->getAttribute(attributeName);
        if (value != nullptr && std::u16string_view(value) == wanted) {
            return pChild;
        }
    }
    return nullptr;
}

XMLNode* XMLNode::getChildByAttribute(const char16_t* attributeName, const char16_t* attributeValue) {
    return const_cast<XMLNode*>(std::as_const(*this).getChildByAttribute(attributeName, attributeValue));
}

XMLNode& XMLNode::addChildNode(std::unique_ptr<XMLNode> child) {
    XMLNode& added = *child;
    addChild(std::move(child));
    return added;
}

XMLNode* XMLNode::getChildNodeAt(int index) const { return dynamic_cast<XMLNode*>(getChildAt(index)); }
