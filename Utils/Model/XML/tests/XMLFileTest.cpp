#include "Utils/Model/CoreUtils/InvalidFileFormatException.h"
#include "Utils/Model/XML/XMLFileBuilder.h"
#include "Utils/Model/XML/XMLFileWalker.h"
#include "Utils/Model/XML/XMLWriter.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace {

using orv::test::readFileBytes;
using orv::test::TempDir;
using orv::test::writeFileBytes;

InternationalString S(const char16_t* text) { return InternationalString(text); }

std::vector<uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

std::string serialised(const XMLNode& node) {
    std::string out;
    XMLWriter::writeToString(&node, out, false, true);
    return out;
}

class RecordingVisitor : public XMLNodeVisitor {
public:
    bool visitNode(XMLNode& node) override {
        names.push_back(node.getNameStr());
        return true;
    }
    std::vector<InternationalString> names;
};

std::unique_ptr<XMLNode> element(const char16_t* name, const char16_t* value) {
    auto node = std::make_unique<XMLNode>(name);
    node->setValue(value);
    return node;
}

TEST(XMLFile, BuiltFileReadsBackWithItsVersion) {
    TempDir dir;
    const auto path = InternationalString::fromUtf8((dir / "settings.xml").string());
    const XMLNode::AttributePairs rootAttributes{{u"serialisationVersion", u"9.99.99"}, {u"kind", u"test"}};
    XMLFileBuilder builder(path, u"Settings", VersionType(2, 5, 17), &rootAttributes);
    auto group = std::make_unique<XMLNode>(u"Group", XMLNode::AttributePairs{{u"id", u"7"}});
    group->addChildNode(element(u"Value", u"first line\nsecond line"));
    builder.addNode(std::move(group));
    builder.addNode(element(u"Name", u"\u00C5sa"));
    ASSERT_TRUE(builder.close());
    EXPECT_EQ(InternationalString(builder.getRootNode().getAttribute(u"serialisationVersion")), S(u"2.05.17"));

    const std::string bytes = readFileBytes(dir / "settings.xml");
    const std::string start =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
        "<Settings kind=\"test\" serialisationVersion=\"2.05.17\">\n\t<Group id=\"7\">\n";
    EXPECT_EQ(bytes.substr(0, start.size()), start);

    const XMLFileWalker walker(path);
    EXPECT_FALSE(walker.hasParseError());
    EXPECT_EQ(walker.getFileVersion(), VersionType(2, 5, 17));
    EXPECT_EQ(serialised(*walker.getRootNode()), serialised(builder.getRootNode()));
    RecordingVisitor visitor;
    walker.walk(visitor);
    EXPECT_EQ(visitor.names, (std::vector<InternationalString>{S(u"Group"), S(u"Name")}));

    std::ostringstream stream;
    EXPECT_TRUE(builder.close(stream));
    EXPECT_EQ(stream.str(), bytes);
}

TEST(XMLFile, FailedCloseKeepsTheTree) {
    TempDir dir;
    XMLFileBuilder builder(InternationalString::fromUtf8((dir / "no" / "f.xml").string()), u"R", VersionType(1, 0, 0));
    builder.addNode(element(u"A", u"1"));
    EXPECT_FALSE(builder.close());
    EXPECT_EQ(builder.getRootNode().getChildCount(), 1);
}

TEST(XMLFile, VersionsAndUnreadableDocuments) {
    EXPECT_EQ(XMLFileWalker(bytesOf("<r><a/></r>")).getFileVersion(), VersionType());
    EXPECT_EQ(XMLFileWalker(bytesOf("<r serialisationVersion=\"3.01.02\"/>")).getFileVersion(), VersionType(3, 1, 2));
    for (const char* text : {"", "<?xml version=\"1.0\"?>", "not xml", "<r serialisationVersion=\"abc\"/>"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(XMLFileWalker{bytesOf(text)}, InvalidFileFormatException);
    }
    TempDir dir;
    EXPECT_THROW(XMLFileWalker(InternationalString::fromUtf8((dir / "none.xml").string())), InvalidFileFormatException);
}

TEST(XMLFile, DamagedFilesOpenFlaggedAndCanBeKeptAside) {
    TempDir dir;
    const auto path = InternationalString::fromUtf8((dir / "f.xml").string());
    writeFileBytes(dir / "f.xml", "<r serialisationVersion=\"1.00.00\"><a>1</a><b>2</b></r> trailing garbage");
    {
        const XMLFileWalker walker(path);
        EXPECT_TRUE(walker.hasParseError());
        EXPECT_EQ(walker.getRootNode()->getChildCount(), 2);  // complete up to the junk
    }
    writeFileBytes(dir / "f.xml", "<r><a>1</a><b>2</b><c>");
    const XMLFileWalker walker(path);
    EXPECT_TRUE(walker.hasParseError());
    EXPECT_EQ(walker.getRootNode()->getChildCount(), 3);
    const InternationalString aside = XMLFileWalker::keepDamagedFileAside(path);
    EXPECT_EQ(aside, path + u".damaged");
    EXPECT_FALSE(std::filesystem::exists(dir / "f.xml"));
    EXPECT_EQ(readFileBytes(dir / "f.xml.damaged"), "<r><a>1</a><b>2</b><c>");
}

TEST(XMLFile, WalkVisitsDirectChildrenOnlyAndToleratesChanges) {
    XMLNode root(u"r");
    root.addChildNode(std::make_unique<XMLNode>(u"a")).addChildNode(std::make_unique<XMLNode>(u"grandchild"));
    root.addChildNode(std::make_unique<XMLNode>(u"b"));
    class Remover : public XMLNodeVisitor {
    public:
        explicit Remover(XMLNode& parent) : m_parent(parent) {}
        bool visitNode(XMLNode& node) override {
            seen.push_back(node.getNameStr());
            if (node.getNameStr() == u"a") {
                m_removed = m_parent.removeChildAt(0);  // the walk goes on over its copy of the list
            }
            return false;
        }
        std::vector<InternationalString> seen;

    private:
        XMLNode& m_parent;
        std::unique_ptr<TreeNode> m_removed;
    };
    Remover remover(root);
    const XMLFileWalker walker(root);
    EXPECT_EQ(walker.getRootNode(), &root);
    EXPECT_EQ(walker.getFileVersion(), VersionType());
    walker.walk(remover);
    EXPECT_EQ(remover.seen, (std::vector<InternationalString>{S(u"a"), S(u"b")}));
    EXPECT_EQ(root.getChildCount(), 1);
}

TEST(XMLFile, WalkSkipsChildrenThatAnEarlierVisitDestroyed) {
    XMLNode root(u"r");
    for (const char16_t* name : {u"a", u"b", u"c"}) {
        root.addChildNode(std::make_unique<XMLNode>(name));
    }
    // Visiting "a" removes and destroys its sibling "b": the walk must not visit freed memory.
    class Pruner : public XMLNodeVisitor {
    public:
        explicit Pruner(XMLNode& parent) : m_parent(parent) {}
        bool visitNode(XMLNode& node) override {
            seen.push_back(node.getNameStr());
            if (node.getNameStr() == u"a") {
                m_parent.removeChildAt(1);
            }
            return true;
        }
        std::vector<InternationalString> seen;

    private:
        XMLNode& m_parent;
    };
    Pruner pruner(root);
    XMLFileWalker::walkNode(root, pruner);
    EXPECT_EQ(pruner.seen, (std::vector<InternationalString>{S(u"a"), S(u"c")}));
    EXPECT_EQ(root.getChildCount(), 2);
}

}  // namespace
