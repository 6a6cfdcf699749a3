// Checked XML files (an XML file whose first element under the root holds a keyed digest
// of the rest), read by CheckedXMLFileWalker as the program opens its sealed files. The
// first 16 bytes of the input are the key, the rest the document. The document is opened
// as it is; and, when it parses whole, once more sealed with a fresh check under the key,
// as CheckedXMLFileBuilder seals a file it writes. Besides the sanitizers it checks that
// a document opens only with a check node first whose value is the digest of the rest,
// that a sealed document opens (unless its version cannot be read) with the tree it was
// sealed from, and that the same document sealed under another key is refused.
#include "fuzz/support/FuzzTarget.h"
#include "fuzz/support/XMLTrees.h"

#include "Utils/Model/CoreUtils/InvalidFileFormatException.h"
#include "Utils/Model/XML/CheckedXMLFile.h"
#include "Utils/Model/XML/XMLParser.h"
#include "Utils/Model/XML/XMLWriter.h"

#include <memory>
#include <optional>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A copy of a whole tree (XMLNode's copy takes no children).
std::unique_ptr<XMLNode> copyTree(const XMLNode& root) {
    auto copy = std::make_unique<XMLNode>(root);
    std::vector<std::pair<const XMLNode*, XMLNode*>> pending{{&root, copy.get()}};
    while (!pending.empty()) {
        const auto [from, to] = pending.back();
        pending.pop_back();
        for (int i = 0; i < from->getChildCount(); ++i) {
            const XMLNode& child = orv::fuzz::childElement(*from, i);
            pending.emplace_back(&child, &to->addChildNode(std::make_unique<XMLNode>(child)));
        }
    }
    return copy;
}

// The walker's tree (without its check node), or nothing when the file is refused.
std::optional<std::unique_ptr<XMLNode>> open(const Bytes& bytes, const Key128Bit& key) {
    try {
        const CheckedXMLFileWalker walker(bytes, key);
        orv::fuzz::require(walker.getRootNode() != nullptr && !walker.hasParseError(),
                           "a checked file opened with no root or a parse error");
        return copyTree(*walker.getRootNode());
    } catch (const InvalidFileFormatException&) {
        return std::nullopt;
    }
}

Bytes sealed(const XMLNode& unsealed, const Key128Bit& key) {
    std::unique_ptr<XMLNode> root = copyTree(unsealed);
    auto check = std::make_unique<XMLNode>(CheckedXMLFileBuilder::getCheckNodeName());
    check->setValue(checkValueToText(computeXMLCheckValue(*root, key)));
    root->insertChildAt(std::move(check), 0);
    Bytes bytes;
    XMLWriter::write(root.get(), bytes, true, true);
    return bytes;
}

// Whether the document opens as a plain XML file: one whose version attribute cannot be
// read is refused before any check, sealed or not.
bool versionReadable(const XMLNode& root) {
    Bytes written;
    XMLWriter::write(&root, written, true, true);
    try {
        const XMLFileWalker plain(written);
        return true;
    } catch (const InvalidFileFormatException&) {
        return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    orv::fuzz::InputReader input(data, size);
    const auto keyBytes = input.take(Key128Bit::getSizeInBytes());
    const Key128Bit key(keyBytes.data(), static_cast<std::int32_t>(keyBytes.size()));
    const auto rest = input.rest();
    const Bytes document(rest.begin(), rest.end());

    XMLParseError error;
    std::unique_ptr<XMLNode> root = XMLParser::parse(document, &error);
    if (const auto opened = open(document, key)) {
        // It opened: its first element is a check holding the digest of what opened.
        orv::fuzz::require(root != nullptr && root->getChildCount() > 0, "a checked file opened without a check");
        const XMLNode& check = orv::fuzz::childElement(*root, 0);
        Key128Bit stored;
        orv::fuzz::require(check.getNameStr() == CheckedXMLFileBuilder::getCheckNodeName() &&
                               checkValueFromText(check.getValueStr(), stored) &&
                               stored == computeXMLCheckValue(**opened, key),
                           "a checked file opened whose check is not the digest of the rest");
        orv::fuzz::require(open(sealed(**opened, key), key).has_value(),
                           "a checked file that opened does not open once sealed again");
    }
    if (root == nullptr || error.failed) {
        return 0;
    }
    if (root->getChildCount() > 0 && orv::fuzz::childElement(*root, 0).getNameStr() ==
                                         CheckedXMLFileBuilder::getCheckNodeName()) {
        root->removeChildAt(0);
    }
    if (!versionReadable(*root)) {
        return 0;
    }
    const auto opened = open(sealed(*root, key), key);
    orv::fuzz::require(opened.has_value(), "a sealed document is refused under its own key");
    orv::fuzz::require(orv::fuzz::sameXMLTree(**opened, *root), "a sealed document opens with another tree");
    Key128Bit otherKey(key);
    otherKey ^= Key128Bit(std::string("\x01"));
    orv::fuzz::require(!open(sealed(*root, key), otherKey).has_value(), "a sealed document opens under another key");
    return 0;
}
