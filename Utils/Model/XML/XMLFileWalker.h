#pragma once

#include "Utils/Model/Base/InternationalString.h"
#include "Utils/Model/Base/VersionType.h"
#include "Utils/Model/XML/XMLNode.h"
#include "Utils/Model/XML/XMLSaxParser.h"

#include <cstdint>
#include <memory>
#include <vector>

// Opens a versioned XML file (or buffer, or an existing tree), rejects what cannot be
// read, reads the version and hands the root's children to a visitor. Which versions
// are acceptable is for each caller to decide from getFileVersion().
//
// A document with a parse error after its root element began is still opened, with
// the elements read before the error, and hasParseError() is true: such a tree is
// for reading only, and a caller that would save it back must not (keep the damaged
// file aside with keepDamagedFileAside instead).
class XMLFileWalker {
public:
    // Raise InvalidFileFormatException when there is no root element, the version text
    // is unreadable or the content is refused by isXMLValid.
    explicit XMLFileWalker(const InternationalString& fileName);
    explicit XMLFileWalker(const std::vector<std::uint8_t>& bytes);
    // Wraps an existing tree, which stays the caller's: no parsing, no check, the
    // default version.
    explicit XMLFileWalker(XMLNode& root);
    virtual ~XMLFileWalker();
    XMLFileWalker(const XMLFileWalker&) = delete;
    XMLFileWalker& operator=(const XMLFileWalker&) = delete;

    void walk(XMLNodeVisitor& visitor) const;
    // Offers each direct child of the node to the visitor, in order, from a copy of the
    // child list (the visitor may change the children; one that an earlier visit took out
    // of the node is skipped, as it may be gone).
    static void walkNode(const XMLNode& node, XMLNodeVisitor& visitor);

    const VersionType& getFileVersion() const { return m_fileVersion; }
    XMLNode* getRootNode() const { return m_pRootNode; }
    bool hasParseError() const { return m_parseError.failed; }
    const XMLParseError& getParseError() const { return m_parseError; }

    // Renames a file that could not be read to a free "<name>.damaged" name next to it,
    // so that a fresh file can be saved without losing what was there. The new path,
    // or empty when the file could not be moved.
    static InternationalString keepDamagedFileAside(const InternationalString& fileName);

protected:
    // For derived walkers that must be fully constructed before the content is checked.
    XMLFileWalker();
    void openFile(const InternationalString& fileName);
    void openBytes(const std::vector<std::uint8_t>& bytes);

    // Whether the freshly parsed tree is acceptable; may change the tree.
    virtual bool isXMLValid() { return true; }

private:
    void accept(std::unique_ptr<XMLNode> root);

    XMLNode* m_pRootNode = nullptr;
    VersionType m_fileVersion;
    std::unique_ptr<XMLNode> m_ownedRoot;  // set when the walker parsed the tree itself
    XMLParseError m_parseError;
};
