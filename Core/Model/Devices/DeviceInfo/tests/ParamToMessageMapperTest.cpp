#include "Core/Model/Devices/DeviceInfo/ParamToMessageMapper.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <vector>

void PrintTo(const IdAndIndex& reference, std::ostream* out) {
    *out << "(" << reference.id << ", " << reference.index << ")";
}

namespace {

using References = std::vector<IdAndIndex>;

// The families hand their -1 and -2 over as unsigned long.
constexpr unsigned long kWhole = static_cast<unsigned long>(-1L);
constexpr unsigned long kFromKey = static_cast<unsigned long>(-2L);

TEST(IdAndIndex, OrderPutsTheWholeMessageFirstAndIndexFromKeyLast) {
    EXPECT_TRUE((IdAndIndex{5, -1}) < (IdAndIndex{5, 0}));
    EXPECT_TRUE((IdAndIndex{5, 7}) < (IdAndIndex{5, -2}));
    EXPECT_TRUE((IdAndIndex{4, 300}) < (IdAndIndex{5, -1}));
    EXPECT_TRUE((IdAndIndex{0xFFFF, 5}) < (IdAndIndex{1, -2}));
    EXPECT_FALSE((IdAndIndex{5, 7}) < (IdAndIndex{5, 7}));
    EXPECT_EQ((IdAndIndex{0x1234, -2}).orderKey(), 0xFFFFFFFFu);
    EXPECT_EQ((IdAndIndex{0, INT_MAX}).orderKey(), 0x80000000u);  // no signed overflow
}

TEST(IdAndIndex, SortingDropsRepeatsEvenWhenDistinctPairsShareAKey) {
    // (5, -2) and (6, -2) share the key 0xFFFFFFFF; the repeated (5, -2) still goes.
    References references = {{5, -2}, {6, -2}, {5, -2}, {5, 7}, {5, 7}, {2, -1}};
    sortAndRemoveRepeats(references);
    EXPECT_EQ(references, (References{{2, -1}, {5, 7}, {5, -2}, {6, -2}}));
}

class ParamToMessageMapperTest : public ::testing::Test {
protected:
    References lookUp(std::vector<VParamKey> keys) const { return m_mapper.getAssociatedMessages(keys); }

    ParamToMessageMapper m_mapper;
};

TEST_F(ParamToMessageMapperTest, RepeatedEntriesAndMessageZeroAreDropped) {
    m_mapper.addEntry(1670, 2, kWhole);
    m_mapper.addEntry(1670, 2, kWhole);
    m_mapper.addEntry(1670, 2, kWhole);
    m_mapper.addEntry(1001, 0, kWhole);
    EXPECT_EQ(lookUp({VParamKey(1670)}), (References{{2, -1}}));
    EXPECT_TRUE(lookUp({VParamKey(1001)}).empty());
}

TEST_F(ParamToMessageMapperTest, AParameterInTheTableMapsToWholeMessagesSorted) {
    m_mapper.addEntry(40, 30, kWhole);
    m_mapper.addEntry(40, 2, kWhole);
    // An indexed entry of the parameter itself still means the whole message.
    m_mapper.addEntry(40, 9, kFromKey);
    m_mapper.addEntry(41, 2, 4);
    EXPECT_EQ(lookUp({VParamKey(40)}), (References{{2, -1}, {9, -1}, {30, -1}}));
    // Messages shared by several keys appear once.
    EXPECT_EQ(lookUp({VParamKey(40), VParamKey(41)}), (References{{2, -1}, {9, -1}, {30, -1}}));
}

TEST_F(ParamToMessageMapperTest, ALevelOfTheKeyMapsToItsIndexedMessages) {
    m_mapper.addEntry(523, 615, kFromKey);
    m_mapper.addEntry(523, 616, kWhole);
    // The key's own id 900 is unknown; its last level 523 holds the entries, and the level
    // above gives the index.
    EXPECT_EQ(lookUp({VParamKey(900, 3, 523)}), (References{{615, 3}}));
    EXPECT_EQ(lookUp({VParamKey(900, 3, 523), VParamKey(900, 4, 523)}), (References{{615, 3}, {615, 4}}));
}

TEST_F(ParamToMessageMapperTest, ALevelWithoutIndexedMessagesMapsToItsWholeMessages) {
    m_mapper.addEntry(523, 615, kWhole);
    EXPECT_EQ(lookUp({VParamKey(900, 3, 523)}), (References{{615, -1}}));
}

TEST_F(ParamToMessageMapperTest, TheDeepestKnownLevelDecides) {
    m_mapper.addEntry(3, 100, kFromKey);
    m_mapper.addEntry(523, 615, kFromKey);
    EXPECT_EQ(lookUp({VParamKey(900, 3, 523)}), (References{{615, 3}}));
    // 77 is unknown, so the walk goes on to 3, whose index comes from 900 above it.
    EXPECT_EQ(lookUp({VParamKey(900, 3, 77)}), (References{{100, 900}}));
}

TEST_F(ParamToMessageMapperTest, AKnownTopLevelHasNoLevelAboveAndMapsToWholeMessages) {
    m_mapper.addEntry(3, 100, kFromKey);
    // The key's current level is 0, so its own id is 3 and is found directly.
    EXPECT_EQ(lookUp({VParamKey(3, 77)}), (References{{100, -1}}));
    VParamKey deeper(900, 3, 77);
    deeper.setCurrentLevel(2);
    EXPECT_EQ(lookUp({VParamKey(4, 5), deeper}), (References{{100, 900}}));
}

TEST_F(ParamToMessageMapperTest, UnknownKeysMapToNothing) {
    m_mapper.addEntry(1, 2, kWhole);
    EXPECT_TRUE(lookUp({VParamKey(900, 3, 523)}).empty());
    EXPECT_TRUE(lookUp({VParamKey(7)}).empty());
    EXPECT_TRUE(lookUp({}).empty());
}

TEST_F(ParamToMessageMapperTest, CommandIndexRulesAndTheirDefaults) {
    EXPECT_EQ(m_mapper.getIndexBytesForCmd(10), 1);
    EXPECT_EQ(m_mapper.getIndexOffsetForCmd(10), 0);
    EXPECT_FALSE(m_mapper.getIndexRequiresMappingForCmd(10));

    m_mapper.setCommandIndexOffset(10, 5);
    EXPECT_EQ(m_mapper.getIndexBytesForCmd(10), 0);  // the record exists, its byte count unset
    m_mapper.setCommandIndexBytes(10, 2);
    EXPECT_EQ(m_mapper.getIndexBytesForCmd(10), 2);
    EXPECT_EQ(m_mapper.getIndexOffsetForCmd(10), 5);
    m_mapper.setCommandIndexRequiresMapping(10, true);
    EXPECT_TRUE(m_mapper.getIndexRequiresMappingForCmd(10));
    EXPECT_EQ(m_mapper.getIndexOffsetForCmd(10), 5);
}

TEST_F(ParamToMessageMapperTest, CommandIndexRulesOverSeveralCommands) {
    m_mapper.setCommandIndexOffset(7, 3);
    m_mapper.setCommandIndexOffset(8, 1);
    m_mapper.setCommandIndexBytes(8, 4);
    m_mapper.setCommandIndexRequiresMapping(9, true);
    EXPECT_EQ(m_mapper.getIndexOffsetForCmd(std::vector<int>{7, 8}), 3);
    EXPECT_EQ(m_mapper.getIndexBytesForCmd(std::vector<int>{7, 8}), 4);
    EXPECT_EQ(m_mapper.getIndexBytesForCmd(std::vector<int>{7, 42}), 1);  // 42 has no rule: one byte
    EXPECT_EQ(m_mapper.getIndexBytesForCmd(std::vector<int>{}), 0);
    EXPECT_EQ(m_mapper.getIndexOffsetForCmd(std::vector<int>{}), 0);
    EXPECT_FALSE(m_mapper.getIndexRequiresMappingForCmd(std::vector<int>{7, 8}));
    EXPECT_TRUE(m_mapper.getIndexRequiresMappingForCmd(std::vector<int>{7, 9}));
    EXPECT_FALSE(m_mapper.getIndexRequiresMappingForCmd(std::vector<int>{}));
}

TEST_F(ParamToMessageMapperTest, LowPriorityMessages) {
    m_mapper.setLowPriorityMessage(12);
    m_mapper.setLowPriorityMessage(12);
    EXPECT_TRUE(m_mapper.isLowPriorityMessage(12));
    EXPECT_FALSE(m_mapper.isLowPriorityMessage(13));
    EXPECT_TRUE(m_mapper.areAnyLowPriorityMessages({13, 12}));
    EXPECT_FALSE(m_mapper.areAnyLowPriorityMessages({13, 14}));
    EXPECT_FALSE(m_mapper.areAnyLowPriorityMessages({}));
}

TEST(ParamToMessageMapperSingleton, IsMadeOnFirstUseAndReplaceable) {
    ParamToMessageMapper::destroy();
    ParamToMessageMapper& first = ParamToMessageMapper::getReference();
    first.addEntry(1, 2, kWhole);
    EXPECT_EQ(&first, &ParamToMessageMapper::getReference());
    ParamToMessageMapper::replace(new ParamToMessageMapper());  // the singleton takes ownership
    EXPECT_TRUE(ParamToMessageMapper::getReference().getAssociatedMessages({VParamKey(1)}).empty());
    ParamToMessageMapper::destroy();
    EXPECT_FALSE(ParamToMessageMapper::hasInstance());
}

}  // namespace
