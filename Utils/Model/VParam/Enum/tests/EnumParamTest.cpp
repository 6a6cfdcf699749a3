#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/VParam/Enum/BitFieldMapper.h"
#include "Utils/Model/VParam/Enum/EnumParam.h"
#include "Utils/Model/VParam/Enum/EnumParamInfo.h"
#include "Utils/Model/VParam/Enum/SparseStringMapper.h"
#include "Utils/Model/VParam/Enum/StringArrayMapper.h"
#include "Utils/Model/VParam/RangeExceptions.h"
#include "Utils/Model/VParam/VParamInfoVisitor.h"

namespace {

using ::testing::HasSubstr;
using Strings = StringMapper::StringList;

class EnumParamTest : public ::testing::Test {
protected:
    ScopedStringTable m_texts{makeEnglishCoreStringTable()};
    StringArrayMapper m_modes{Strings{u"Off", u"Low", u"Mid", u"High"}};
    EnumParamInfo m_info{500, m_modes, 0, 0, 0, u"Mode", false, false, false};
};

TEST_F(EnumParamTest, TextsBothWays) {
    EnumParam param(m_info, 1);
    EXPECT_EQ(param.toString(), u"Low");
    EXPECT_TRUE(param.fromString(u"High"));
    EXPECT_EQ(param.getValue(), 3);
    EXPECT_EQ(param.getMaxFieldLength(), 4);
    param.clear();
    EXPECT_EQ(param.toString(), u"");
}

TEST_F(EnumParamTest, UnknownTextNamesTheRangeAndKeepsTheValue) {
    EnumParam param(m_info, 2);
    for (const char16_t* text : {u"high", u"High ", u"3", u""}) {
        SCOPED_TRACE("input \"" + toUtf8(text) + '"');
        try {
            param.fromString(text);
            FAIL() << "accepted";
        } catch (const EnumRangeException& e) {
            const std::string message = e.getMessageAsString().toUtf8();
            EXPECT_THAT(message, HasSubstr("Off"));
            EXPECT_THAT(message, HasSubstr("High"));
        }
    }
    EXPECT_EQ(param.getValue(), 2);
}

TEST_F(EnumParamTest, UnknownTextIsMinusOneWhenThatIsAValue) {
    const StringArrayMapper fromMinusOne(Strings{u"None", u"One"}, -1);
    const EnumParamInfo info(501, fromMinusOne, 0, 0, 0, nullptr, false, false, false);
    EnumParam param(info, 0);
    EXPECT_TRUE(param.fromString(u"unknown"));
    EXPECT_EQ(param.getValue(), -1);
}

TEST_F(EnumParamTest, SparseMapperValidationWins) {
    const SparseStringMapper sparse(Strings{u"A", u"B"}, {10, 20});
    const EnumParamInfo info(502, sparse, 10, 0, 0, nullptr, false, false, true);
    EnumParam param(info, 10);
    EXPECT_FALSE(param.isValid(15));
    EXPECT_THROW(param.setValue(15, true), EnumRangeException);
    EXPECT_THROW(param.setValue(25, true), IntegerRangeException);
    EXPECT_TRUE(param.setValue(20, true));
}

TEST_F(EnumParamTest, OrderByTextOrByIndex) {
    const StringArrayMapper letters(Strings{u"a", u"B"});
    const EnumParamInfo byText(503, letters, 0, 0, 0, nullptr, false, false, false);
    const EnumParamInfo byIndex(504, letters, 0, 0, 0, nullptr, false, false, true);
    EXPECT_TRUE(EnumParam(byText, 1) < EnumParam(byText, 0));  // "B" before "a"
    EXPECT_TRUE(EnumParam(byIndex, 0) < EnumParam(byIndex, 1));
    const VParam& other = EnumParam(byIndex, 0);
    EXPECT_FALSE(EnumParam(byIndex, 0) < other);
}

TEST_F(EnumParamTest, LimitsFollowTheMapperUnlessConstrained) {
    StringArrayMapper digits;
    for (const char16_t* t : {u"0", u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9"}) {
        digits.addString(t);
    }
    const EnumParamInfo constrained(505, digits, 3, 0, 0, nullptr, false, false, true, 2, 5);
    EXPECT_EQ(constrained.getMin(), 2);
    EXPECT_EQ(constrained.getMax(), 5);
    const EnumParamInfo free(506, digits, 0, 0, nullptr, false, false, true);
    EXPECT_EQ(free.getMax(), 9);
    digits.addString(u"10");
    EXPECT_EQ(free.getMax(), 10);
    EXPECT_EQ(constrained.getMax(), 5);
}

TEST_F(EnumParamTest, CloneOfAnOwningInfoOwnsACloneOfTheMapper) {
    EnumParamInfo info(507, m_modes, 0, 0, 0, nullptr, false, false, false);
    info.setOwnsMapper(std::make_unique<StringArrayMapper>(Strings{u"X", u"Y"}));
    const auto copy = info.clone();
    const auto& copied = dynamic_cast<const EnumParamInfo&>(*copy);
    EXPECT_NE(&copied.getMapper(), &info.getMapper());
    EXPECT_EQ(copied.getMapper().getString(1), u"Y");
    EXPECT_EQ(dynamic_cast<const EnumParamInfo&>(*m_info.clone()).getMapper().getString(0), u"Off");
    EXPECT_EQ(&dynamic_cast<const EnumParamInfo&>(*m_info.clone()).getMapper(), &m_modes);
}

TEST_F(EnumParamTest, VisitorFallsBackToInteger) {
    struct Seen : VParamInfoVisitor {
        void visitIntegerVParamInfo(const IntegerParamInfo&) override { ++integers; }
        int integers = 0;
    } seen;
    m_info.accept(seen);
    EXPECT_EQ(seen.integers, 1);
}

TEST_F(EnumParamTest, SchemaDumpListsTheValues) {
    const BitFieldMapper bits(Strings{u"A", u"B", u"C"}, 1, 0b1010);
    const EnumParamInfo bitInfo(508, bits, 0, 0, 0, nullptr, false, false, false);
    const InternationalString dump = bitInfo.serializeToXML(0);
    EXPECT_NE(dump.find(u"\t<IsConstrained>0</IsConstrained>\n\t<IsSortedByIndex>0</IsSortedByIndex>\n"
                        u"\t<EnumValues Type=\"BitField\">\n\t\t<Bit Index=\"1\">A</Bit>\n\t\t<Bit Index=\"2\">B</Bit>\n"
                        u"\t\t<Bit Index=\"3\">C</Bit>\n\t\t<StartingBit>1</StartingBit>\n"
                        u"\t\t<ApplicableMask>10</ApplicableMask>\n\t</EnumValues>\n"),
              InternationalString::npos);
    const InternationalString strings = m_info.serializeToXML(0);
    EXPECT_NE(strings.find(u"\t<EnumValues Type=\"Strings\">\n\t\t<EnumValue Index=\"0\">Off</EnumValue>\n"),
              InternationalString::npos);
    EXPECT_NE(m_info.serializeToXML(-1).find(u"::Enum"), InternationalString::npos);
}

TEST(ImpliedParamInfo, HasNoValue) {
    const ImpliedParamInfo info(509, 0, 0, nullptr, false, false);
    EXPECT_EQ(info.createParam(), nullptr);
    EXPECT_EQ(info.serializeToXML(0), u"");
    EXPECT_NE(info.serializeToXML(-1).find(u"::ImpliedParamInfo"), InternationalString::npos);
}

}  // namespace
