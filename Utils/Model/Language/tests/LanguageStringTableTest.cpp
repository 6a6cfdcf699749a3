#include "Utils/Model/Language/LanguageStringTable.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

namespace {

const std::string kRecord = "@primaryLanguage\t9\n@subLanguage\t1\n@codePage\t1252\n@phoneCode\t44\n";

TEST(LanguageStringTableTest, ReadsTheRecordAndTheNumberedTexts) {
    InternationalString problem;
    const auto table = LanguageStringTable::parse(
        orv::test::readFileBytes(std::string(ORV_LANGUAGE_TABLE_DIR) + "/German.strings"), &problem);
    ASSERT_NE(nullptr, table) << problem.toUtf8();
    EXPECT_EQ(7, table->getRecord().primaryLanguage);
    EXPECT_EQ(1, table->getRecord().subLanguage);
    EXPECT_EQ(49, table->getRecord().phoneCode);
    EXPECT_EQ(1252, table->getCodePage());
    EXPECT_DOUBLE_EQ(1.3, table->getRecord().sizeRelativeToLatin);
    EXPECT_EQ(1, table->getRecord().bytesPerChar);
    ASSERT_EQ(1u, table->getRecord().supportedLangCodes.size());
    EXPECT_EQ(u"GED", table->getRecord().supportedLangCodes[0]);
    EXPECT_EQ(u"Deutsch", table->findString(670));
    EXPECT_EQ(u"Gr\u00f6\u00dfe", table->findString(173));
    EXPECT_FALSE(table->findString(999).has_value());
    EXPECT_EQ(3u, table->getStringCount());
}

TEST(LanguageStringTableTest, EscapesStandForControlCharacters) {
    const auto table = LanguageStringTable::parse(kRecord + "1\ta\\nb\\tc\\rd\\\\e\n2\t\n", nullptr);
    ASSERT_NE(nullptr, table);
    EXPECT_EQ(u"a\nb\tc\rd\\e", table->findString(1));
    EXPECT_EQ(u"", table->findString(2));  // an empty text is a text
}

TEST(LanguageStringTableTest, AFaultAnywhereRefusesTheWholeTable) {
    struct Case {
        std::string bytes;
        std::string fault;
    };
    const Case cases[] = {
        {kRecord + "670 English\n", "line 5: no tab after the number"},
        {kRecord + "-1\tminus\n", "line 5: invalid text number"},
        {kRecord + "+1\tplus\n", "line 5: invalid text number"},
        {kRecord + "4294967296\ttoo big\n", "line 5: invalid text number"},
        {kRecord + "1\tone\n1\tagain\n", "line 6: text number 1 given twice"},
        {kRecord + "1\tends in a backslash\\\n", "line 5: invalid escape"},
        {kRecord + "1\t\\x41\n", "line 5: invalid escape"},
        {kRecord + "1\t\xC3\x28\n", "line 5: not UTF-8"},
        {kRecord + "1\t\xED\xA0\x80\n", "line 5: not UTF-8"},  // a surrogate
        {kRecord + "1\t\xE0\x80\x80\n", "line 5: not UTF-8"},  // overlong
        {kRecord + "@codePage\t70000\n", "line 5: unknown or invalid record field @codePage"},
        {kRecord + "@sizeRelativeToLatin\tnan\n", "line 5: unknown or invalid record field @sizeRelativeToLatin"},
        {kRecord + "@colour\tblue\n", "line 5: unknown or invalid record field @colour"},
        {"@primaryLanguage\t9\n670\tEnglish\n", "line 2: the record needs primaryLanguage, subLanguage, codePage and phoneCode"},
        {"", "line 0: the record needs primaryLanguage, subLanguage, codePage and phoneCode"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        InternationalString problem;
        EXPECT_EQ(nullptr, LanguageStringTable::parse(c.bytes, &problem));
        EXPECT_EQ(c.fault, problem.toUtf8());
    }
}

}  // namespace
