#include "Utils/Model/XML/XMLEscape.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string escapedInBuffer(std::u16string_view value, bool forAttribute, std::size_t& replaced) {
    std::vector<char> buffer(value.size() * kXMLEscapedBytesPerUnit);
    const char* end = writeXMLEscaped(buffer.data(), value, forAttribute, replaced);
    return std::string(static_cast<const char*>(buffer.data()), end);
}

// The rule itself is shown through the writer (XMLWriterTest); here the two forms of the
// function: the count of replacements and the worst case of the buffer form.
TEST(XMLEscape, CountsReplacementsAcrossCallsAndFillsTheWorstCaseExactly) {
    std::size_t replaced = 1;
    const std::u16string forbidden(100, u'\x01');
    const std::string text = escapedInBuffer(forbidden, true, replaced);
    EXPECT_EQ(text.size(), forbidden.size() * kXMLEscapedBytesPerUnit);
    EXPECT_EQ(text.substr(0, 16), "&#xFFFD;&#xFFFD;");
    EXPECT_EQ(replaced, 101u);

    std::string appended = "x";
    appendXMLEscaped(appended, u"'\"\U0001F600", false, replaced);
    EXPECT_EQ(appended, "x'\"&#x01F600;");
    EXPECT_EQ(replaced, 101u);
}

// Long values are escaped a piece at a time: a surrogate pair across a piece's end stays
// one character, and the bytes are those of one pass over the whole value.
TEST(XMLEscape, LongValuesEscapeAsOneWhateverTheirLength) {
    for (std::size_t pairAt : {254u, 255u, 256u, 511u, 767u}) {
        SCOPED_TRACE(testing::Message() << "surrogate pair at " << pairAt);
        std::u16string value;
        for (std::size_t i = 0; value.size() < 1000; ++i) {
            if (value.size() == pairAt) {
                value += u"\U0001F600";
            } else {
                value += (i % 7 == 0) ? u'&' : (i % 11 == 0 ? u'\x02' : u'a');
            }
        }
        std::size_t replacedByBuffer = 0;
        const std::string expected = escapedInBuffer(value, true, replacedByBuffer);
        std::size_t replacedByAppend = 0;
        std::string appended;
        appendXMLEscaped(appended, value, true, replacedByAppend);
        EXPECT_EQ(appended, expected);
        EXPECT_EQ(replacedByAppend, replacedByBuffer);
        EXPECT_NE(appended.find("&#x01F600;"), std::string::npos);
    }
}

}  // namespace
