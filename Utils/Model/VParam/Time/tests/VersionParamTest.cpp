#include <gtest/gtest.h>

#include "Utils/Model/VParam/CharValidator.h"
#include "Utils/Model/VParam/Formatters/tests/FormatterExceptions.h"
#include "Utils/Model/VParam/Time/VersionParam.h"
#include "Utils/Model/VParam/Time/tests/ParamListeners.h"

namespace {

TEST(VersionParamTest, ReadsAndWritesTheDottedText) {
    VersionParam param(VersionParam::getUnassociatedVersionParamInfo());
    EXPECT_TRUE(param.isEmpty());
    EXPECT_EQ(param.toString(), u"");
    CountingListener listener;
    param.addVParamListener(listener);
    EXPECT_TRUE(param.fromString(u"2.3.45"));
    EXPECT_EQ(param.toString(), u"2.03.45");
    EXPECT_EQ(listener.calls, 1);
    EXPECT_FALSE(param.fromString(u"2.03.45"));
    EXPECT_THROW(param.fromString(u"abc"), ExpectedFormatException);
    EXPECT_EQ(param.getVersion(), VersionType(2, 3, 45));
    EXPECT_TRUE(param.fromString(u""));
    EXPECT_TRUE(param.isEmpty());
    param.removeVParamListener(listener);
}

TEST(VersionParamTest, ResetIsSilentAndClearNotifies) {
    VersionParam param(VersionParam::getUnassociatedVersionParamInfo(), 1, 0, 0);
    CountingListener listener;
    param.addVParamListener(listener);
    EXPECT_TRUE(param.resetToInitialValue());
    EXPECT_EQ(listener.calls, 0);
    EXPECT_TRUE(param.isEmpty());
    EXPECT_FALSE(param.resetToInitialValue());

    param = VersionType(1, 0, 0);
    EXPECT_EQ(listener.calls, 1);
    EXPECT_TRUE(param.clear());
    EXPECT_EQ(listener.calls, 2);
    EXPECT_FALSE(param.clear());
    param.removeVParamListener(listener);
}

TEST(VersionParamTest, ComparesRawVersions) {
    const VersionParamInfo& info = VersionParam::getUnassociatedVersionParamInfo();
    const VersionParam low(info, 1, 255, 0);
    const VersionParam high(info, 2, 0, 0);
    EXPECT_TRUE(low < high);
    EXPECT_FALSE(low == high);
    EXPECT_TRUE(*low.clone() == low);
    EXPECT_TRUE(low == VersionType(1, 255, 0));
    EXPECT_TRUE(VersionParam(info).isValid(VersionType(255, 255, 65535)));
    EXPECT_EQ(info.getId(), 14);
    EXPECT_EQ(info.serializeToXML(-1), u"VParamInfo::Version");
    std::uint32_t dot = u'.';
    EXPECT_TRUE(info.createValidator()->isInputCharAcceptable(dot, 0, u"1", 1));
    EXPECT_TRUE(info.createParam()->isEmpty());
}

}  // namespace
