#pragma once

#include "Utils/Model/Base/Key128Bit.h"
#include "Utils/Model/VParam/Kinds/Key128BitParam.h"
#include "Utils/Model/XML/XMLFileBuilder.h"
#include "Utils/Model/XML/XMLFileWalker.h"

// A checked XML file is a versioned XML file whose root carries, as its first child, an
// element "check" holding a keyed digest of the rest of the document: the MD5 of the
// document written without the check node (header, tab indentation, LF line ends),
// exclusive-or the 128-bit key, as 32 upper-case hexadecimal digits. A file changed
// after writing, or written with another key, fails the check and is not opened.

// The check value of a tree (which must not hold a check node) under a key.
Key128Bit computeXMLCheckValue(const XMLNode& root, const Key128Bit& key);
// The text form of a check value (that of a key parameter), and its reading: false for
// a text that is not exactly 32 hexadecimal digits.
InternationalString checkValueToText(const Key128Bit& value);
bool checkValueFromText(std::u16string_view text, Key128Bit& value);

class CheckedXMLFileBuilder : public XMLFileBuilder {
public:
    CheckedXMLFileBuilder(const InternationalString& fileName, const char16_t* rootName, const VersionType& version,
                          const Key128Bit& key, const XMLNode::AttributePairs* pRootAttributes = nullptr);
    ~CheckedXMLFileBuilder() override;

    static const char16_t* getCheckNodeName() { return u"check"; }
    // The key parameter description of the check value: id 10, no texts.
    static const Key128BitParamInfo& getKey128Info();

protected:
    // Puts a fresh check node first under the root; a second close replaces the one
    // the first close added instead of digesting it.
    void finalizeXMLFile() override;

private:
    Key128Bit m_key;
    const TreeNode* m_pCheckNode = nullptr;
};

class CheckedXMLFileWalker : public XMLFileWalker {
public:
    // Raise InvalidFileFormatException for an unreadable file and for one that fails
    // its check. After construction the tree no longer holds the check node.
    CheckedXMLFileWalker(const char16_t* filePath, const Key128Bit& key);
    CheckedXMLFileWalker(const std::vector<std::uint8_t>& bytes, const Key128Bit& key);

protected:
    bool isXMLValid() override;

private:
    Key128Bit m_key;
};
