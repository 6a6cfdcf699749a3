#include <gtest/gtest.h>

#include "Utils/Model/LogFiles/tests/LogTestSupport.h"
#include "Utils/Model/LogFiles/SimpleLayout.h"
#include "Utils/Model/CoreUtils/VLoggerEvent.h"
#include "Utils/Model/Base/FixedLocaleSource.h"
#include "Utils/Model/Base/LocaleInfo.h"
#include "Utils/Model/Base/WallClock.h"

namespace {

InternationalString formatted(VLogger::VLogLevel level, const InternationalString& message,
                              const char16_t* function = u"F", int line = 1) {
    SimpleLayout layout;
    auto event = std::make_shared<VLoggerEvent>(VLogger::getLogger(u"Logging"), level, function, line, message);
    return layout.format(event);
}

}  // namespace

TEST(SimpleLayoutTest, LineHasStampLevelMessageTabsAndPlace) {
    ScopedWallClock clock(utcSeconds(2024, 3, 3, 14, 5, 9));
    ScopedLocaleSource locale(std::make_shared<FixedLocaleSource>());
    const InternationalString message(27, u'm');
    EXPECT_EQ(formatted(VLogger::Error, message, u"LoggingPreferenceFileReader::readPreferenceFile", 105),
              u"03/03/2024 14:05:09  ERR: " + message + InternationalString(13, u'\t') +
                  u"[LoggingPreferenceFileReader::readPreferenceFile(105) Logging]\n");

    auto dotted = std::make_shared<FixedLocaleSource>();
    dotted->set(LocaleItem::DateSeparator, u".").set(LocaleItem::TimeSeparator, u"-");
    ScopedLocaleSource other(dotted);
    ScopedWallClock later(utcSeconds(2024, 11, 30, 9, 8, 7));
    EXPECT_EQ(formatted(VLogger::Warn, u"x").substr(0, 26), u"30.11.2024 09-08-07 WARN: ");
}

TEST(SimpleLayoutTest, TabsBringTheBracketToColumnEighty) {
    const struct {
        std::size_t length;
        std::size_t tabs;
    } cases[] = {{0, 20}, {27, 13}, {76, 1}, {77, 0}, {80, 0}, {81, 4}, {500, 4}};
    for (const auto& c : cases) {
        EXPECT_EQ(SimpleLayout::tabsAfterMessage(c.length), c.tabs) << c.length;
        const InternationalString line = formatted(VLogger::Info, InternationalString(c.length, u'x'));
        const std::size_t start = line.find(u": ") + 2 + c.length;
        EXPECT_EQ(line.substr(start, c.tabs + 1), InternationalString(c.tabs, u'\t') + u"[") << c.length;
    }
}

TEST(SimpleLayoutTest, PrintNamesOfTheLevels) {
    const struct {
        VLogger::VLogLevel level;
        const char16_t* printed;
    } cases[] = {{VLogger::Trace, u" DBG: "}, {VLogger::Info, u"INFO: "}, {VLogger::Warn, u"WARN: "},
                 {VLogger::Error, u" ERR: "}, {VLogger::Off, u"   : "},    {VLogger::All, u"    : "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << static_cast<int>(c.level));
        EXPECT_EQ(formatted(c.level, u"m").substr(20, std::u16string(c.printed).size()), c.printed);
    }
}

TEST(SimpleLayoutTest, CopiesFormatAlikeWithFormattersOfTheirOwn) {
    ScopedWallClock clock(utcSeconds(2024, 3, 3, 14, 5, 9));
    ScopedLocaleSource locale(std::make_shared<FixedLocaleSource>());
    auto original = std::make_unique<SimpleLayout>();
    SimpleLayout copy(*original);
    SimpleLayout assigned;
    assigned = *original;
    original.reset();  // the copies must not lean on the original's formatter
    auto event = std::make_shared<VLoggerEvent>(VLogger::getLogger(u"Logging"), VLogger::Info, u"F", 1,
                                                InternationalString(u"m"));
    const InternationalString line = copy.format(event);
    EXPECT_EQ(line.substr(0, 26), u"03/03/2024 14:05:09 INFO: ");
    EXPECT_EQ(assigned.format(event), line);
}
