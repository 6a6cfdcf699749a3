#include "Utils/Model/VParam/BoolParam.h"
#include "Utils/Model/VParam/BoolParamInfo.h"
#include "Utils/Model/VParam/RangeExceptions.h"
#include "Utils/Model/VParam/VParamInfoVisitor.h"
#include "Utils/Model/VParam/VParamVisitor.h"

#include "Utils/Model/CoreUtils/CaptureAppender.h"
#include "Utils/Model/CoreUtils/VLogger.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"

#include "Utils/Model/VParam/tests/TestParams.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

std::shared_ptr<MapStringTable> englishWithBooleans() {
    std::shared_ptr<MapStringTable> table = makeEnglishCoreStringTable();
    table->setString(340, u"On");
    table->setString(341, u"Off");
    table->setString(213, u"True");
    table->setString(158, u"False");
    table->setString(9001, u"Buzzer");
    return table;
}

class BoolFixture : public ::testing::Test {
protected:
    ScopedStringTable english{englishWithBooleans()};
    BoolParamInfo buzzer{7, true, 9001, 0, nullptr, false, false};
    BoolParam param{buzzer, false};
    CountingListener listener;
};

}  // namespace

TEST_F(BoolFixture, TextsOfTheDefaultFormatter) {
    EXPECT_EQ(InternationalString(buzzer.getName()), u"Buzzer");
    EXPECT_EQ(BoolParam(buzzer, true).toString(), u"On");
    EXPECT_EQ(param.toString(), u"Off");
    param.clear();
    EXPECT_EQ(param.toString(), u"");
    buzzer.setMapper(BoolParamInfo::TrueFalseMapper);
    EXPECT_EQ(BoolParam(buzzer, true).toString(), u"True");
    EXPECT_EQ(BoolParam::stringFromBool(true), u"On");
    EXPECT_TRUE(BoolParam::boolFromString(u"on"));
    EXPECT_FALSE(BoolParam::boolFromString(u"off"));
}

TEST_F(BoolFixture, ParsesTrueAndFalseForms) {
    struct Case {
        const char16_t* text;
        bool expected;
    };
    for (const Case& c : {Case{u"ON", true}, Case{u"True", true}, Case{u"1", true}, Case{u"off", false},
                          Case{u"FALSE", false}, Case{u"0", false}, Case{u"", false}}) {
        param.setValue(!c.expected, false);
        EXPECT_TRUE(param.fromString(c.text)) << InternationalString(c.text);
        EXPECT_EQ(param.getValue(), c.expected) << InternationalString(c.text);
    }
    EXPECT_FALSE(param.fromString(u"0"));
    EXPECT_TRUE(param.fromString(nullptr) == false);
    param.clear();
    EXPECT_TRUE(param.fromString(u"off"));
    EXPECT_FALSE(param.isEmpty());
}

TEST_F(BoolFixture, RefusedTextRaisesAndIsLoggedOnce) {
    ScopedLogCapture exceptions(VLogger::getLogger(u"Exceptions"), VLogger::Trace);
    param.addVParamListener(listener);
    try {
        param.fromString(u"maybe");
        FAIL() << "no exception";
    } catch (const EnumRangeException& e) {
        EXPECT_EQ(e.getMessageAsString(), u"Buzzer: Invalid value (maybe) Allowed values are:On, Off");
        EXPECT_EQ(e.getThrowPointAsString(), u"BoolParam: 89");
    }
    EXPECT_FALSE(param.getValue());
    EXPECT_EQ(listener.calls, 0);
    EXPECT_EQ(exceptions.getMessages().size(), 1u);
    param.removeVParamListener(listener);
}

TEST_F(BoolFixture, FormatterOfItsOwn) {
    const BoolFormatter yesNo(u"Yes", u"No");
    EXPECT_TRUE(yesNo.fromString(u"Yes"));
    EXPECT_TRUE(yesNo.fromString(u"true"));
    EXPECT_TRUE(yesNo.fromString(u"ON"));
    EXPECT_FALSE(yesNo.fromString(u"No"));
    EXPECT_FALSE(yesNo.fromString(u"maybe"));
    EXPECT_FALSE(yesNo.fromString(nullptr));

    const BoolParamInfo shared(8, false, 0, 0, nullptr, false, false, &yesNo);
    EXPECT_EQ(&shared.getFormatter(), &yesNo);
    EXPECT_EQ(&static_cast<const BoolParamInfo&>(*shared.clone()).getFormatter(), &yesNo);

    std::unique_ptr<VParamInfo> copy;
    {
        const BoolParamInfo owning(9, false, 0, 0, nullptr, 1u, std::make_unique<BoolFormatter>(u"Ja", u"Nein"));
        copy = owning.clone();
        EXPECT_NE(&static_cast<const BoolParamInfo&>(*copy).getFormatter(), &owning.getFormatter());
    }
    BoolParam german(static_cast<const BoolParamInfo&>(*copy), true);
    EXPECT_EQ(german.toString(), u"Ja");
    EXPECT_TRUE(german.fromString(u"nein"));
    EXPECT_FALSE(german.getValue());
}

TEST_F(BoolFixture, MissingTextsMatchNoInput) {
    // Texts the language library lacks are empty; the empty text must stay a false form.
    const BoolFormatter blank(u"", u"");
    EXPECT_FALSE(blank.fromString(u""));
    EXPECT_TRUE(blank.fromString(u"on"));
    const BoolParamInfo info(8, false, 0, 0, nullptr, false, false, &blank);
    BoolParam flag(info, true);
    EXPECT_TRUE(flag.fromString(u""));
    EXPECT_FALSE(flag.getValue());
    EXPECT_TRUE(flag.fromString(u"1"));
    EXPECT_TRUE(flag.getValue());
}

TEST_F(BoolFixture, ResetToInitialValueAndOrdering) {
    param.addVParamListener(listener);
    EXPECT_TRUE(param.resetToInitialValue());
    EXPECT_TRUE(param.getValue());
    EXPECT_EQ(listener.calls, 1);
    param.removeVParamListener(listener);
    EXPECT_TRUE(BoolParam(buzzer, false) < BoolParam(buzzer, true));
    param = false;
    EXPECT_FALSE(param.getValue());
    std::unique_ptr<VParam> clone = param.clone();
    EXPECT_TRUE(*clone == param);
}

TEST_F(BoolFixture, UnassociatedInfo) {
    const BoolParamInfo& info = BoolParam::getUnassociatedBoolParamInfo();
    EXPECT_EQ(info.getId(), 12);
    EXPECT_FALSE(info.getInitialValue());
    EXPECT_EQ(info.getAttributes(), 1u);
    EXPECT_EQ(InternationalString(info.getName()), u"");
    EXPECT_STREQ(info.getTypeName(), "BoolParamInfo");
    EXPECT_EQ(BoolParamInfo::serialize(true), InternationalString(u"On"));
    EXPECT_EQ(BoolParamInfo::serialize(false), InternationalString(u"Off"));
}

TEST_F(BoolFixture, SchemaDump) {
    EXPECT_EQ(buzzer.serializeToXML(-1), u"VParamInfo::Boolean");
    EXPECT_EQ(buzzer.serializeToXML(129),
              u"\t<Param Type=\"Boolean\" Label=\"-1\" Id=\"7\" Attrib=\"ConfigType\"> <!-- Buzzer -->\n"
              u"\t\t<InitialValue>1</InitialValue>\n"
              u"\t</Param>\n");
    EXPECT_EQ(buzzer.serializeToXML(2), u"\t\t\t<InitialValue>1</InitialValue>\n");
}

TEST_F(BoolFixture, VisitorsReachTheBooleanKind) {
    struct Visitor : VParamVisitor, VParamInfoVisitor {
        void visitBoolParam(BoolParam&) override { seen.push_back("param"); }
        void visitBoolVParamInfo(const BoolParamInfo&) override { seen.push_back("info"); }
        std::vector<std::string> seen;
    } visitor;
    param.accept(static_cast<VParamVisitor&>(visitor));
    buzzer.accept(static_cast<VParamInfoVisitor&>(visitor));
    EXPECT_EQ(visitor.seen, (std::vector<std::string>{"param", "info"}));

    struct General : VParamVisitor {
        void visitVParam(VParam&) override { ++count; }
        int count = 0;
    } general;
    param.accept(general);
    EXPECT_EQ(general.count, 1);
}
