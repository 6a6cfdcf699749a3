#include "Utils/Model/Base/TextScan.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

struct CaseCompare {
    std::u16string_view a;
    std::u16string_view b;
    bool equal;
};

TEST(TextScanTest, EqualsIgnoringAsciiCaseFoldsOnlyAsciiLetters) {
    const CaseCompare cases[] = {
        {u"TRUE", u"true", true},
        {u"Pm", u"pM", true},
        {u"", u"", true},
        {u"true", u"tru", false},
        {u"[", u"{", false},               // neighbours of the letter ranges stay apart
        {u"\u00C9T\u00C9", u"\u00E9t\u00E9", false},  // other letters are not folded
    };
    for (const CaseCompare& test : cases) {
        EXPECT_EQ(TextScan::equalsIgnoringAsciiCase(test.a, test.b), test.equal)
            << std::string(test.a.begin(), test.a.end());
    }
    EXPECT_EQ(TextScan::asciiLower(u'Z'), u'z');
    EXPECT_EQ(TextScan::asciiLower(u'@'), u'@');
}

}  // namespace
