#include <gtest/gtest.h>

#include <memory>

#include "Utils/Model/VParam/Formatters/DateFormatter.h"
#include "Utils/Model/Base/FixedLocaleSource.h"
#include "Utils/Model/Base/LocaleInfo.h"
#include "Utils/Model/VParam/Formatters/TimeDateValidators.h"

namespace {

class TimeDateValidatorTest : public ::testing::Test {
protected:
    static bool accepts(const CharValidator& validator, char16_t typed, const InternationalString& text,
                        std::int32_t position) {
        std::uint32_t character = typed;
        return validator.isInputCharAcceptable(character, 0, text, position);
    }

    std::shared_ptr<FixedLocaleSource> m_locale = std::make_shared<FixedLocaleSource>();
    ScopedLocaleSource m_scoped{m_locale};
};

TEST_F(TimeDateValidatorTest, DateFieldsAreTwoDigitsWide) {
    const auto validator = DDMMDateFormatter().createValidator();
    EXPECT_TRUE(accepts(*validator, u'5', u"12/3", 4));
    EXPECT_FALSE(accepts(*validator, u'5', u"12/34", 5));
    EXPECT_TRUE(accepts(*validator, u'/', u"1", 1));
    EXPECT_FALSE(accepts(*validator, u'5', u"123", 3));
    EXPECT_FALSE(accepts(*validator, u'x', u"", 0));
    EXPECT_TRUE(accepts(*validator->clone(), u'1', u"", 0));
}

TEST_F(TimeDateValidatorTest, AMinusSignOnlyLeadsANegativeDuration) {
    const TimeValidator duration(false, true);
    EXPECT_EQ(duration.getMaxFieldWidth(), 7);
    EXPECT_TRUE(accepts(duration, u'-', u"", 0));
    EXPECT_FALSE(accepts(duration, u'-', u"12", 2));
    EXPECT_FALSE(accepts(TimeValidator(false, false), u'-', u"", 0));
}

TEST_F(TimeDateValidatorTest, TimesOfDayTakeTheLocaleMarkers) {
    const TimeValidator timeOfDay(true, false);
    EXPECT_EQ(timeOfDay.getMaxFieldWidth(), 9);
    EXPECT_EQ(TimeValidator::getAllowedChars(true, true), u":ampm ");
    for (char16_t typed : {u'a', u'P', u'm', u'M', u' '}) {
        EXPECT_TRUE(accepts(timeOfDay, typed, u"", 0)) << static_cast<int>(typed);
    }
    EXPECT_FALSE(accepts(timeOfDay, u'-', u"", 0));
    EXPECT_TRUE(timeOfDay.isDelimiter(u'P'));
}

TEST_F(TimeDateValidatorTest, DateAndTimeFieldsUpToFourDigits) {
    m_locale->set(LocaleItem::DateSeparator, u".");
    const DateTimeValidator validator;
    EXPECT_EQ(validator.getDelimiters(), u".:");
    EXPECT_TRUE(accepts(validator, u'3', u"1.12.202", 8));
    EXPECT_FALSE(accepts(validator, u'3', u"1.12.2023", 9));
}

}  // namespace
