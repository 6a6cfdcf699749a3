#include "Core/Model/Devices/DeviceInfo/DeviceProductId.h"
#include "Utils/Model/VParam/tests/AssertionCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

TEST(DeviceProductId, DefaultIsInvalidAndTwoIdentifiersAreSignificant) {
    EXPECT_FALSE(DeviceProductId().isValid());
    EXPECT_EQ(DeviceProductId().getMask(), 0);

    const DeviceProductId id(2, 5);
    EXPECT_TRUE(id.isValid());
    EXPECT_EQ(id.getMask(), 3);
    EXPECT_EQ(id.getIdentifier(DeviceProductId::ProductTypeBit), 2);
    EXPECT_EQ(id.getIdentifier(1), 5);
    EXPECT_EQ(id.getIdentifier(2), 0);
}

TEST(DeviceProductId, IdentifierOutsideTheThreeIsReportedAndZero) {
    const DeviceProductId id(7, 8, 9, 7);
    for (const int index : {-1, DeviceProductId::MaxProductIdentifiers}) {
        AssertionCapture assertions;
        EXPECT_EQ(id.getIdentifier(index), 0);
        ASSERT_EQ(assertions.count(), 1u);
        EXPECT_NE(assertions.reports()[0].find("identifier >= ProductTypeBit && identifier < MaxProductIdentifiers"),
                  std::string::npos);
    }
}

TEST(DeviceProductId, EqualityIgnoresIdentifiersTheMaskClears) {
    EXPECT_EQ(DeviceProductId(2, 5), DeviceProductId(2, 5, 9, 3));
    EXPECT_FALSE(DeviceProductId(2, 5) == DeviceProductId(2, 5, 0, 7));  // masks differ
    EXPECT_FALSE(DeviceProductId(2, 5) == DeviceProductId(2, 6));
    EXPECT_EQ(DeviceProductId(1, 2, 3, 0), DeviceProductId(4, 5, 6, 0));
}

TEST(DeviceProductId, MatchNeedsEveryIdentifierThePatternNames) {
    const DeviceProductId full(2, 5, 9, 7);
    EXPECT_TRUE(full.isMatch(DeviceProductId(2, 5)));
    EXPECT_FALSE(DeviceProductId(2, 5).isMatch(full));
    EXPECT_FALSE(full.isMatch(DeviceProductId(2, 6)));
    // Only the product type named: any id of that type matches.
    EXPECT_TRUE(full.isMatch(DeviceProductId(2, 99, 99, 1)));
    EXPECT_FALSE(full.isMatch(DeviceProductId(3, 5, 9, 1)));
    // A pattern with an empty mask names nothing and matches everything.
    EXPECT_TRUE(DeviceProductId().isMatch(DeviceProductId()));
    // A pattern that names the third identifier only, against an id without it.
    EXPECT_FALSE(DeviceProductId(2, 5, 9, 3).isMatch(DeviceProductId(0, 0, 9, 4)));
}

TEST(DeviceProductId, OrderComparesSignificantIdentifiersAsSigned) {
    struct Case {
        DeviceProductId left;
        DeviceProductId right;
        bool less;
    };
    const std::vector<Case> cases = {
        {DeviceProductId(1, 9), DeviceProductId(2, 0), true},
        {DeviceProductId(2, 0), DeviceProductId(1, 9), false},
        {DeviceProductId(2, 5), DeviceProductId(2, 6), true},
        {DeviceProductId(2, 5, 9, 3), DeviceProductId(2, 5, 1, 7), true},   // 0 < 1 at the third
        {DeviceProductId(2, 5, 9, 3), DeviceProductId(2, 5, 0, 7), false},  // equal: 0 and 0
        {DeviceProductId(2, 5), DeviceProductId(2, 5), false},
        {DeviceProductId(0xFFFFFFFFu, 0), DeviceProductId(0, 0), true},  // -1 < 0
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.left < c.right, c.less) << c.left.getIdentifier(0) << "," << c.left.getIdentifier(1) << " vs "
                                            << c.right.getIdentifier(0) << "," << c.right.getIdentifier(1);
    }
}

TEST(DeviceProductId, SortsAndFindsInOrderedContainers) {
    std::vector<DeviceProductId> ids = {DeviceProductId(3, 1), DeviceProductId(1, 2), DeviceProductId(1, 1)};
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<DeviceProductId>{DeviceProductId(1, 1), DeviceProductId(1, 2), DeviceProductId(3, 1)}));
}

TEST(BelcorProductId, SplitsTheProductCodeIntoTypeAndSecondIdentifier) {
    const BelcorProductId id(0x1234);
    EXPECT_EQ(id.getIdentifier(DeviceProductId::ProductTypeBit), 0x12);
    EXPECT_EQ(id.getIdentifier(1), 0x34);
    EXPECT_EQ(id.getIdentifier(2), 0);
    EXPECT_EQ(id.getMask(), 3);
    EXPECT_EQ(id, DeviceProductId(0x12, 0x34));
    EXPECT_EQ(BelcorProductId(0xFF00), DeviceProductId(0xFF, 0));
}

}  // namespace
