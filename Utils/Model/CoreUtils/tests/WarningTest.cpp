#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/CoreUtils/Warning.h"

#include <gtest/gtest.h>

namespace {

class WarningTest : public ::testing::Test {
protected:
    ScopedStringTable m_english{makeEnglishCoreStringTable()};
};

Warning withKeys(const char16_t* text, std::vector<unsigned short> ids) {
    Warning warning(text);
    for (unsigned short id : ids) {
        warning.addParam(VParamKey(id));
    }
    return warning;
}

TEST_F(WarningTest, ConfirmationTextNumbersEachWarning) {
    EXPECT_EQ(u"Please ensure the following warnings are resolved:\n\n"
              u"\t1. A\t\n"
              u"\t2. B\t\n"
              u"\nAre you sure you want to proceed?",
              Warning::formatWarningMessage({Warning(u"A"), Warning(u"B")}));
    EXPECT_EQ(u"Please ensure the following warnings are resolved:\n\n\nAre you sure you want to proceed?",
              Warning::formatWarningMessage({}));
}

TEST_F(WarningTest, ConstructorsTakeTextOrStringNumberAndKeysInOrder) {
    const Warning fromNumber(203, VParamKey(4), VParamKey(9));
    EXPECT_EQ(u"Not yet implemented", fromNumber.getWarningMessage());
    ASSERT_EQ(2u, fromNumber.getParamList().size());
    EXPECT_TRUE(fromNumber.getParamList()[0] == VParamKey(4));
    EXPECT_TRUE(fromNumber.getParamList()[1] == VParamKey(9));
    EXPECT_EQ(1u, Warning(u"x", VParamKey(1)).getParamList().size());
    EXPECT_TRUE(Warning(u"x", VParamKey(1), VParamKey(2)) == withKeys(u"x", {1, 2}));
}

TEST_F(WarningTest, OrderAndEqualityFollowMessageThenKeyLists) {
    const Warning a21 = withKeys(u"same", {2, 1});
    const Warning a12 = withKeys(u"same", {1, 2});
    EXPECT_TRUE(a12 < a21);
    EXPECT_FALSE(a21 < a12);

    const Warning prefix = withKeys(u"same", {1});
    EXPECT_TRUE(prefix < a12);
    EXPECT_FALSE(a12 < prefix);

    const Warning copy = a12;
    EXPECT_TRUE(copy == a12);
    EXPECT_FALSE(copy < a12);
    EXPECT_FALSE(a12 < copy);
    EXPECT_TRUE(a12 != a21);

    // Messages decide first, by 16-bit units, a proper prefix first.
    EXPECT_TRUE(withKeys(u"ab", {9}) < withKeys(u"abc", {1}));
    EXPECT_TRUE(withKeys(u"B", {}) < withKeys(u"a", {}));
}

TEST_F(WarningTest, AssignmentReplacesTheKeyList) {
    Warning target = withKeys(u"t", {1, 2, 3});
    target = withKeys(u"s", {7});
    EXPECT_TRUE(target == withKeys(u"s", {7}));
    Warning& self = target;
    target = self;
    EXPECT_TRUE(target == withKeys(u"s", {7}));
}

}  // namespace
