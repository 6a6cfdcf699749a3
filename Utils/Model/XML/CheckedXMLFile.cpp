#include "Utils/Model/XML/CheckedXMLFile.h"

#include "Utils/Model/Checksums/MD5Calculator.h"
#include "Utils/Model/XML/XMLWriter.h"

namespace {

int hexValue(char16_t unit) {
    if (unit >= u'0' && unit <= u'9') {
        return unit - u'0';
    }
    if (unit >= u'A' && unit <= u'F') {
        return unit - u'A' + 10;
    }
    if (unit >= u'a' && unit <= u'f') {
        return unit - u'a' + 10;
    }
    return -1;
}

}  // namespace

Key128Bit computeXMLCheckValue(const XMLNode& root, const Key128Bit& key) {
    std::vector<std::uint8_t> bytes;
    XMLWriter::write(&root, bytes, true, true);
    MD5Calculator md5;
    md5.calculate(bytes);
    return md5.getResult() ^ key;
}

InternationalString checkValueToText(const Key128Bit& value) {
    static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
    InternationalString text;
    text.reserve(Key128Bit::getSizeInBytes() * 2);
    for (std::size_t i = 0; i < Key128Bit::getSizeInBytes(); ++i) {
        const unsigned char byte = value.getData()[i];
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    return text;
}

bool checkValueFromText(std::u16string_view text, Key128Bit& value) {
    if (text.size() != Key128Bit::getSizeInBytes() * 2) {
        return false;
    }
    unsigned char bytes[Key128Bit::getSizeInBytes()];
    for (std::size_t i = 0; i < Key128Bit::getSizeInBytes(); ++i) {
        const int high = hexValue(text[2 * i]);
        const int low = hexValue(text[2 * i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        bytes[i] = static_cast<unsigned char>(high * 16 + low);
    }
    value = Key128Bit(bytes, static_cast<std::int32_t>(sizeof bytes));
    return true;
}

CheckedXMLFileBuilder::CheckedXMLFileBuilder(const InternationalString& fileName, const char16_t* rootName,
                                             const VersionType& version, const Key128Bit& key,
                                             const XMLNode::AttributePairs* pRootAttributes)
    : XMLFileBuilder(fileName, rootName, version, pRootAttributes), m_key(key) {}

CheckedXMLFileBuilder::~CheckedXMLFileBuilder() = default;

void CheckedXMLFileBuilder::finalizeXMLFile() {
    XMLFileBuilder::finalizeXMLFile();
    XMLNode& root = getRootNode();
    if (m_pCheckNode != nullptr && root.getChildAt(0) == m_pCheckNode) {
        root.removeChildAt(0);
    }
    auto checkNode = std::make_unique<XMLNode>(getCheckNodeName());
    checkNode->setValue(checkValueToText(computeXMLCheckValue(root, m_key)));
    m_pCheckNode = checkNode.get();
    root.insertChildAt(std::move(checkNode), 0);
}

CheckedXMLFileWalker::CheckedXMLFileWalker(const char16_t* filePath, const Key128Bit& key) : m_key(key) {
    openFile(InternationalString(filePath));
}

CheckedXMLFileWalker::CheckedXMLFileWalker(const std::vector<std::uint8_t>& bytes, const Key128Bit& key)
    : m_key(key) {
    openBytes(bytes);
}

bool CheckedXMLFileWalker::isXMLValid() {
    XMLNode* root = getRootNode();
    if (root == nullptr || root->getChildCount() == 0) {
        return false;
    }
    const std::unique_ptr<TreeNode> first = root->removeChildAt(0);
    const auto* checkNode = dynamic_cast<const XMLNode*>(first.get());
    if (checkNode == nullptr || checkNode->getNameStr() != CheckedXMLFileBuilder::getCheckNodeName()) {
        return false;
    }
    // A document that did not parse to its end was changed, whatever its digest says.
    if (hasParseError()) {
        return false;
    }
    Key128Bit stored;
    if (!checkValueFromText(checkNode->getValueStr(), stored)) {
        return false;
    }
    return computeXMLCheckValue(*root, m_key) == stored;
}
