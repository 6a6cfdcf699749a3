#include "Utils/Model/XML/XMLFileBuilder.h"

#include "Utils/Model/XML/XMLWriter.h"

XMLFileBuilder::XMLFileBuilder(const InternationalString& fileName, const char16_t* rootName,
                               const VersionType& version, const XMLNode::AttributePairs* pRootAttributes)
    : m_pRootNode(pRootAttributes != nullptr ? std::make_unique<XMLNode>(rootName, *pRootAttributes)
                                             : std::make_unique<XMLNode>(rootName)),
      m_fileName(fileName) {
    m_pRootNode->setAttribute(getVersionAttrString(), stringFromVersionType(version).c_str());
}

XMLFileBuilder::~XMLFileBuilder() = default;

void XMLFileBuilder::addNode(std::unique_ptr<XMLNode> node) { m_pRootNode->addChild(std::move(node)); }

bool XMLFileBuilder::close() {
    finalizeXMLFile();
    return XMLWriter::write(m_pRootNode.get(), m_fileName.c_str(), true, true);
}

bool XMLFileBuilder::close(std::ostream& out) {
    finalizeXMLFile();
    XMLWriter::writeOutXML(m_pRootNode.get(), out, true, true);
    return true;
}
