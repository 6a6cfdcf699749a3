#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Utils/Model/CoreUtils/CaptureAppender.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/CoreUtils/AssertionLogger.h"
#include "Utils/Model/Streams/RecvStream.h"
#include "Utils/Model/Streams/SendStream.h"
#include "Utils/Model/VParam/Kinds/IndexAndColour.h"
#include "Utils/Model/VParam/Kinds/ModuloIntegerParam.h"
#include "Utils/Model/VParam/Kinds/MutableIntRangeParam.h"
#include "Utils/Model/VParam/RangeExceptions.h"

namespace {

using ::testing::ElementsAre;

class CountingListener : public VParamListener {
public:
    void paramChanged(VParam&) override { ++count; }
    int count = 0;
};

class BoundedIntegerTest : public ::testing::Test {
protected:
    ScopedStringTable m_texts{makeEnglishCoreStringTable()};
};

TEST_F(BoundedIntegerTest, ModuloTextWrapsTheUnsignedValue) {
    const ModuloIntegerParamInfo info(700, 0, 100, 0, 0, u"Counter", false, false, INT32_MIN, INT32_MAX);
    ModuloIntegerParam param(info, 1234);
    EXPECT_EQ(param.toString(), u"34");
    param = -1;  // 4294967295 modulo 100
    EXPECT_EQ(param.toString(), u"95");
    EXPECT_EQ(param.getValue(), -1);  // the stored value keeps its full size
    (void)param.clear();
    EXPECT_EQ(param.toString(), u"95");  // the stored value shows also while empty
    EXPECT_EQ(info.serializeToXML(-1), IntegerParam::getUnassociatedIntegerParamInfo().serializeToXML(-1));
    const auto made = info.createParam();
    EXPECT_NE(dynamic_cast<const ModuloIntegerParam*>(made.get()), nullptr);

    const ModuloIntegerParamInfo large(701, 0, 4000000000U, 0, 0, u"Large", false, false, INT32_MIN, INT32_MAX);
    EXPECT_EQ(ModuloIntegerParam(large, -1).toString(), u"294967295");
}

TEST_F(BoundedIntegerTest, ZeroModulusIsReportedAndShowsZero) {
    ScopedLogCapture asserts(getAssertionLogger());
    const ModuloIntegerParamInfo info(702, 7, 0, 0, 0, u"Broken", false, false, 0, 100);
    EXPECT_EQ(asserts.getMessages().size(), 1U);
    EXPECT_EQ(ModuloIntegerParam(info, 7).toString(), u"0");
    EXPECT_EQ(asserts.getMessages().size(), 2U);
}

TEST_F(BoundedIntegerTest, ValueFollowsChangedLimits) {
    const MutableIntRangeParamInfo info(710, 8, 0, 0, u"Level", false, false, 0, 10);
    const auto made = info.createParam();
    auto& param = dynamic_cast<MutableIntRangeParam&>(*made);
    CountingListener listener;
    param.addVParamListener(listener);

    EXPECT_TRUE(param.setMax(5));
    EXPECT_EQ(param.getValue(), 5);
    EXPECT_EQ(listener.count, 1);
    EXPECT_FALSE(param.setMax(20));
    EXPECT_EQ(param.getMax(), 20);
    EXPECT_EQ(listener.count, 1);

    {
        ScopedLogCapture asserts(getAssertionLogger());
        EXPECT_TRUE(param.setMin(30));
        EXPECT_EQ(asserts.getMessages().size(), 1U);
    }
    EXPECT_TRUE(param.isEmpty());
    EXPECT_EQ(param.getMin(), 0);
    EXPECT_EQ(listener.count, 2);

    // The value stays judged by the parameter's own limits, not the description's.
    param = 15;
    EXPECT_EQ(param.getValue(), 15);
    EXPECT_THROW(param = 21, IntegerRangeException);
    EXPECT_EQ(param.getValue(), 15);
    param.removeVParamListener(listener);

    const auto copy = param.clone();
    const auto& typedCopy = dynamic_cast<const MutableIntRangeParam&>(*copy);
    EXPECT_EQ(typedCopy.getMax(), 20);
    EXPECT_EQ(typedCopy.getValue(), 15);
    EXPECT_EQ(info.serializeToXML(-1), u"VParamInfo::Integer::MutableIntRange");
}

TEST_F(BoundedIntegerTest, FreeStandingRangeAndClipping) {
    MutableIntRangeParam param(8, 0, 10);
    EXPECT_THROW(param = 11, IntegerRangeException);
    EXPECT_EQ(param.getValue(), 8);
    EXPECT_TRUE(param.setMin(9));
    EXPECT_EQ(param.getValue(), 9);

    MutableIntRangeParam other(0, -5, 5);
    other = param;
    EXPECT_EQ(other.getMin(), 9);
    EXPECT_EQ(other.getMax(), 10);
    EXPECT_EQ(other.getValue(), 9);

    EXPECT_EQ(MutableIntRangeParam::clipIntValue(-3, 0, 10), 0);
    EXPECT_EQ(MutableIntRangeParam::clipIntValue(30, 0, 10), 10);
    EXPECT_EQ(MutableIntRangeParam::clipIntValue(4, 0, 10), 4);
}

TEST_F(BoundedIntegerTest, IndexAndColourStreamForm) {
    SendStream out;
    out << IndexAndColour(1, 255) << IndexAndColour(0x0203, 0x04050607U);
    EXPECT_THAT(*out.getData(-1, false),
                ElementsAre(0x01, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x03, 0x02, 0x07, 0x06, 0x05, 0x04));
    RecvStream in(out, -1);
    IndexAndColour first;
    IndexAndColour second;
    in >> first >> second;
    EXPECT_EQ(first, IndexAndColour(1, 255));
    EXPECT_EQ(second, IndexAndColour(0x0203, 0x04050607U));
    EXPECT_EQ(IndexAndColour(), IndexAndColour(0, 0));
}

}  // namespace
