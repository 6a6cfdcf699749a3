#include "Utils/Model/XML/CheckedXMLFile.h"

#include "Utils/Model/Checksums/MD5Calculator.h"
#include "Utils/Model/CoreUtils/BaseException.h"
#include "Utils/Model/XML/XMLWriter.h"

Key128Bit computeXMLCheckValue(const XMLNode& root, const Key128Bit& key) {
    std::vector<std::uint8_t> bytes;
    XMLWriter::write(&root, bytes, true, true);
    MD5Calculator md5;
    md5.calculate(bytes);
    return md5.getResult() ^ key;
}

InternationalString checkValueToText(const Key128Bit& value) {
    const Key128BitParam param(CheckedXMLFileBuilder::getKey128Info(), value.getData(),
                               static_cast<std::int32_t>(Key128Bit::getSizeInBytes()));
    return param.toString();
}

bool checkValueFromText(std::u16string_view text, Key128Bit& value) {
    Key128BitParam param(CheckedXMLFileBuilder::getKey128Info());
    try {
        param.fromString(InternationalString(text).c_str());
    } catch (const BaseException&) {
        return false;  // not hexadecimal
    }
    if (param.getBytes().size() != Key128Bit::getSizeInBytes()) {
        return false;
    }
    value = param.getKey();
    return true;
}

const Key128BitParamInfo& CheckedXMLFileBuilder::getKey128Info() {
    static const Key128BitParamInfo info(10, 0, 0, nullptr, false, false);
    return info;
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
