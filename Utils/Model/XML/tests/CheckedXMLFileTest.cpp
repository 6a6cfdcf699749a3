#include "Utils/Model/CoreUtils/InvalidFileFormatException.h"
#include "Utils/Model/XML/CheckedXMLFile.h"
#include "Utils/Model/XML/OrderedXMLNodeVisitor.h"
#include "Utils/Model/XML/XMLParser.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using orv::test::readFileBytes;
using orv::test::TempDir;
using orv::test::writeFileBytes;

const Key128Bit kKey(std::string("0123456789abcdef"));

class CheckedXMLFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        CheckedXMLFileBuilder builder(m_path, u"Accounts", VersionType(1, 2, 3), kKey);
        auto user = std::make_unique<XMLNode>(u"User", XMLNode::AttributePairs{{u"name", u"anna"}});
        user->addChildNode(std::make_unique<XMLNode>(u"Level")).setValue(u"3");
        builder.addNode(std::move(user));
        auto note = std::make_unique<XMLNode>(u"Note");
        note->setValue(u"multi\nline");
        builder.addNode(std::move(note));
        ASSERT_TRUE(builder.close());
        m_bytes = readFileBytes(m_dir / "accounts.xml");
    }

    std::vector<uint8_t> bytesWith(const std::string& from, const std::string& to) const {
        std::string changed = m_bytes;
        const auto at = changed.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        changed.replace(at, from.size(), to);
        return {changed.begin(), changed.end()};
    }

    TempDir m_dir;
    InternationalString m_path = InternationalString::fromUtf8((m_dir / "accounts.xml").string());
    std::string m_bytes;
};

TEST_F(CheckedXMLFileTest, OpensWithTheSameKeyWithoutTheCheckNode) {
    EXPECT_EQ(m_bytes.find("<Accounts serialisationVersion=\"1.02.03\">\n\t<check>"), 55U);
    const CheckedXMLFileWalker walker(m_path.c_str(), kKey);
    EXPECT_EQ(walker.getFileVersion(), VersionType(1, 2, 3));
    ASSERT_EQ(walker.getRootNode()->getChildCount(), 2);
    EXPECT_EQ(walker.getRootNode()->getChildNodeAt(0)->getNameStr(), InternationalString(u"User"));
}

TEST_F(CheckedXMLFileTest, CheckValueIsTheKeyedDigestOfTheDocumentWithoutIt) {
    const auto start = m_bytes.find("<check>") + 7;
    const std::string text = m_bytes.substr(start, 32);
    // The same document written without the check node, digested and keyed by hand.
    std::string unchecked = m_bytes;
    unchecked.erase(m_bytes.find("\t<check>"), std::string("\t<check>").size() + 32 + std::string("\t</check>\n").size());
    const auto parsed = XMLParser::parse(reinterpret_cast<const uint8_t*>(unchecked.data()), unchecked.size());
    ASSERT_NE(parsed, nullptr);
    EXPECT_EQ(checkValueToText(computeXMLCheckValue(*parsed, kKey)), InternationalString::fromAscii(text));
    for (char c : text) {
        EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) << text;
    }
}

TEST_F(CheckedXMLFileTest, AnyChangeOrAnotherKeyIsRejected) {
    const std::pair<const char*, const char*> changes[] = {
        {"anna", "anne"}, {"<Level>3", "<Level>4"}, {"<Note>", "<NotE>"}, {"1.02.03", "1.02.04"},
        {"\t<check>", "\t<check>0"}, {"<check>", "<chek>"}, {"</Accounts>", "</Accounts><x/>"},
    };
    for (const auto& [from, to] : changes) {
        SCOPED_TRACE(std::string(from) + " -> " + to);
        EXPECT_THROW(CheckedXMLFileWalker(bytesWith(from, to), kKey), InvalidFileFormatException);
    }
    Key128Bit otherKey = kKey;
    otherKey ^= Key128Bit(std::string("\x01", 1));
    const std::vector<uint8_t> original(m_bytes.begin(), m_bytes.end());
    EXPECT_THROW(CheckedXMLFileWalker(original, otherKey), InvalidFileFormatException);
    EXPECT_NO_THROW(CheckedXMLFileWalker(original, kKey));
    EXPECT_THROW(CheckedXMLFileWalker(std::vector<uint8_t>{'<', 'r', '/', '>'}, kKey), InvalidFileFormatException);
}

TEST_F(CheckedXMLFileTest, LineEndsDoNotMatterButTrailingBlanksDo) {
    std::string crlf;
    for (char c : m_bytes) {
        if (c == '\n') {
            crlf += '\r';
        }
        crlf += c;
    }
    EXPECT_NO_THROW(CheckedXMLFileWalker(std::vector<uint8_t>(crlf.begin(), crlf.end()), kKey));

    CheckedXMLFileBuilder builder(m_path, u"R", VersionType(1, 0, 0), kKey);
    auto value = std::make_unique<XMLNode>(u"V");
    value->setValue(u"trailing ");
    builder.addNode(std::move(value));
    ASSERT_TRUE(builder.close());
    EXPECT_THROW(CheckedXMLFileWalker(m_path.c_str(), kKey), InvalidFileFormatException);
}

TEST_F(CheckedXMLFileTest, SecondCloseReplacesTheCheckNode) {
    CheckedXMLFileBuilder builder(m_path, u"R", VersionType(1, 0, 0), kKey);
    builder.addNode(std::make_unique<XMLNode>(u"A"));
    ASSERT_TRUE(builder.close());
    builder.addNode(std::make_unique<XMLNode>(u"B"));
    ASSERT_TRUE(builder.close());
    EXPECT_EQ(builder.getRootNode().getChildCount(), 3);
    const CheckedXMLFileWalker walker(m_path.c_str(), kKey);
    EXPECT_EQ(walker.getRootNode()->getChildCount(), 2);
}

TEST(CheckValueText, ReadsOnlyThirtyTwoHexDigits) {
    Key128Bit value;
    EXPECT_TRUE(checkValueFromText(u"000102030405060708090a0B0c0D0e0F", value));
    EXPECT_EQ(checkValueToText(value), InternationalString(u"000102030405060708090A0B0C0D0E0F"));
    EXPECT_FALSE(checkValueFromText(u"000102030405060708090A0B0C0D0E0", value));
    EXPECT_FALSE(checkValueFromText(u"000102030405060708090A0B0C0D0E0F00", value));
    EXPECT_FALSE(checkValueFromText(u"0001020304050607080G0A0B0C0D0E0F", value));
    EXPECT_EQ(CheckedXMLFileBuilder::getKey128Info().getId(), 10);
}

class Recorder : public XMLNodeVisitor {
public:
    Recorder(std::string name, bool handles, std::string& log) : m_name(std::move(name)), m_handles(handles), m_log(log) {}
    bool visitNode(XMLNode& /*node*/) override {
        m_log += m_name;
        return m_handles;
    }

private:
    std::string m_name;
    bool m_handles;
    std::string& m_log;
};

TEST(OrderedXMLNodeVisitor, AsksFromTheBackToTheFront) {
    std::string log;
    Recorder a("A", false, log);
    Recorder b("B", false, log);
    Recorder c("C", true, log);
    Recorder d("D", false, log);
    OrderedXMLNodeVisitor ordered;
    XMLNode node(u"n");
    EXPECT_FALSE(ordered.visitNode(node));
    ordered.addXMLVisitorToBack(a);
    ordered.addXMLVisitorToBack(b);
    ordered.addXMLVisitorToFront(c);
    ordered.addXMLVisitorToFront(d);
    EXPECT_TRUE(ordered.visitNode(node));
    EXPECT_EQ(log, "BAC");
    log.clear();
    const OrderedXMLNodeVisitor copy(ordered);
    OrderedXMLNodeVisitor copied = copy;
    Recorder e("E", true, log);
    copied.addXMLVisitorToBack(e);
    EXPECT_TRUE(copied.visitNode(node));
    EXPECT_EQ(log, "E");
}

}  // namespace
