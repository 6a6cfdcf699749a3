#include "Utils/Model/VParam/CharValidator.h"

#include <gtest/gtest.h>

namespace {

// The typed character may be changed by the validator.
bool acceptsTyped(const CharValidator& validator, std::uint32_t& character, const InternationalString& text = {},
                  std::int32_t position = 0) {
    return validator.isInputCharAcceptable(character, 0, text, position);
}

bool accepts(const CharValidator& validator, std::uint32_t character) { return acceptsTyped(validator, character); }

class TimeFieldValidator : public CharInStringValidator {
public:
    TimeFieldValidator() : CharInStringValidator(u"0123456789") { addToValidString(u":"); }
};

}  // namespace

TEST(CharInStringValidatorTest, AcceptsExactlyItsCharacters) {
    const CharInStringValidator digits(u"0123456789-");
    EXPECT_TRUE(accepts(digits, u'5'));
    EXPECT_TRUE(accepts(digits, u'-'));
    EXPECT_FALSE(accepts(digits, u'a'));
    EXPECT_FALSE(accepts(digits, u' '));
    std::uint32_t minus = u'-';
    EXPECT_TRUE(acceptsTyped(digits, minus, u"-12", 3));  // the field's text is not looked at

    const CharInStringValidator none(u"");
    EXPECT_FALSE(accepts(none, u'0'));
    EXPECT_FALSE(accepts(none, 0u));

    EXPECT_TRUE(accepts(TimeFieldValidator(), u':'));
    CharInStringValidator assigned(u"x");
    assigned = digits;
    EXPECT_TRUE(accepts(assigned, u'7'));
}

TEST(CharInStringValidatorTest, ComparesWholeCodePoints) {
    const CharInStringValidator digits(u"0123456789");
    EXPECT_FALSE(accepts(digits, 0x10030u));  // its low 16 bits are "0"

    const CharInStringValidator faces(u"a\U0001F600");
    EXPECT_TRUE(accepts(faces, 0x1F600u));
    EXPECT_FALSE(accepts(faces, 0xD83Du));  // half of the pair
    EXPECT_FALSE(accepts(faces, 0xDE00u));
    EXPECT_FALSE(accepts(faces, 0xF600u));

    const CharInStringValidator loneHalf(InternationalString(1, char16_t(0xD83D)));
    EXPECT_TRUE(accepts(loneHalf, 0xD83Du));
}

TEST(UpperCaseStringValidatorTest, TurnsAcceptedCharactersToUpperCase) {
    const UpperCaseStringValidator hex(u"0123456789ABCDEF");
    std::uint32_t typed = u'a';
    EXPECT_TRUE(acceptsTyped(hex, typed));
    EXPECT_EQ(typed, static_cast<std::uint32_t>(u'A'));
    typed = u'A';
    EXPECT_TRUE(acceptsTyped(hex, typed));
    EXPECT_EQ(typed, static_cast<std::uint32_t>(u'A'));
    typed = u'g';
    EXPECT_FALSE(acceptsTyped(hex, typed));
    EXPECT_EQ(typed, static_cast<std::uint32_t>(u'g'));
    typed = 0x1F600;
    EXPECT_FALSE(acceptsTyped(hex, typed));
    EXPECT_EQ(typed, 0x1F600u);
}

TEST(UpperCaseStringValidatorTest, CloneKeepsTheClassAndOutlivesTheOriginal) {
    std::unique_ptr<CharValidator> copy;
    {
        const UpperCaseStringValidator original(u"XYZ");
        copy = original.clone();
    }
    std::uint32_t typed = u'y';
    EXPECT_TRUE(acceptsTyped(*copy, typed));
    EXPECT_EQ(typed, static_cast<std::uint32_t>(u'Y'));
    const std::unique_ptr<CharValidator> plain = CharInStringValidator(u"xyz").clone();
    typed = u'Y';
    EXPECT_FALSE(acceptsTyped(*plain, typed));
}
