// Any XML document, read by the XML reader on its own (XMLParser, as every file reader of
// the program starts). Besides the sanitizers it checks that the tree built straight from
// the parse and the one built from the parse's events (XMlDomParser) are the same; that
// the whole tree can be walked; and that a tree written out reads back the same and
// writes again to the same bytes, with and without header and indentation.
#include "fuzz/support/FuzzTarget.h"
#include "fuzz/support/XMLTrees.h"

#include "Utils/Model/XML/XMLDomParser.h"
#include "Utils/Model/XML/XMLParser.h"
#include "Utils/Model/XML/XMLWriter.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Visits every element as a reader would: its name, value, attributes (each found again
// by its name) and its children, each of which names the element as its parent.
void walkWholeTree(const XMLNode& root) {
    std::vector<const XMLNode*> pending{&root};
    while (!pending.empty()) {
        const XMLNode* node = pending.back();
        pending.pop_back();
        orv::fuzz::require(!node->getNameStr().empty(), "an XML element read without a name");
        for (const auto& [name, value] : node->getAttributes()) {
            const char16_t* found = node->getAttribute(name.c_str());
            orv::fuzz::require(found != nullptr && value == found, "an attribute is not found by its own name");
        }
        for (int i = 0; i < node->getChildCount(); ++i) {
            const XMLNode& child = orv::fuzz::childElement(*node, i);
            orv::fuzz::require(child.getParent() == node, "a child element does not name its parent");
            pending.push_back(&child);
        }
    }
}

std::unique_ptr<XMLNode> parseThroughEvents(const std::uint8_t* data, std::size_t size) {
    XMlDomParser builder;
    XMLSaxParser parser(builder);
    parser.parseBytes(data, size);
    return builder.takeRoot();
}

void checkWrittenForm(const XMLNode& root, bool header, bool indent) {
    Bytes written;
    XMLWriter::write(&root, written, header, indent);
    XMLParseError error;
    const std::unique_ptr<XMLNode> again = XMLParser::parse(written, &error);
    orv::fuzz::require(!error.failed && again != nullptr, "a written XML tree does not parse");
    orv::fuzz::require(orv::fuzz::sameXMLTree(root, *again), "a written XML tree reads back different");
    Bytes rewritten;
    XMLWriter::write(again.get(), rewritten, header, indent);
    orv::fuzz::require(rewritten == written, "an XML tree read back writes other bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    XMLParseError error;
    const std::unique_ptr<XMLNode> root = XMLParser::parse(data, size, &error);
    const std::unique_ptr<XMLNode> fromEvents = parseThroughEvents(data, size);
    orv::fuzz::require((root == nullptr) == (fromEvents == nullptr) && (root == nullptr || orv::fuzz::sameXMLTree(*root, *fromEvents)),
                       "the tree built from a parse's events differs from the one built directly");
    orv::fuzz::require(error.failed || root != nullptr, "a document parsed without error has no root");
    if (root == nullptr) {
        return 0;
    }
    walkWholeTree(*root);
    // What came before a parse error is a tree as good as any other for the writer.
    checkWrittenForm(*root, true, true);
    checkWrittenForm(*root, false, false);
    return 0;
}
