#include "Utils/Model/Base/VParamKey.h"

#include "Utils/Model/VParam/tests/AssertionCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

using ::testing::ElementsAre;

namespace {

VParamKey atLevel(const std::vector<unsigned short>& ids, unsigned short level) {
    VParamKey key(ids);
    key.setCurrentLevel(level);
    return key;
}

}  // namespace

TEST(VParamKey, BuildsFromIdListEndedByMarker) {
    const VParamKey single{7, 65535};
    EXPECT_FALSE(single.isMultiLevel());
    EXPECT_EQ(single.getId(), 7);

    const VParamKey pair{7, 9, 65535, 11};
    EXPECT_TRUE(pair.isMultiLevel());
    EXPECT_EQ(pair.getId(), 7);
    EXPECT_EQ(pair.getBottomLevelId(), 9);
    EXPECT_EQ(pair.size(), 2u);
    EXPECT_EQ(pair.getCurrentLevel(), 0);

    EXPECT_TRUE(VParamKey().isEmpty());
    EXPECT_TRUE(VParamKey(0).isEmpty());
    EXPECT_FALSE(VParamKey(3).isEmpty());
    EXPECT_FALSE(pair.isEmpty());
}

TEST(VParamKey, EqualityAndOrderFollowThePathFromTheCurrentLevel) {
    const VParamKey seven(7);
    const VParamKey sevenNine{7, 9};
    EXPECT_EQ(seven, VParamKey(7));
    EXPECT_NE(seven, sevenNine);
    EXPECT_LT(seven, sevenNine);
    EXPECT_FALSE(sevenNine < seven);
    EXPECT_TRUE(seven.contains(sevenNine));
    EXPECT_FALSE(sevenNine.contains(seven));

    EXPECT_LT(sevenNine, (VParamKey{7, 10}));
    EXPECT_LT(sevenNine, VParamKey(8));
    EXPECT_LT(VParamKey(1), VParamKey(65534));
    EXPECT_TRUE(seven == 7);
    EXPECT_FALSE((VParamKey{1, 2, 3}) < (VParamKey{1, 2, 3}));
    EXPECT_TRUE((VParamKey{1, 2}).contains(VParamKey{1, 2, 3}));
    EXPECT_FALSE((VParamKey{1, 2, 3}).contains(VParamKey{1, 2}));
    EXPECT_FALSE((VParamKey{1, 4}).contains(VParamKey{1, 2, 3}));

    // Levels above the current one are not compared.
    EXPECT_EQ(atLevel({1, 5, 6}, 1), atLevel({2, 5, 6}, 1));
}

TEST(VParamKey, DeepPathsUseTheSameOrderAsShortOnes) {
    std::vector<unsigned short> longPath{1, 2, 3, 4, 5, 6, 7, 8, 9};
    VParamKey deep(longPath);
    longPath.back() = 10;
    const VParamKey deeper(longPath);
    EXPECT_LT(deep, deeper);
    VParamKey copy(deep);
    EXPECT_EQ(copy, deep);
    copy.addLevel(1);
    EXPECT_EQ(copy.size(), 10u);
    EXPECT_LT(deep, copy);
    EXPECT_EQ(deep.toString(), u"1.2.3.4.5.6.7.8.9");
    const VParamKey listed{1, 2, 3, 4, 5, 6, 7, 8, 9, 65535, 4};
    EXPECT_EQ(listed, deep);
    const VParamKey marked{1, 2, 65535, 4};
    EXPECT_EQ(marked.toString(), u"1.2");
    while (copy.size() > 2) {
        copy.popBottom();
    }
    EXPECT_EQ(copy.toString(), u"1.2");
    copy = deep;
    EXPECT_EQ(copy, deep);
}

TEST(VParamKey, CopiesAndMovesNeverShareATable) {
    const VParamKey deep(std::vector<unsigned short>{1, 2, 3, 4, 5, 6, 7, 8});
    const VParamKey shallow{7, 9};
    VParamKey target(deep);
    target = VParamKey(std::vector<unsigned short>{9, 8, 7, 6, 5, 4, 3});  // heap over heap
    EXPECT_EQ(target.toString(), u"9.8.7.6.5.4.3");
    target = shallow;  // inline over heap
    EXPECT_EQ(target, shallow);
    target = deep;  // heap over inline
    target.popBottom();
    target.setTopLevelId(100);
    EXPECT_EQ(deep.toString(), u"1.2.3.4.5.6.7.8");
    EXPECT_EQ(target.toString(), u"100.2.3.4.5.6.7");
    VParamKey moved(std::move(target));
    EXPECT_EQ(moved.toString(), u"100.2.3.4.5.6.7");
    EXPECT_FALSE(target.isMultiLevel());  // NOLINT(bugprone-use-after-move): a moved-from key is single-level
    target = std::move(moved);
    EXPECT_EQ(target.size(), 7u);
    const std::vector<VParamKey> many(1000, deep);
    std::vector<VParamKey> copies(many);
    copies.front().addLevel(9);
    EXPECT_EQ(many.front(), deep);
    EXPECT_EQ(copies.back(), deep);
}

TEST(VParamKey, MapsKeepPrefixesBeforeTheirExtensions) {
    std::map<VParamKey, int> byKey;
    byKey[VParamKey{3, 1}] = 2;
    byKey[VParamKey(3)] = 1;
    byKey[VParamKey{2, 9, 9}] = 0;
    byKey[VParamKey{3, 1, 0}] = 3;
    std::vector<int> order;
    for (const auto& [key, value] : byKey) {
        order.push_back(value);
    }
    EXPECT_THAT(order, ElementsAre(0, 1, 2, 3));
    EXPECT_EQ(byKey.count(VParamKey{3, 1}), 1u);
}

TEST(VParamKey, PopsAndAdditions) {
    VParamKey pair{7, 9};
    EXPECT_EQ(pair.popTop(), 7);
    EXPECT_FALSE(pair.isMultiLevel());
    EXPECT_EQ(pair.getId(), 9);

    VParamKey triple = atLevel({7, 9, 11}, 2);
    EXPECT_EQ(triple.popBottom(), 11);
    EXPECT_EQ(triple, (VParamKey{7, 9}));
    EXPECT_EQ(triple.getCurrentLevel(), 0);

    VParamKey grown(5);
    grown.addTopLevel(4);
    grown.addLevel(6);
    EXPECT_EQ(grown.toString(), u"4.5.6");
    grown.setTopLevelId(1);
    EXPECT_EQ(grown.getTopLevelId(), 1);

    VParamKey appended(1);
    appended.append(atLevel({4, 5}, 1));
    EXPECT_EQ(appended.toString(), u"1.5");
    EXPECT_EQ(appended.getCurrentLevel(), 0);

    VParamKey empty(0);
    empty.append(VParamKey{8, 9});
    EXPECT_EQ(empty, (VParamKey{8, 9}));
    VParamKey unchanged(3);
    unchanged.append(VParamKey(0));
    EXPECT_EQ(unchanged, VParamKey(3));
}

TEST(VParamKey, WalksLevels) {
    VParamKey key{10, 20, 30};
    key.incrementCurrentLevelIfAt(11);
    EXPECT_EQ(key.getCurrentLevel(), 0);
    key.incrementCurrentLevelIfAt(10);
    EXPECT_EQ(key.getId(), 20);
    EXPECT_EQ(key.toString(), u"20.30");
    key.incrementCurrentLevel();
    EXPECT_TRUE(key.isLastLevel());
    key.incrementCurrentLevelIfAt(30);
    EXPECT_EQ(key.getCurrentLevel(), 2);
    EXPECT_EQ(VParamKey(300).toString(), u"300");
    EXPECT_EQ((VParamKey{1, 2, 3}).toString(), u"1.2.3");
}

TEST(VParamKey, MisuseIsReportedAndChangesNothing) {
    AssertionCapture asserts;
    VParamKey pair{7, 9};
    pair.incrementCurrentLevel();
    pair.incrementCurrentLevel();
    EXPECT_EQ(pair.getCurrentLevel(), 1);
    EXPECT_EQ(pair.getIdAtLevel(5), 65535);
    VParamKey single(4);
    EXPECT_EQ(single.popTop(), 65535);
    EXPECT_EQ(single.popBottom(), 65535);
    single.setCurrentLevel(0);
    single.setCurrentLevel(1);
    EXPECT_EQ(single.getId(), 4);
    EXPECT_THAT(asserts.reports(),
                ElementsAre("VParamKeyT<unsigned short,65535>::incrementCurrentLevel|Assertion Failed [false]",
                            "VParamKeyT<unsigned short,65535>::getIdAtLevel|Assertion Failed [false]",
                            "VParamKeyT<unsigned short,65535>::popTop|Assertion Failed [false]",
                            "VParamKeyT<unsigned short,65535>::popBottom|Assertion Failed [false]",
                            "VParamKeyT<unsigned short,65535>::setCurrentLevel|Assertion Failed [false]"));

    asserts.clear();
    EXPECT_FALSE(atLevel({1, 2, 3}, 0) == atLevel({1, 1, 2}, 1));
    EXPECT_THAT(asserts.reports(),
                ElementsAre("VParamKeyT<unsigned short,65535>::operator ==|Assertion Failed "
                            "[getCurrentLevel() == otherKey.getCurrentLevel()]"));
}

TEST(VParamKey, SignedInstanceForLibraryKeys) {
    using LibraryKey = VParamKeyT<int, -1>;
    AssertionCapture asserts;
    const LibraryKey key(std::vector<int>{3, -5, 8}, 1);
    EXPECT_EQ(key.getId(), -5);
    EXPECT_EQ(key.toString(), u"-5.8");
    EXPECT_EQ(key.getIdAtLevel(-1), -1);
    const LibraryKey single(std::vector<int>{4}, 0);
    EXPECT_FALSE(single.isMultiLevel());
    const LibraryKey bad(std::vector<int>{1, 2}, 2);
    EXPECT_EQ(bad.getCurrentLevel(), 0);
    EXPECT_THAT(asserts.reports(),
                ElementsAre("VParamKeyT<int,-1>::getIdAtLevel|Assertion Failed [false]",
                            "VParamKeyT<int,-1>::VParamKeyT|Assertion Failed [m_singleIdOrLevel < paramKey.size()]"));
}
