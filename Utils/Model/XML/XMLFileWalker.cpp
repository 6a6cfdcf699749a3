#include "Utils/Model/XML/XMLFileWalker.h"

#include "Utils/Model/CoreUtils/BaseException.h"
#include "Utils/Model/CoreUtils/Files/FileMethods.h"
#include "Utils/Model/CoreUtils/InvalidFileFormatException.h"
#include "Utils/Model/XML/XMLParser.h"
#include "Utils/Model/XML/XMLFileBuilder.h"
#include "Utils/Model/VParam/Time/VersionText.h"

#include <exception>

XMLFileWalker::XMLFileWalker() = default;

XMLFileWalker::XMLFileWalker(const InternationalString& fileName) { openFile(fileName); }

XMLFileWalker::XMLFileWalker(const std::vector<std::uint8_t>& bytes) { openBytes(bytes); }

XMLFileWalker::XMLFileWalker(XMLNode& root) : m_pRootNode(&root) {}

XMLFileWalker::~XMLFileWalker() = default;

void XMLFileWalker::openFile(const InternationalString& fileName) {
    XMLParseError error;
    std::unique_ptr<XMLNode> root = XMLParser::parse(fileName.c_str(), &error);
    m_parseError = error;
    accept(std::move(root));
}

void XMLFileWalker::openBytes(const std::vector<std::uint8_t>& bytes) {
    XMLParseError error;
    std::unique_ptr<XMLNode> root = XMLParser::parse(bytes, &error);
    m_parseError = error;
    accept(std::move(root));
}

void XMLFileWalker::accept(std::unique_ptr<XMLNode> root) {
    if (!root) {
        ORV_THROW(InvalidFileFormatException());
    }
    m_ownedRoot = std::move(root);
    m_pRootNode = m_ownedRoot.get();
    if (!isXMLValid()) {
        m_pRootNode = nullptr;
        m_ownedRoot.reset();
        ORV_THROW(InvalidFileFormatException());
    }
    const char16_t* versionText = m_pRootNode->getAttribute(XMLFileBuilder::getVersionAttrString());
    if (versionText == nullptr) {
        return;
    }
    // An unreadable version makes the file as unreadable as a damaged one.
    bool readable = true;
    try {
        m_fileVersion = versionTypeFromString(versionText);
    } catch (const BaseException&) {
        readable = false;
    } catch (const std::exception&) {
        readable = false;
    }
    if (!readable) {
        m_pRootNode = nullptr;
        m_ownedRoot.reset();
        ORV_THROW(InvalidFileFormatException());
    }
}

void XMLFileWalker::walk(XMLNodeVisitor& visitor) const {
    if (m_pRootNode != nullptr) {
        walkNode(*m_pRootNode, visitor);
    }
}

namespace {

// Where the node now holds the child, or -1 when it no longer does. It is looked for first
// where it is expected, so an unchanged list costs one comparison per child. Only addresses
// are compared: a child that an earlier visit removed may already be destroyed.
int currentIndexOf(const XMLNode& node, const TreeNode* child, int expectedIndex) {
    if (node.getChildAt(expectedIndex) == child) {
        return expectedIndex;
    }
    for (int index = 0; index < node.getChildCount(); ++index) {
        if (node.getChildAt(index) == child) {
            return index;
        }
    }
    return -1;
}

}  // namespace

void XMLFileWalker::walkNode(const XMLNode& node, XMLNodeVisitor& visitor) {
    // The visitor may change the children: the walk goes over a copy of the list, and a
    // child that an earlier visit took out of the node is not offered.
    const std::vector<TreeNode*> children = node.getChildren();
    int expectedIndex = 0;
    for (TreeNode* child : children) {
        const int index = currentIndexOf(node, child, expectedIndex);
        if (index < 0) {
            continue;
        }
        expectedIndex = index + 1;
        if (auto* element = dynamic_cast<XMLNode*>(child)) {
            visitor.visitNode(*element);
        }
    }
}

InternationalString XMLFileWalker::keepDamagedFileAside(const InternationalString& fileName) {
    const InternationalString aside = FileMethods::getUniqueFilename((fileName + u".damaged").c_str());
    if (!FileMethods::renameFileOrDirectory(fileName.c_str(), aside.c_str())) {
        return {};
    }
    return aside;
}
