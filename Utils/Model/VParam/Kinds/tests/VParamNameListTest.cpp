#include <gtest/gtest.h>

#include "Utils/Model/CoreUtils/CaptureAppender.h"
#include "Utils/Model/CoreUtils/SingletonManager.h"
#include "Utils/Model/CoreUtils/AssertionLogger.h"
#include "Utils/Model/VParam/Kinds/StringParamInfo.h"
#include "Utils/Model/VParam/Kinds/VParamNameList.h"

namespace {

class VParamNameListTest : public ::testing::Test {
protected:
    ~VParamNameListTest() override { SingletonManager::cleanup(); }
    VParamNameList& names() { return VParamNameList::getReference(); }
};

TEST_F(VParamNameListTest, SharedIdsAreSkippedAndTheFirstNameStays) {
    const StringParamInfo shared(25, u"Shared", 0, nullptr, false, false, 0, 10, nullptr);
    names().addVParamInfo(shared);
    EXPECT_FALSE(names().hasParam(25));

    const StringParamInfo first(41, u"First", 0, u"first", false, false, 0, 10, nullptr);
    const StringParamInfo second(41, u"Second", 0, u"second", false, false, 0, 10, nullptr);
    names().addVParamInfo(first);
    names().addVParamInfo(second);
    ASSERT_TRUE(names().hasParam(41));
    EXPECT_EQ(InternationalString(names().getName(41)), u"First");
    EXPECT_EQ(InternationalString(names().getSerializationName(41)), u"first");
    EXPECT_FALSE(names().isMixedParam(41));
}

TEST_F(VParamNameListTest, ANameArrivingLaterIsTaken) {
    const StringParamInfo unnamed(42, 0, 0, nullptr, false, false, 0, 10, nullptr);
    const StringParamInfo named(42, u"Named", 0, nullptr, false, false, 0, 10, nullptr);
    names().addVParamInfo(unnamed);
    names().addVParamInfo(named);
    EXPECT_EQ(InternationalString(names().getName(42)), u"Named");
}

TEST_F(VParamNameListTest, UnknownIdsAreReportedOnlyWhenAskedForTexts) {
    ScopedLogCapture asserts(getAssertionLogger());
    EXPECT_FALSE(names().hasParam(999));
    EXPECT_TRUE(asserts.getMessages().empty());
    EXPECT_EQ(names().getName(999), nullptr);
    EXPECT_EQ(asserts.getMessages().size(), 1U);
    EXPECT_FALSE(names().isBitmap(999));
}

}  // namespace
