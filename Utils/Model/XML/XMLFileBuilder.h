#pragma once

#include "Utils/Model/Base/InternationalString.h"
#include "Utils/Model/Base/VersionType.h"
#include "Utils/Model/XML/XMLNode.h"

#include <iosfwd>
#include <memory>

// Builds a versioned XML file: a root element carrying "serialisationVersion", children
// added one by one, and a final write with header and indentation.
class XMLFileBuilder {
public:
    XMLFileBuilder(const InternationalString& fileName, const char16_t* rootName, const VersionType& version,
                   const XMLNode::AttributePairs* pRootAttributes = nullptr);
    virtual ~XMLFileBuilder();
    XMLFileBuilder(const XMLFileBuilder&) = delete;
    XMLFileBuilder& operator=(const XMLFileBuilder&) = delete;

    // Appends the node as the last child of the root, which owns it from then on.
    virtual void addNode(std::unique_ptr<XMLNode> node);
    // Finalises and saves the file (through a temporary file); false when it could not
    // be saved whole. The tree stays in the builder.
    bool close();
    // Finalises and writes the document to the stream; true.
    bool close(std::ostream& out);

    XMLNode& getRootNode() { return *m_pRootNode; }
    const XMLNode& getRootNode() const { return *m_pRootNode; }
    const InternationalString& getFileName() const { return m_fileName; }

    static const char16_t* getVersionAttrString() { return u"serialisationVersion"; }

protected:
    // Runs just before each write; adds nothing here.
    virtual void finalizeXMLFile() {}

private:
    std::unique_ptr<XMLNode> m_pRootNode;
    InternationalString m_fileName;
};
