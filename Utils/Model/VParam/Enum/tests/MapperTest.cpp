#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/VParam/Enum/BitFieldMapper.h"
#include "Utils/Model/VParam/Enum/SparseStringMapper.h"
#include "Utils/Model/VParam/Enum/StringArrayMapper.h"
#include "Utils/Model/VParam/Enum/StringMapperIterator.h"
#include "Utils/Model/VParam/RangeExceptions.h"

namespace {

using ::testing::HasSubstr;
using Strings = StringMapper::StringList;

// Range messages are built from the numbered English texts.
class EnglishTexts : public ::testing::Environment {
public:
    void SetUp() override { m_texts = std::make_unique<ScopedStringTable>(makeEnglishCoreStringTable()); }
    void TearDown() override { m_texts.reset(); }

private:
    std::unique_ptr<ScopedStringTable> m_texts;
};
const auto* const kEnglish = ::testing::AddGlobalTestEnvironment(new EnglishTexts);

TEST(StringArrayMapper, DenseValuesFromFirstValue) {
    const StringArrayMapper mapper(Strings{u"Low", u"High"}, 1);
    EXPECT_EQ(mapper.getMin(), 1);
    EXPECT_EQ(mapper.getMax(), 2);
    EXPECT_EQ(mapper.getString(2), u"High");
    EXPECT_EQ(mapper.getIndexOf(u"High"), 2);
    EXPECT_EQ(mapper.getIndexOf(u"high"), -1);
    EXPECT_EQ(mapper.getMaxFieldLength(), 4);
    for (int outside : {0, 3}) {
        SCOPED_TRACE(testing::Message() << "index " << outside);
        try {
            (void)mapper.getString(outside);
            FAIL() << "accepted";
        } catch (const IntegerRangeException& e) {
            const std::string message = e.getMessageAsString().toUtf8();
            EXPECT_THAT(message, HasSubstr("[0, 1]"));
            EXPECT_THAT(message, HasSubstr("(" + std::to_string(outside - 1) + ")"));
        }
    }
}

TEST(StringArrayMapper, EmptyMapperAndDuplicates) {
    const StringArrayMapper empty(5);
    EXPECT_EQ(empty.getSize(), 0);
    EXPECT_EQ(empty.getMax(), 4);
    EXPECT_THROW((void)empty.getString(5), IntegerRangeException);
    EXPECT_TRUE(empty.getAllStrings()->empty());

    const char16_t* texts[] = {u"A", u"B", u"A"};
    const StringArrayMapper twice(texts, 3, 0);
    EXPECT_EQ(twice.getIndexOf(u"A"), 0);
    EXPECT_EQ(*twice.getAllStrings(), (Strings{u"A", u"B", u"A"}));

    const StringArrayMapper nullTexts(static_cast<const char16_t* const*>(nullptr), 3, 0);
    EXPECT_EQ(nullTexts.getSize(), 0);
}

TEST(StringArrayMapper, ReplaceStringKeepsMaxFieldLengthExact) {
    StringArrayMapper mapper(Strings{u"Short", u"Longest one", u"Mid"});
    EXPECT_EQ(mapper.getMaxFieldLength(), 11);
    mapper.replaceString(1, u"Tiny");
    EXPECT_EQ(mapper.getMaxFieldLength(), 5);
    mapper.replaceString(2, u"Much longer text");
    EXPECT_EQ(mapper.getMaxFieldLength(), 16);
    mapper.replaceString(7, u"ignored");
    EXPECT_EQ(mapper.getSize(), 3);
}

class SparseMapperTest : public ::testing::Test {
protected:
    SparseMapperTest() {
        mapper.addString(u"A", 10);
        mapper.addString(u"B", 20);
        mapper.addString(u"A", 30);         // text taken
        mapper.addString(u"Longer C", 10);  // value taken
    }
    SparseStringMapper mapper;
};

TEST_F(SparseMapperTest, DuplicatesAreIgnoredButCountForFieldLength) {
    EXPECT_EQ(mapper.getNoValidChoices(), 2);
    EXPECT_EQ(mapper.getSize(), 11);
    EXPECT_EQ(mapper.getMaxFieldLength(), 8);
    EXPECT_EQ(mapper.getString(10), u"A");
    EXPECT_EQ(mapper.getString(15), u"");
    EXPECT_EQ(mapper.getIndexOf(u"B"), 20);
    EXPECT_EQ(mapper.getIndexOf(u"Longer C"), -1);
    EXPECT_FALSE(mapper.isValid(15));
    EXPECT_TRUE(mapper.isValid(20));
    EXPECT_EQ(*mapper.getAllStrings(), (Strings{u"A", u"B"}));
}

TEST_F(SparseMapperTest, ValidationRaisesEnumRangeInsideAndIntegerRangeOutside) {
    try {
        mapper.validateValue(15);
        FAIL();
    } catch (const EnumRangeException& e) {
        EXPECT_THAT(e.getMessageAsString().toUtf8(), HasSubstr("A(10), B(20)"));
    }
    try {
        mapper.validateValue(25);
        FAIL();
    } catch (const IntegerRangeException& e) {
        EXPECT_THAT(e.getMessageAsString().toUtf8(), HasSubstr("[10, 20]"));
    }
    mapper.validateValue(20);
}

TEST_F(SparseMapperTest, ReplaceStringRefusesATakenText) {
    mapper.replaceString(20, u"A");
    EXPECT_EQ(mapper.getString(20), u"B");
    mapper.replaceString(20, u"Z");
    EXPECT_EQ(mapper.getIndexOf(u"Z"), 20);
    EXPECT_EQ(mapper.getIndexOf(u"B"), -1);
}

TEST(SparseStringMapper, EmptyMapperAndWideSpan) {
    const SparseStringMapper empty;
    EXPECT_EQ(empty.getMin(), 0);
    EXPECT_EQ(empty.getMax(), 0);
    EXPECT_EQ(empty.getSize(), 1);
    EXPECT_EQ(empty.getString(3), u"");

    // A span of the whole 32-bit range walks its two texts, not four billion values.
    SparseStringMapper wide(Strings{u"lowest", u"highest", u"zero"}, {INT_MIN, INT_MAX, 0});
    EXPECT_EQ(*wide.getAllStrings(), (Strings{u"lowest", u"zero", u"highest"}));
    StringMapperIterator it(wide, 0);
    std::vector<std::int32_t> forward;
    for (auto i = it.begin(); i != it.end(); ++i) {
        forward.push_back(i);
    }
    EXPECT_EQ(forward, (std::vector<std::int32_t>{INT_MIN, 0, INT_MAX}));
    std::vector<std::int32_t> backward;
    for (auto i = it.rbegin(); i != it.rend(); --i) {
        backward.push_back(i);
    }
    EXPECT_EQ(backward, (std::vector<std::int32_t>{INT_MAX, 0, INT_MIN}));
}

// A dense mapper whose values 1 and 3 have no text.
class HoleyMapper : public StringArrayMapper {
public:
    HoleyMapper() : StringArrayMapper(Strings{u"zero", u"", u"two", u"", u"four"}) {}
    bool isEmpty(std::int32_t v) const override { return StringArrayMapper::isEmpty(v) || v == 1 || v == 3; }
};

TEST(StringMapperIterator, SkipsValuesWithoutText) {
    const HoleyMapper mapper;
    StringMapperIterator it(mapper, 0);
    StringMapperIterator walk = it.begin();
    EXPECT_EQ(static_cast<std::int32_t>(walk), 0);
    EXPECT_EQ(static_cast<std::int32_t>(++walk), 2);
    EXPECT_EQ(*walk, u"two");
    EXPECT_EQ(walk->size(), 3U);
    const StringMapperIterator old = walk++;
    EXPECT_EQ(static_cast<std::int32_t>(old), 2);
    EXPECT_EQ(static_cast<std::int32_t>(walk), 4);
    ++walk;
    EXPECT_TRUE(walk == it.end());
    EXPECT_EQ(static_cast<std::int32_t>(it.rbegin()), 4);
    EXPECT_EQ(static_cast<std::int32_t>(--it.rbegin()), 2);
    EXPECT_EQ(*mapper.getAllStrings(), (Strings{u"zero", u"two", u"four"}));
}

TEST(BitFieldMapper, NamesTheValidSetBits) {
    const BitFieldMapper field(Strings{u"A", u"B", u"C"}, 1, 0b1010);
    EXPECT_EQ(field.getString(0b1110), u"A,C");
    EXPECT_EQ(field.getString(0), u"");
    EXPECT_EQ(field.getIndexOf(u"C,A"), 0b1010);
    EXPECT_EQ(field.getIndexOf(u"A, C"), 0b0010);
    EXPECT_EQ(field.getIndexOf(u""), 0);
    EXPECT_EQ(field.getMax(), 0b1110);
    EXPECT_EQ(field.getMaxFieldLength(), 5);
    EXPECT_FALSE(field.areConsecutiveBitsSet());
    EXPECT_EQ(field.getApplicableBitCount(), 2);
    EXPECT_EQ(field.getBitString(2), u"B");
    EXPECT_EQ(field.getBitString(4), u"");
    EXPECT_EQ(field.getString(16), u"");
    try {
        (void)field.getString(17);
        FAIL();
    } catch (const IntegerRangeException& e) {
        EXPECT_THAT(e.getMessageAsString().toUtf8(), HasSubstr("[0, 16]"));
    }
}

TEST(BitFieldMapper, ValidMaskConsecutiveness) {
    EXPECT_TRUE(BitFieldMapper(Strings{u"A", u"B", u"C"}, 1, 0b1110).areConsecutiveBitsSet());
    EXPECT_EQ(BitFieldMapper(Strings{u"A", u"B", u"C"}, 1, 0b1110).getApplicableBitCount(), 3);
    const BitFieldMapper topMissing(Strings{u"A", u"B", u"C"}, 1, 0b0110);
    EXPECT_FALSE(topMissing.areConsecutiveBitsSet());
    EXPECT_EQ(topMissing.getApplicableBitCount(), 2);
}

TEST(BitFieldMapper, ShapeIsChecked) {
    EXPECT_THROW(BitFieldMapper(Strings(33, u"x"), 0, 0), IntegerRangeException);
    EXPECT_THROW(BitFieldMapper(Strings{}, 0, 0), IntegerRangeException);
    EXPECT_THROW(BitFieldMapper(Strings(30, u"x"), 3, 0), IntegerRangeException);
    EXPECT_NO_THROW(BitFieldMapper(Strings(29, u"x"), 3, 0));
}

}  // namespace

#include "Utils/Model/VParam/Enum/UnvalidatedSparseStringMapper.h"

namespace {

TEST(UnvalidatedSparseStringMapper, EveryValueIsValidAndNamed) {
    auto texts = std::make_shared<MapStringTable>(MapStringTable{{9001, u"Code"}, {9002, u"Fire"}});
    const ScopedStringTable table(texts);
    const UnvalidatedSparseStringMapper mapper(9001, {9002}, {1});
    EXPECT_EQ(mapper.getString(1), u"Fire");
    EXPECT_EQ(mapper.getString(17), u"Code (17)");
    EXPECT_TRUE(mapper.isValid(17));
    mapper.validateValue(17);
    EXPECT_EQ(mapper.clone()->getString(17), u"Code (17)");
}

}  // namespace

#include "Utils/Model/CoreUtils/CaptureAppender.h"
#include "Utils/Model/CoreUtils/AssertionLogger.h"
#include "Utils/Model/CoreUtils/VLogger.h"
#include "Utils/Model/VParam/Enum/EnumParamInfo.h"

namespace {

TEST(StringArrayMapper, NumberedTextsAndUnknownNumbers) {
    auto texts = std::make_shared<MapStringTable>(MapStringTable{{9101, u"Normal"}, {9102, u"Alarm"}});
    const ScopedStringTable table(texts);
    ScopedLogCapture log(VLogger::getLogger(u"VParam"), VLogger::Trace);
    const std::int32_t ids[] = {9101, 9199, 9102};
    const StringArrayMapper mapper(ids, 3, 10);
    EXPECT_EQ(*mapper.getAllStrings(), (Strings{u"Normal", u"", u"Alarm"}));
    EXPECT_EQ(mapper.getIndexOf(u"Alarm"), 12);
    ASSERT_EQ(log.getMessages().size(), 1U);
    EXPECT_EQ(log.getMessages()[0], u"Unknown string 9199");

    // The sparse mapper skips numbers without a text instead.
    const SparseStringMapper sparse(SparseStringMapper::IdList{9101, 9199, 0}, SparseStringMapper::IdList{1, 2, 3});
    EXPECT_EQ(sparse.getNoValidChoices(), 1);
}

TEST(EnumParamInfo, ConstrainedLimitsOutsideTheMapperAreReported) {
    ScopedLogCapture asserts(getAssertionLogger());
    const SparseStringMapper sparse(Strings{u"A", u"B", u"C"}, {0, 5, 9});
    const EnumParamInfo good(510, sparse, 5, 0, 0, nullptr, false, false, true, 0, 5);
    EXPECT_TRUE(asserts.getMessages().empty());
    const EnumParamInfo gap(511, sparse, 5, 0, 0, nullptr, false, false, true, 1, 5);  // 1 has no text
    EXPECT_EQ(asserts.getMessages().size(), 1U);
    EXPECT_EQ(gap.getMin(), 1);
}

}  // namespace
