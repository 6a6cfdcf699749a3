#include <gtest/gtest.h>

#include <limits>

#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/VParam/Kinds/RegexStringParamInfo.h"
#include "Utils/Model/VParam/Kinds/StringParam.h"
#include "Utils/Model/VParam/Kinds/StringParamInfo.h"
#include "Utils/Model/VParam/RangeExceptions.h"

namespace {

class CountingListener : public VParamListener {
public:
    void paramChanged(VParam&) override { ++count; }
    int count = 0;
};

class StringParamTest : public ::testing::Test {
protected:
    ScopedStringTable m_texts{makeEnglishCoreStringTable()};
    StringParamInfo m_twoToTen{400, 0, 0, u"Name", false, false, 2, 10, nullptr};
    StringParamInfo m_threeToTen{401, 0, 0, u"Name", false, false, 3, 10, nullptr};
    StringParamInfo m_threeToFour{402, 0, 0, u"Name", false, false, 3, 4, nullptr};
    StringParamInfo m_message{StringParam::kEventMessageId, 0, 0, u"Message", false, false, 0,
                              std::numeric_limits<std::int32_t>::max(), nullptr};
};

TEST_F(StringParamTest, InitialValueIsTheMinimumOfBlanks) {
    auto param = m_twoToTen.createParam();
    EXPECT_EQ(param->toString(), u"  ");
    param->fromString(u"abc");
    EXPECT_TRUE(param->resetToInitialValue());
    EXPECT_EQ(param->toString(), u"  ");
    EXPECT_EQ(StringParam::getUnassociatedStringParamInfo().getInitialValue(), u"");
}

TEST_F(StringParamTest, ConstructionPadsCutsAndClips) {
    EXPECT_EQ(StringParam(m_threeToTen, u"ab", 0).toString(), u"ab ");
    EXPECT_EQ(StringParam(m_threeToTen, u"abc", 0).toString(), u"abc");
    EXPECT_EQ(StringParam(m_threeToFour, u"abcdef", 0).toString(), u"abcd");  // reported, clipped
    EXPECT_EQ(StringParam(m_threeToTen, u"abcdef", 3).toString(), u"abc");
}

TEST_F(StringParamTest, CuttingNeverSplitsASurrogatePair) {
    // "ab" then U+1F600 (two units): a cut after three units keeps only "ab".
    EXPECT_EQ(StringParam(m_twoToTen, u"ab\U0001F600c", 3).toString(), u"ab");
    StringParamInfo four(403, 0, 0, nullptr, false, false, 0, 4, nullptr);
    EXPECT_EQ(StringParam(four, u"abc\U0001F600", 0).toString(), u"abc");
}

TEST_F(StringParamTest, TooLongTextIsRefusedAndValueKept) {
    StringParam param(m_twoToTen, u"ok", 0);
    EXPECT_THROW(param.fromString(u"12345678901"), StringRangeException);
    EXPECT_EQ(param.toString(), u"ok");
}

TEST_F(StringParamTest, SettingTheSameTextIsNoChangeUnlessEmpty) {
    StringParam param(m_twoToTen, u"ab", 0);
    CountingListener listener;
    param.addVParamListener(listener);
    EXPECT_FALSE(param.setValue(u"ab", true));
    EXPECT_EQ(listener.count, 0);
    param.clear();
    EXPECT_EQ(listener.count, 1);
    EXPECT_EQ(param.getValue(), u"");
    EXPECT_EQ(param.toString(), u"ab");
    EXPECT_EQ(param.length(), 2U);
    EXPECT_TRUE(param.isNullOrEmpty());
    EXPECT_TRUE(param.setValue(u"ab", true));
    EXPECT_EQ(listener.count, 2);
    EXPECT_FALSE(param.isEmpty());
    param.removeVParamListener(listener);
}

TEST_F(StringParamTest, EventTextsShareOnePoolEntry) {
    StringParam a(m_message, u"Fire alarm", 0);
    StringParam b(m_message, u"Fire alarm", 0);
    EXPECT_EQ(static_cast<const char16_t*>(a), static_cast<const char16_t*>(b));
    b.fromString(u"Fault");
    EXPECT_EQ(a.toString(), u"Fire alarm");
    EXPECT_EQ(b.toString(), u"Fault");
    const auto copy = a.clone();
    EXPECT_EQ(static_cast<const char16_t*>(dynamic_cast<const StringParam&>(*copy)), static_cast<const char16_t*>(a));

    StringParam own1(m_twoToTen, u"same", 0);
    StringParam own2(m_twoToTen, u"same", 0);
    EXPECT_NE(static_cast<const char16_t*>(own1), static_cast<const char16_t*>(own2));
}

TEST_F(StringParamTest, OrderByCodeUnits) {
    const StringParam ab(m_twoToTen, u"ab", 0);
    const StringParam abc(m_twoToTen, u"abc", 0);
    const StringParam b(m_twoToTen, u"b ", 0);
    const StringParam upperZ(m_twoToTen, u"Z ", 0);
    const StringParam lowerA(m_twoToTen, u"a ", 0);
    EXPECT_TRUE(ab < abc);
    EXPECT_TRUE(ab < b);
    EXPECT_TRUE(upperZ < lowerA);
    EXPECT_FALSE(abc < ab);
}

TEST_F(StringParamTest, RegexParameterChecksThePatternOnlyWhenSet) {
    const RegexStringParamInfo digits(404, 0, 0, u"Code", false, false, 0, 10, u"[0-9]*", 0, 170);
    EXPECT_TRUE(digits.isValid(u""));
    EXPECT_TRUE(digits.isValid(u"123"));
    EXPECT_FALSE(digits.isValid(u"12a"));
    RegexStringParam param(digits, u"abc", 0);  // the constructor checks only the length
    EXPECT_EQ(param.toString(), u"abc");
    EXPECT_FALSE(param.isValid(u"12a"));
    EXPECT_THROW(param.fromString(u"12a"), BaseException);
    EXPECT_EQ(param.toString(), u"abc");
    EXPECT_TRUE(param.fromString(u"42"));

    const RegexStringParamInfo caseless(405, 0, 0, nullptr, false, false, 0, 10, u"ab+", RegexStringParamInfo::kIgnoreCase,
                                        170);
    EXPECT_TRUE(caseless.isValid(u"ABB"));
    EXPECT_FALSE(caseless.isValid(u"xabb"));  // whole text, not a search
}

TEST_F(StringParamTest, RegexLengthIsTestedBeforeThePattern) {
    auto texts = std::make_shared<MapStringTable>(MapStringTable{{9201, u"Not a valid email address."}});
    const ScopedStringTable table(texts);
    const RegexStringParamInfo letters(408, u"[a-z]+", 9201, 0, 0, u"Mail", 0, false, false, 0, 32);
    EXPECT_TRUE(letters.isValid(u"abc"));
    EXPECT_FALSE(letters.isValid(u"Abc"));
    EXPECT_FALSE(letters.isValid(u"abc1"));
    const RegexStringParamInfo caseless(409, u"[a-z]+", 9201, 0, 0, u"Mail", 0U, RegexStringParamInfo::kIgnoreCase,
                                        0, 32);
    EXPECT_TRUE(caseless.isValid(u"Abc"));

    const auto made = letters.createParam();
    auto& param = dynamic_cast<RegexStringParam&>(*made);
    EXPECT_THROW(param.fromString(InternationalString(33, u'a').c_str()), StringRangeException);
    try {
        param.setValue(u"abc1", true);
        ADD_FAILURE() << "no exception";
    } catch (const RegexValidateException& e) {
        EXPECT_EQ(InternationalString(e.getMessage()), u"Not a valid email address.");
        EXPECT_EQ(InternationalString(e.getExceptionName()), u"RegexValidateException");
    }
    EXPECT_THROW(param.fromString(u"abc1"), BaseException);  // text input passes the message on
    EXPECT_EQ(param.toString(), u"");
    EXPECT_TRUE(param.fromString(u"abc"));

    const auto copy = letters.clone();
    const auto& copied = dynamic_cast<const RegexStringParamInfo&>(*copy);
    EXPECT_TRUE(copied.isValid(u"xyz"));
    EXPECT_FALSE(copied.isValid(u"Xyz"));
    EXPECT_EQ(letters.serializeToXML(-1), u"VParamInfo::String::RegexString");
    EXPECT_EQ(letters.serializeToXML(0), u"\t<MinLength>0</MinLength>\n\t<MaxLength>32</MaxLength>\n");
}

TEST_F(StringParamTest, SchemaDumpAndCloneOfInitialInfo) {
    const StringParamInfo info(406, 0, 0, nullptr, false, false, 0, 255, nullptr);
    EXPECT_EQ(info.serializeToXML(1), u"\t\t<MinLength>0</MinLength>\n\t\t<MaxLength>255</MaxLength>\n");
    const InitialStringParamInfo initial(407, u"Hello", 0, 0, nullptr, false, false);
    EXPECT_EQ(initial.createParam()->toString(), u"Hello");
    const auto copy = initial.clone();
    EXPECT_EQ(dynamic_cast<const InitialStringParamInfo*>(copy.get()), nullptr);
    EXPECT_EQ(dynamic_cast<const StringParamInfo&>(*copy).getInitialValue(), u"");
}

}  // namespace

#include <thread>
#include <vector>

namespace {

TEST(FwStringHolder, ThePoolServesManyThreads) {
    const StringParamInfo location(StringParam::kEventLocationId, 0, 0, u"Location", false, false, 0, 100, nullptr);
    const InternationalString texts[] = {u"Zone 1", u"Zone 2", u"Zone 3"};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&location, &texts, t] {
            for (int i = 0; i < 2000; ++i) {
                StringParam param(location, texts[(i + t) % 3].c_str(), 0);
                param.setValue(texts[(i + t + 1) % 3], false);
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    StringParam a(location, u"Zone 1", 0);
    StringParam b(location, u"Zone 1", 0);
    EXPECT_EQ(static_cast<const char16_t*>(a), static_cast<const char16_t*>(b));
}

}  // namespace

namespace {

TEST(RegexStringParamInfo, SharedDescriptionCompilesOnceUnderManyThreads) {
    const RegexStringParamInfo mail(410, u"[a-z]+@[a-z]+\\.[a-z]+", 170, 0, 0, u"Mail", 0, false, false, 0, 64);
    std::vector<std::thread> threads;
    std::vector<int> matches(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&mail, &matches, t] {
            for (int i = 0; i < 200; ++i) {
                matches[static_cast<std::size_t>(t)] += mail.isValid(i % 2 == 0 ? u"a@b.cd" : u"a@b") ? 1 : 0;
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    for (const int count : matches) {
        EXPECT_EQ(count, 100);
    }
}

}  // namespace
