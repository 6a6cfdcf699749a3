// Any XML document, read by the XML reader on its own (XMLParser, as every file reader of
// the program starts). Besides the sanitizers it checks that the tree built straight from
// the parse and the one built from the parse's events (XMlDomParser) are the same; that
// the whole tree can be walked; and that a tree written out reads back the same and
// writes again to the same bytes, with and without header and indentation.
#include "fuzz/support/FuzzTarget.h"

#include "Utils/Model/XML/XMLDomParser.h"
#include "Utils/Model/XML/XMLParser.h"
#include "Utils/Model/XML/XMLWriter.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

const XMLNode& childOf(const XMLNode& node, int index) {
    const XMLNode* child = node.getChildNodeAt(index);
    orv::fuzz::require(child != nullptr, "a child of an XML element is missing or not an element");
    return *child;
}

// Compares two trees element by element, without recursion (a document may nest up to
// the parser's depth limit).
bool sameTree(const XMLNode& first, const XMLNode& second) {
    std::vector<std::pair<const XMLNode*, const XMLNode*>> pending{{&first, &second}};
    while (!pending.empty()) {
        const auto [a, b] = pending.back();
        pending.pop_back();
        if (a->getNameStr() != b->getNameStr() || a->getValueStr() != b->getValueStr() ||
            a->getAttributes() != b->getAttributes() || a->getChildCount() != b->getChildCount()) {
            return false;
        }
        for (int i = 0; i < a->getChildCount(); ++i) {
            pending.emplace_back(&childOf(*a, i), &childOf(*b, i));
        }
    }
    return true;
}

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
            const XMLNode& child = childOf(*node, i);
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
    orv::fuzz::require(sameTree(root, *again), "a written XML tree reads back different");
    Bytes rewritten;
    XMLWriter::write(again.get(), rewritten, header, indent);
    orv::fuzz::require(rewritten == written, "an XML tree read back writes other bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    XMLParseError error;
    const std::unique_ptr<XMLNode> root = XMLParser::parse(data, size, &error);
    const std::unique_ptr<XMLNode> fromEvents = parseThroughEvents(data, size);
    orv::fuzz::require((root == nullptr) == (fromEvents == nullptr) && (root == nullptr || sameTree(*root, *fromEvents)),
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
