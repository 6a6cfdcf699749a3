#include <gtest/gtest.h>

#include <vector>

#include "Utils/Model/CoreUtils/CaptureAppender.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/CoreUtils/AssertionLogger.h"
#include "Utils/Model/VParam/Enum/StringArrayMapper.h"
#include "Utils/Model/VParam/Enum/StringMapperIterator.h"
#include "Utils/Model/VParam/Enum/SubsetBoundedMapper.h"
#include "Utils/Model/VParam/Enum/UnvalidatedSparseStringMapper.h"

namespace {

const StringArrayMapper& digits() {
    static const StringArrayMapper mapper(StringMapper::StringList{u"zero", u"one", u"two", u"three", u"four", u"five",
                                                                   u"six", u"seven", u"eight", u"nine"});
    return mapper;
}

std::vector<std::int32_t> walk(const StringMapper& mapper) {
    std::vector<std::int32_t> values;
    StringMapperIterator it(mapper, mapper.getMin());
    for (auto i = it.begin(), e = it.end(); i != e; ++i) {
        values.push_back(static_cast<std::int32_t>(i));
    }
    return values;
}

TEST(SubsetBoundedMapper, OffersOnlyItsValues) {
    const SubsetBoundedMapper subset({5, 1, 3}, digits());
    EXPECT_EQ(subset.getMin(), 1);
    EXPECT_EQ(subset.getMax(), 5);
    EXPECT_EQ(subset.getSize(), 3);
    EXPECT_EQ(subset.getNoValidChoices(), 3);
    EXPECT_EQ(subset.getString(3), u"three");
    EXPECT_EQ(subset.getString(2), u"");
    EXPECT_EQ(subset.getIndexOf(u"two"), -1);
    EXPECT_EQ(subset.getIndexOf(u"five"), 5);
    EXPECT_TRUE(subset.isEmpty(2));
    EXPECT_FALSE(subset.isEmpty(1));
    EXPECT_TRUE(subset.isValid(2));  // never throws: values outside are only empty
    EXPECT_EQ(subset.getMaxFieldLength(), digits().getMaxFieldLength());
    EXPECT_EQ(walk(subset), (std::vector<std::int32_t>{1, 3, 5}));
    const auto copy = subset.clone();
    EXPECT_EQ(walk(*copy), (std::vector<std::int32_t>{1, 3, 5}));
    EXPECT_EQ(*subset.getAllStrings(), (StringMapper::StringList{u"one", u"three", u"five"}));

    StringMapperIterator it(subset, 5);
    EXPECT_EQ(static_cast<std::int32_t>(--it), 3);
}

TEST(SubsetBoundedMapper, IdsOutsideTheFullMapperAreReported) {
    ScopedLogCapture asserts(getAssertionLogger());
    const SubsetBoundedMapper high({10}, digits());
    ASSERT_EQ(asserts.getMessages().size(), 1U);
    EXPECT_NE(asserts.getMessages()[0].toUtf8().find("m_ids.back() <= mapper.getMax()"), std::string::npos);
    const SubsetBoundedMapper none({}, digits());
    EXPECT_EQ(asserts.getMessages().size(), 2U);
    EXPECT_EQ(none.getSize(), 0);
    EXPECT_TRUE(walk(none).empty());
}

TEST(UnvalidatedSparseStringMapper, CopiesAndAssignmentsKeepTheFallbackLabel) {
    auto texts = std::make_shared<MapStringTable>(
        MapStringTable{{9101, u"Unknown Device"}, {9102, u"Detector"}, {9103, u"Relay"}});
    const ScopedStringTable table(texts);
    const UnvalidatedSparseStringMapper mapper(9101, {9102, 9103}, {1, 2});
    UnvalidatedSparseStringMapper assigned(9102);
    assigned = mapper;
    EXPECT_EQ(assigned.getString(2), u"Relay");
    EXPECT_EQ(assigned.getString(17), u"Unknown Device (17)");
    const UnvalidatedSparseStringMapper moved(std::move(assigned));
    EXPECT_EQ(moved.getString(7), u"Unknown Device (7)");
    EXPECT_NO_THROW(moved.validateValue(7));

    // Text number 0 and numbers without a text add no value: those values show the label.
    const UnvalidatedSparseStringMapper partial(9101, {9102, 0, 9999}, {1, 2, 3});
    EXPECT_EQ(partial.getString(1), u"Detector");
    EXPECT_EQ(partial.getString(2), u"Unknown Device (2)");
    EXPECT_EQ(partial.getString(3), u"Unknown Device (3)");
    EXPECT_EQ(partial.getNoValidChoices(), 1);
}

}  // namespace
