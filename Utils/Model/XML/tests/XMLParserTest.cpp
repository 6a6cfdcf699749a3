#include "Utils/Model/XML/XMLDomParser.h"
#include "Utils/Model/XML/XMLParser.h"
#include "Utils/Model/XML/XMLWriter.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using orv::test::TempDir;
using orv::test::writeFileBytes;

std::unique_ptr<XMLNode> parseText(const std::string& text, XMLParseError* pError = nullptr) {
    return XMLParser::parse(reinterpret_cast<const uint8_t*>(text.data()), text.size(), pError);
}

std::string rewritten(const XMLNode& root) {
    std::string out;
    XMLWriter::writeToString(&root, out, true, true);
    return out;
}

InternationalString S(const char16_t* text) { return InternationalString(text); }

TEST(XMLParser, WrittenTreeReadsBackToTheSameBytes) {
    XMLNode root(u"Root", {{u"serialisationVersion", u"1.02.03"}, {u"x", u"a\"b'c&<>\u00E9\U0001F600"}});
    auto& child = root.addChildNode(std::make_unique<XMLNode>(u"Child\u00C4"));
    child.setValue(u"line 1\nline 2\r\n\tindented\nlast");
    child.addChildNode(std::make_unique<XMLNode>(u"Item")).setValue(u"5");
    root.addChildNode(std::make_unique<XMLNode>(u"Empty", XMLNode::AttributePairs{{u"k", u""}}));
    const std::string bytes = rewritten(root);

    XMLParseError error;
    const auto parsed = parseText(bytes, &error);
    ASSERT_NE(parsed, nullptr);
    EXPECT_FALSE(error.failed);
    EXPECT_EQ(rewritten(*parsed), bytes);
    const XMLNode* readChild = parsed->getChildByName(u"Child\u00C4");
    ASSERT_NE(readChild, nullptr);
    // Line breaks inside a value survive, each one written as a reference and handed
    // over by the parser as a piece of its own.
    EXPECT_EQ(readChild->getValueStr(), S(u"line 1\nline 2\r\n\tindented\nlast"));
    EXPECT_EQ(readChild->getChildByName(u"Item")->getValueStr(), S(u"5"));
    EXPECT_EQ(InternationalString(parsed->getAttribute(u"x")), S(u"a\"b'c&<>\u00E9\U0001F600"));
}

TEST(XMLParser, TextIsTrimmedAndKeptPerEndTag) {
    const auto root = parseText("<r>\n <a>  padded value \n</a>\r\n<b> before child <c>own</c></b> tail\n</r>");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getChildByName(u"a")->getValueStr(), S(u"padded value"));
    // Text before a child's start tag joins the child's own text.
    EXPECT_EQ(root->getChildByName(u"b")->getChildByName(u"c")->getValueStr(), S(u"before child own"));
    EXPECT_EQ(root->getChildByName(u"b")->getValueStr(), S(u""));
    EXPECT_EQ(root->getValueStr(), S(u"tail"));
    EXPECT_EQ(parseText("<r>\n</r>")->getValueStr(), S(u""));
    EXPECT_EQ(parseText("<r>a\n\nb</r>")->getValueStr(), S(u"a\n\nb"));
    EXPECT_EQ(parseText("<r>\x0B</r>"), nullptr);  // not a character of XML 1.0
}

TEST(XMLParser, ErrorsAreReportedNeverSilent) {
    struct Case {
        const char* text;
        int childrenRead;  // of the partial tree a caller asking for the error gets
    };
    const Case cases[] = {
        {"<r><a/><b>", 2},                 // cut short
        {"<r><a/></r>garbage", 1},         // junk after the root
        {"<r><a></b></r>", 1},             // mismatched tag
        {"", -1},                          // no element at all
        {"<?xml version=\"1.0\"?>", -1},   // declaration only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseText(c.text), nullptr);
        XMLParseError error;
        const auto partial = parseText(c.text, &error);
        EXPECT_TRUE(error.failed);
        EXPECT_NE(error.code, 0);
        EXPECT_FALSE(error.message.empty());
        if (c.childrenRead < 0) {
            EXPECT_EQ(partial, nullptr);
        } else {
            ASSERT_NE(partial, nullptr);
            EXPECT_EQ(partial->getChildCount(), c.childrenRead);
        }
    }
}

TEST(XMLParser, NestingDepthIsBounded) {
    std::string deep;
    for (int i = 0; i <= XMLSaxParser::kMaxDepth; ++i) {
        deep += "<d>";
    }
    XMLParseError error;
    parseText(deep, &error);
    EXPECT_TRUE(error.failed);
    EXPECT_EQ(error.message, S(u"elements nested too deeply"));

    std::string allowed;
    for (int i = 0; i < XMLSaxParser::kMaxDepth; ++i) {
        allowed += "<d>";
    }
    for (int i = 0; i < XMLSaxParser::kMaxDepth; ++i) {
        allowed += "</d>";
    }
    EXPECT_NE(parseText(allowed), nullptr);
}

TEST(XMLParser, Files) {
    TempDir dir;
    const auto path = InternationalString::fromUtf8((dir / "f.xml").string());
    std::string big = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<r>\r\n";
    for (int i = 0; i < 5000; ++i) {
        big += "\t<e n=\"" + std::to_string(i) + "\">v\xC3\xA9</e>\r\n";
    }
    big += "</r>\r\n";
    writeFileBytes(dir / "f.xml", big);
    const auto root = XMLParser::parse(path.c_str());
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->getChildCount(), 5000);
    EXPECT_EQ(InternationalString(root->getChildNodeAt(4999)->getAttribute(u"n")), S(u"4999"));
    EXPECT_EQ(root->getChildNodeAt(0)->getValueStr(), S(u"v\u00E9"));

    writeFileBytes(dir / "f.xml", big.substr(0, big.size() / 2));
    EXPECT_EQ(XMLParser::parse(path.c_str()), nullptr);
    XMLParseError error;
    const auto partial = XMLParser::parse(path.c_str(), &error);
    EXPECT_TRUE(error.failed);
    ASSERT_NE(partial, nullptr);
    EXPECT_GT(partial->getChildCount(), 100);
    EXPECT_GT(error.line, 1U);

    const auto missing = InternationalString::fromUtf8((dir / "none.xml").string());
    EXPECT_EQ(XMLParser::parse(missing.c_str(), &error), nullptr);
    EXPECT_TRUE(error.failed);
    XMLParseError notAFile;
    EXPECT_EQ(XMLParser::parse(InternationalString::fromUtf8(dir.path().string()).c_str(), &notAFile), nullptr);
    EXPECT_TRUE(notAFile.failed);
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    EXPECT_EQ(XMLParser::parse(InternationalString::fromUtf8((dir / "pipe").string()).c_str()), nullptr);
}

TEST(XMLParser, Utf16DocumentsAndEntities) {
    // A byte-order mark selects Expat's UTF-16 decoder.
    const std::u16string doc = u"\uFEFF<r a=\"\u00E9\">x&#x20AC;&amp;</r>";
    const auto root =
        XMLParser::parse(reinterpret_cast<const uint8_t*>(doc.data()), doc.size() * sizeof(char16_t), nullptr);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getValueStr(), S(u"x\u20AC&"));
    EXPECT_EQ(InternationalString(root->getAttribute(u"a")), S(u"\u00E9"));
}

}  // namespace

namespace {

class EventRecorder : public XMLSaxListener {
public:
    void startElement(const char16_t* name, const AttributePairs& attributes) override {
        log += u"<" + InternationalString(name);
        for (const auto& [attributeName, value] : attributes) {
            log += u" " + InternationalString(attributeName) + u"=" + InternationalString(value);
        }
        log += u">";
    }
    void endElement(const char16_t* name) override { log += u"</" + InternationalString(name) + u">"; }
    void characterData(const char16_t* text, int count) override {
        log += u"[" + InternationalString(text, static_cast<std::size_t>(count)) + u"]";
    }
    InternationalString log;
};

TEST(XMLSaxParser, ForwardsEventsInUtf16WithAttributesInDocumentOrder) {
    EventRecorder recorder;
    XMLSaxParser parser(recorder);
    const std::string doc = "<r z=\"1\" a=\"\xC3\xA9\"><\xC3\x84>x&#x000A;y</\xC3\x84></r>";
    EXPECT_TRUE(parser.parseBytes(std::vector<uint8_t>(doc.begin(), doc.end())));
    EXPECT_FALSE(parser.getError().failed);
    EXPECT_EQ(recorder.log, InternationalString(u"<r z=1 a=\u00E9><\u00C4>[x][\n][y]</\u00C4></r>"));
}

TEST(XMLSaxParser, DomListenerBuildsTheSameTreeAsTheParser) {
    const std::string doc = "<r a=\"1\">\n\t<v>line&#x000A;next\t</v>\n\t<e/>\n</r>";
    XMlDomParser builder;
    XMLSaxParser parser(builder);
    ASSERT_TRUE(parser.parseBytes(reinterpret_cast<const uint8_t*>(doc.data()), doc.size()));
    const auto viaListener = builder.takeRoot();
    const auto direct = parseText(doc);
    ASSERT_NE(viaListener, nullptr);
    ASSERT_NE(direct, nullptr);
    EXPECT_EQ(rewritten(*viaListener), rewritten(*direct));
    EXPECT_EQ(viaListener->getChildByName(u"v")->getValueStr(), S(u"line\nnext"));
}

}  // namespace
