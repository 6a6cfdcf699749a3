#include "Utils/Model/VParam/IntegerParam.h"
#include "Utils/Model/VParam/IntegerParamInfo.h"

#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/VParam/CharValidator.h"
#include "Utils/Model/VParam/FormatException.h"
#include "Utils/Model/VParam/Formatters/IntegerFormatter.h"
#include "Utils/Model/VParam/RangeExceptions.h"
#include "Utils/Model/VParam/VParamInfoVisitor.h"
#include "Utils/Model/VParam/VParamVisitor.h"

#include "Utils/Model/VParam/tests/AssertionCapture.h"
#include "Utils/Model/VParam/tests/TestParams.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace {

class IntegerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        level.setName(u"Level");
        param.addVParamListener(listener);
    }
    void TearDown() override { param.removeVParamListener(listener); }

    ScopedStringTable english{makeEnglishCoreStringTable()};
    IntegerParamInfo level{20, 50, 0, 0, nullptr, false, false, 0, 100};
    IntegerParam param{level, 50};
    CountingListener listener;
};

std::string acceptedOf(const IntegerParamInfo& info) {
    std::unique_ptr<CharValidator> validator = info.createValidator();
    std::string accepted;
    for (char16_t c : std::u16string(u"0123456789-+a ")) {
        std::uint32_t code = c;
        if (validator->isInputCharAcceptable(code, 0, InternationalString(), 0)) {
            accepted += static_cast<char>(c);
        }
    }
    return accepted;
}

}  // namespace

TEST_F(IntegerFixture, ParsesTheLeadingNumber) {
    struct Case {
        const char16_t* text;
        int expected;
    };
    for (const Case& c : {Case{u"42", 42}, Case{u"12 34", 12}, Case{u"", 0}, Case{u"-", 0}, Case{u" 7", 7}}) {
        param.setValue(99, false);
        EXPECT_TRUE(param.fromString(c.text)) << InternationalString(c.text);
        EXPECT_EQ(param.getValue(), c.expected) << InternationalString(c.text);
    }
    EXPECT_EQ(listener.calls, 5);
    EXPECT_FALSE(param.fromString(u"7"));
}

TEST_F(IntegerFixture, RefusedTextsLeaveTheValue) {
    for (const char16_t* text : {u"+5", u"5a"}) {
        SCOPED_TRACE("input \"" + toUtf8(text) + '"');
        try {
            param.fromString(text);
            ADD_FAILURE() << "accepted";
        } catch (const FormatException& e) {
            EXPECT_NE(e.getMessageAsString().find(text), InternationalString::npos);
        }
    }
    try {
        param.fromString(u"101");
        ADD_FAILURE();
    } catch (const IntegerRangeException& e) {
        EXPECT_EQ(e.getMessageAsString(), u"Level:  (101) is not within range [0, 100]");
        EXPECT_EQ(e.getThrowPointAsString(), u"IntegerParam: 97");
    }
    try {
        param.fromString(u"99999999999");
        ADD_FAILURE();
    } catch (const IntegerRangeException& e) {
        EXPECT_EQ(e.getMessageAsString(), u"Level:  (99999999999) is not within range [0, 100]");
        EXPECT_EQ(e.getThrowPointAsString(), u"IntegerParam: 91");
    }
    EXPECT_EQ(param.getValue(), 50);
    EXPECT_EQ(listener.calls, 0);
}

TEST_F(IntegerFixture, SettingOutsideTheRangeRaises) {
    try {
        param.setValue(-1, true);
        ADD_FAILURE();
    } catch (const IntegerRangeException& e) {
        EXPECT_EQ(e.getThrowPointAsString(), u"IntegerParam: 143");
        EXPECT_EQ(e.getParamInfo(), &level);
    }
    EXPECT_EQ(param.getValue(), 50);
    param = 60;
    EXPECT_EQ(param.getValue(), 60);
    EXPECT_EQ(listener.calls, 1);
    EXPECT_TRUE(param.resetToInitialValue());
    EXPECT_EQ(param.getValue(), 50);
}

TEST(IntegerParamStatics, ConvertsTheWhole32BitRange) {
    const ScopedStringTable english{makeEnglishCoreStringTable()};
    EXPECT_EQ(IntegerParam::intFromString(nullptr), 0);
    EXPECT_EQ(IntegerParam::intFromString(u"-2147483648"), -2147483648);
    try {
        IntegerParam::intFromString(u"2147483648");
        ADD_FAILURE();
    } catch (const IntegerRangeException& e) {
        EXPECT_EQ(e.getMessageAsString(), u"Unknown:  (2147483648) is not within range [-2147483648, 2147483647]");
    }
    EXPECT_EQ(IntegerParam::stringFromInt(-2147483648), u"-2147483648");
    EXPECT_EQ(IntegerParam::stringFromInt(-2147483648).size(), 11u);

    const IntegerParamInfo& info = IntegerParam::getUnassociatedIntegerParamInfo();
    EXPECT_EQ(info.getId(), 10);
    EXPECT_EQ(info.getMin(), -2147483648);
    EXPECT_EQ(info.getMax(), 2147483647);
    EXPECT_EQ(info.getAttributes(), 1u);
    EXPECT_EQ(&info.getFormatter(), &IntegerFormatter::DefaultFormatter);
    EXPECT_EQ(IntegerParam(info, 0).getMaxFieldLength(), 11);
}

TEST(IntegerParamConstruction, OutOfRangeValuesAreReportedAndClipped) {
    AssertionCapture asserts;
    const IntegerParamInfo info(1, 5, 0, 0, nullptr, false, false, 0, 100);
    const IntegerParam param(info, 150);
    EXPECT_EQ(param.getValue(), 100);
    EXPECT_THAT(asserts.reports(), ElementsAre("IntegerParam::IntegerParam|Assertion Failed [false]"));

    asserts.clear();
    const IntegerParamInfo broken(2, 50, 0, 0, nullptr, 1u, 10, 0);
    EXPECT_EQ(broken.getMin(), 10);
    EXPECT_THAT(asserts.reports(),
                ElementsAre("IntegerParamInfo::IntegerParamInfo|Assertion Failed [minValue <= maxValue]",
                            "IntegerParamInfo::IntegerParamInfo|Assertion Failed "
                            "[minValue <= initialValue && initialValue <= maxValue]"));
}

TEST(IntegerParamInfoTest, ClipsAndValidatesCharacters) {
    const IntegerParamInfo percent(1, 0, 0, 0, nullptr, false, false, 0, 100);
    EXPECT_EQ(percent.clipValue(-7), 0);
    EXPECT_EQ(percent.clipValue(7), 7);
    EXPECT_EQ(percent.clipValue(700), 100);

    EXPECT_EQ(acceptedOf(IntegerParamInfo(1, 0, 0, 0, nullptr, 1u, 0, 5)), "012345");
    EXPECT_EQ(acceptedOf(IntegerParamInfo(1, 2, 0, 0, nullptr, 1u, 2, 2)), "2");
    EXPECT_EQ(acceptedOf(IntegerParamInfo(1, 3, 0, 0, nullptr, 1u, 3, 12)), "0123456789");
    EXPECT_EQ(acceptedOf(IntegerParamInfo(1, 0, 0, 0, nullptr, 1u, -10, 10)), "0123456789-");
    EXPECT_EQ(acceptedOf(IntegerParamInfo(1, 0, 0, 0, nullptr, 1u, -5, 5)), "0123456789-");
}

TEST(IntegerParamInfoTest, SchemaDump) {
    IntegerParamInfo info(7, 5, 0, 0, u"count", false, false, 0, 10);
    info.setName(u"Count");
    EXPECT_EQ(info.serializeToXML(-1), u"VParamInfo::Integer");
    EXPECT_EQ(info.serializeToXML(0), u"\t<Min>0</Min>\n\t<Max>10</Max>\n\t<InitialValue>5</InitialValue>\n");
    EXPECT_EQ(info.serializeToXML(129),
              u"\t<Param Type=\"Integer\" Label=\"-1\" SerName=\"count\" Id=\"7\" Attrib=\"ConfigType\"> "
              u"<!-- Count -->\n"
              u"\t\t<Min>0</Min>\n\t\t<Max>10</Max>\n\t\t<InitialValue>5</InitialValue>\n"
              u"\t</Param>\n");
    const IntegerParamInfo negative(8, -3, 0, 0, nullptr, 1u, -5, -1);
    EXPECT_EQ(negative.serializeToXML(0), u"\t<Min>-5</Min>\n\t<Max>-1</Max>\n\t<InitialValue>-3</InitialValue>\n");
    std::unique_ptr<VParamInfo> copy = info.clone();
    EXPECT_EQ(copy->serializeToXML(0), info.serializeToXML(0));
}

TEST(IntegerParamTest, EmptyTextAndLongValue) {
    const IntegerParamInfo info(1, 0, 0, 0, nullptr, false, false, -10, 10);
    IntegerParam param(info, -3);
    EXPECT_EQ(param.getValueAsLong(), -3);
    EXPECT_EQ(param.toString(), u"-3");
    param.clear();
    EXPECT_EQ(param.toString(), u"");
    std::unique_ptr<VParam> created = info.createParam();
    EXPECT_EQ(created->toString(), u"0");
    const IntegerParam copy(param);
    EXPECT_TRUE(copy.isEmpty());
}

namespace {

// An enumerated kind is an integer to visitors that do not know it.
class FakeEnumParam;
struct KindVisitor : VParamVisitor {
    void visitIntegerParam(IntegerParam& param) override { seen.push_back(param.getValueAsLong()); }
    std::vector<int> seen;
};

}  // namespace

TEST(IntegerParamTest, VisitorsSeeTheIntegerKind) {
    const IntegerParamInfo info(1, 4, 0, 0, nullptr, false, false, 0, 10);
    IntegerParam param(info, 4);
    KindVisitor visitor;
    param.accept(visitor);
    EXPECT_EQ(visitor.seen, std::vector<int>{4});

    struct InfoVisitor : VParamInfoVisitor {
        void visitIntegerVParamInfo(const IntegerParamInfo& info) override { id = info.getId(); }
        int id = 0;
    } infoVisitor;
    info.accept(infoVisitor);
    EXPECT_EQ(infoVisitor.id, 1);
}
