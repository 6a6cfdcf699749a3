#include "Utils/Model/CoreUtils/CaptureAppender.h"
#include "Utils/Model/CoreUtils/VLogger.h"
#include "Utils/Model/XML/XMLNode.h"
#include "Utils/Model/XML/XMLWriter.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace {

using orv::test::readFileBytes;
using orv::test::TempDir;
using orv::test::writeFileBytes;

std::string written(const XMLNode& root, bool header = false, bool indent = true) {
    std::string out;
    XMLWriter::writeToString(&root, out, header, indent);
    return out;
}

XMLNode& addChild(XMLNode& parent, const char16_t* name, const char16_t* value = nullptr) {
    auto child = std::make_unique<XMLNode>(name);
    if (value != nullptr) {
        child->setValue(value);
    }
    return parent.addChildNode(std::move(child));
}

TEST(XMLWriter, AttributesInCodeUnitOrder) {
    XMLNode node(u"N");
    node.setAttribute(u"id", u"1");
    node.setAttribute(u"Name", u"n");
    node.setAttribute(u"b", u"2");
    node.setAttribute(u"b", u"3");
    EXPECT_EQ(written(node), "<N Name=\"n\" b=\"3\" id=\"1\"/>\n");
}

TEST(XMLWriter, EscapesDifferForAttributesAndText) {
    XMLNode node(u"E", {{u"a", u"\"'&<>"}});
    node.setValue(u"\"'&<>");
    EXPECT_EQ(written(node, false, false), "<E a=\"&quot;&apos;&amp;&lt;&gt;\">\"'&amp;&lt;&gt;</E>");
}

TEST(XMLWriter, NonAsciiAndControlsAsReferences) {
    struct Case {
        std::u16string value;
        const char* text;
    };
    const Case cases[] = {
        {u"a\r\nb", "a&#x000D;&#x000A;b"},
        {u"\t\u00E9", "&#x0009;&#x00E9;"},
        {u"\U0001F600", "&#x01F600;"},
        // Characters XML 1.0 forbids even as references become U+FFFD.
        {std::u16string(1, u'\x01'), "&#xFFFD;"},
        {std::u16string(1, u'\xD800') + u"x", "&#xFFFD;x"},
        {std::u16string(1, u'\xDC00'), "&#xFFFD;"},
        {u"\uFFFE\uFFFF", "&#xFFFD;&#xFFFD;"},
        {u"\u20AC", "&#x20AC;"},
    };
    for (const Case& c : cases) {
        XMLNode node(u"v");
        node.setValue(InternationalString(c.value));
        EXPECT_EQ(written(node, false, false), std::string("<v>") + c.text + "</v>") << c.text;
    }
}

TEST(XMLWriter, ReplacedCharactersAreLoggedOncePerDocument) {
    ScopedLogCapture capture(VLogger::getLogger(u"XML"), VLogger::Warn);
    XMLNode root(u"r", {{u"a", u"\x01\x02"}});
    root.setValue(u"\x03");
    EXPECT_EQ(written(root, false, false), "<r a=\"&#xFFFD;&#xFFFD;\">&#xFFFD;</r>");
    const auto messages = capture.getMessages();
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_EQ(messages[0], InternationalString(u"3 characters that XML cannot carry were written as U+FFFD"));
}

TEST(XMLWriter, IndentedLayout) {
    XMLNode root(u"Root", {{u"serialisationVersion", u"1.00.00"}});
    XMLNode& parent = addChild(root, u"Parent");
    addChild(parent, u"Item", u"5");
    addChild(parent, u"Empty");
    root.setValue(u"tail");
    addChild(root, u"\u00C4");  // names are written as UTF-8, not escaped
    EXPECT_EQ(written(root, true, true),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
              "<Root serialisationVersion=\"1.00.00\">\n"
              "\t<Parent>\n"
              "\t\t<Item>5\t\t</Item>\n"
              "\t\t<Empty/>\n"
              "\t</Parent>\n"
              "\t<\xC3\x84/>\n"
              "tail</Root>\n");
    EXPECT_EQ(written(root, true, false),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>"
              "<Root serialisationVersion=\"1.00.00\"><Parent><Item>5</Item><Empty/></Parent><\xC3\x84/>tail</Root>");
}

TEST(XMLWriter, WritesToVectorStreamAndFile) {
    XMLNode root(u"R");
    addChild(root, u"C", u"x");
    std::vector<uint8_t> bytes{1, 2, 3};
    XMLWriter::write(&root, bytes, false, true);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "<R>\n\t<C>x\t</C>\n</R>\n");
    std::ostringstream stream;
    XMLWriter::writeOutXML(&root, stream, false, true);
    EXPECT_EQ(stream.str(), "<R>\n\t<C>x\t</C>\n</R>\n");
    XMLWriter::writeOutXML(nullptr, stream, false, true);  // asserted, nothing written
    EXPECT_EQ(stream.str(), "<R>\n\t<C>x\t</C>\n</R>\n");

    TempDir dir;
    const auto path = InternationalString::fromUtf8((dir / "out.xml").string());
    writeFileBytes(dir / "out.xml", "old content");
    ASSERT_TRUE(XMLWriter::write(&root, path.c_str(), true, true));
    EXPECT_EQ(readFileBytes(dir / "out.xml"),
              std::string(XMLWriter::getHeader()) + "\n<R>\n\t<C>x\t</C>\n</R>\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);  // no temp file left
}

TEST(XMLWriter, FailedSaveIsReportedAndKeepsTheOldFile) {
    TempDir dir;
    XMLNode root(u"R");
    const auto missingFolder = InternationalString::fromUtf8((dir / "none" / "out.xml").string());
    EXPECT_FALSE(XMLWriter::write(&root, missingFolder.c_str(), true, true));
    // A target that cannot be replaced: a directory of the same name.
    std::filesystem::create_directory(dir / "taken.xml");
    writeFileBytes(dir / "taken.xml" / "inner", "x");
    const auto taken = InternationalString::fromUtf8((dir / "taken.xml").string());
    EXPECT_FALSE(XMLWriter::write(&root, taken.c_str(), true, true));
    EXPECT_EQ(readFileBytes(dir / "taken.xml" / "inner"), "x");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);  // no temp file left
}

TEST(XMLNode, AttributesChildrenAndCopies) {
    XMLNode node(u"N", {{u"a", u"1"}, {u"a", u"2"}, {u"b", nullptr}});
    EXPECT_EQ(InternationalString(node.getAttribute(u"a")), InternationalString(u"2"));
    EXPECT_EQ(InternationalString(node.getAttribute(u"b")), InternationalString(u""));
    EXPECT_EQ(node.getAttribute(u"c"), nullptr);
    EXPECT_EQ(node.getAttribute(nullptr), nullptr);
    node.eraseAttribute(u"a");
    node.eraseAttribute(u"zz");
    EXPECT_EQ(node.getAttributes().size(), 1U);
    node.setValue(nullptr);
    EXPECT_EQ(node.getValueStr(), InternationalString());
    node.setValue(u"abcdef", 3);
    EXPECT_EQ(node.getValueStr(), InternationalString(u"abc"));

    addChild(node, u"x", u"first").setAttribute(u"k", u"v");
    addChild(node, u"X");
    addChild(node, u"x", u"second").setAttribute(u"k", u"w");
    EXPECT_EQ(node.getChildByName(u"x")->getValueStr(), InternationalString(u"first"));
    EXPECT_EQ(node.getChildByName(u"X"), node.getChildAt(1));
    EXPECT_EQ(node.getChildByName(u"y"), nullptr);
    EXPECT_EQ(node.getChildByAttribute(u"k", u"w")->getValueStr(), InternationalString(u"second"));
    EXPECT_EQ(node.getChildByAttribute(u"k", u"none"), nullptr);

    const XMLNode copy(node);
    EXPECT_EQ(copy.getChildCount(), 0);
    EXPECT_EQ(copy.getParent(), nullptr);
    EXPECT_EQ(copy.getValueStr(), node.getValueStr());
    EXPECT_EQ(copy.getAttributes(), node.getAttributes());

    std::unique_ptr<TreeNode> removed = node.removeChildAt(1);
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(removed->getParent(), nullptr);
    EXPECT_EQ(node.getChildCount(), 2);
    EXPECT_EQ(node.removeChildAt(2), nullptr);
    EXPECT_EQ(node.removeChildAt(-1), nullptr);
    EXPECT_TRUE(node.insertChildAt(std::move(removed), 0));
    EXPECT_EQ(node.getChildNodeAt(0)->getNameStr(), InternationalString(u"X"));
    EXPECT_EQ(node.getChildAt(0)->getParent(), &node);
}

TEST(XMLNode, DeepTreeIsDestroyedWithoutRecursion) {
    auto root = std::make_unique<XMLNode>(u"r");
    XMLNode* current = root.get();
    for (int depth = 0; depth < 200000; ++depth) {
        current = &current->addChildNode(std::make_unique<XMLNode>(u"d"));
    }
    root.reset();
    SUCCEED();
}

}  // namespace

namespace {

TEST(XMLNode, TypedAttributes) {
    XMLNode node(u"N");
    node.setBoolAttribute(u"t", true);
    node.setBoolAttribute(u"f", false);
    node.setIntAttribute(u"i", -2147483647 - 1);
    EXPECT_EQ(InternationalString(node.getAttribute(u"t")), InternationalString(u"On"));
    EXPECT_EQ(InternationalString(node.getAttribute(u"f")), InternationalString(u"Off"));
    EXPECT_TRUE(node.getBoolAttribute(u"t"));
    EXPECT_FALSE(node.getBoolAttribute(u"f"));
    node.setAttribute(u"t2", u"oN");
    EXPECT_TRUE(node.getBoolAttribute(u"t2"));
    EXPECT_FALSE(node.getBoolAttribute(u"missing"));
    EXPECT_EQ(node.getIntAttribute(u"i"), -2147483647 - 1);
    EXPECT_EQ(node.getIntAttribute(u"missing"), 0);
    node.setAttribute(u"bad", u"12x");
    EXPECT_ANY_THROW(node.getIntAttribute(u"bad"));
    EXPECT_EQ(node.getDescriptor()->getName(), node.getName());
    EXPECT_EQ(InternationalString(node.getDescriptor()->getTooltip()), InternationalString(u"N"));
}

}  // namespace
