#include <gtest/gtest.h>

#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/VParam/CharValidator.h"
#include "Utils/Model/VParam/FormatException.h"
#include "Utils/Model/VParam/Kinds/AlphaColorParam.h"
#include "Utils/Model/VParam/RangeExceptions.h"

namespace {

class CountingListener : public VParamListener {
public:
    void paramChanged(VParam&) override { ++count; }
    int count = 0;
};

class AlphaColorParamTest : public ::testing::Test {
protected:
    ScopedStringTable m_texts{makeEnglishCoreStringTable()};
    const AlphaColorParamInfo& m_info = AlphaColorParam::getUnassociatedAlphaColorParamInfo();
};

TEST_F(AlphaColorParamTest, TextIsTheSignedCombinedValue) {
    AlphaColorParam param(m_info, AlphaColor(0));
    EXPECT_EQ(param.toString(), u"-16777216");
    param = AlphaColor(0x0000FF);
    EXPECT_EQ(param.toString(), u"-16776961");
    EXPECT_TRUE(param.fromString(u"-16777216"));
    EXPECT_EQ(param.getAlphaColor(), AlphaColor(0, 255));
    EXPECT_TRUE(param.fromString(u"255"));
    EXPECT_EQ(param.getAlphaColor(), AlphaColor(0xFF, 0));
    EXPECT_EQ(param.getMaxFieldLength(), 11);
}

TEST_F(AlphaColorParamTest, BadTextsAreRefusedAndValueKept) {
    AlphaColorParam param(m_info, AlphaColor(0x123456));
    EXPECT_THROW(param.fromString(u"12x"), FormatException);
    EXPECT_THROW(param.fromString(u"4294967295"), IntegerRangeException);
    EXPECT_EQ(param.getAlphaColor(), AlphaColor(0x123456));
}

TEST_F(AlphaColorParamTest, UnassociatedInfoAndReset) {
    EXPECT_EQ(m_info.getId(), 24);
    const auto initial = m_info.createParam();
    EXPECT_EQ(dynamic_cast<const AlphaColorParam&>(*initial).getAlphaColor(), AlphaColor(0, 255));
    AlphaColorParam param(m_info, AlphaColor(0x00FF00, 10));
    CountingListener listener;
    param.addVParamListener(listener);
    EXPECT_TRUE(param.resetToInitialValue());
    EXPECT_EQ(listener.count, 1);
    EXPECT_FALSE(param.resetToInitialValue());
    EXPECT_EQ(listener.count, 1);
    param.removeVParamListener(listener);
    EXPECT_EQ(param.createValidator(), nullptr);
}

TEST_F(AlphaColorParamTest, OrderAndEquality) {
    const AlphaColorParam a(m_info, AlphaColor(1, 255));
    const AlphaColorParam b(m_info, AlphaColor(2, 0));
    EXPECT_TRUE(a < b);
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a == *a.clone());
}

TEST_F(AlphaColorParamTest, SchemaDump) {
    EXPECT_EQ(m_info.serializeToXML(0), u"");
    const InternationalString wrapped = m_info.serializeToXML(128);
    EXPECT_EQ(wrapped.find(u"<Param Type=\"AlphaColor\" "), 0U);
    EXPECT_EQ(wrapped.substr(wrapped.size() - 9), u"</Param>\n");
}

}  // namespace
