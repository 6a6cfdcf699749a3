#include "Utils/Model/CoreUtils/Text/CodePageConversion.h"
#include "Utils/Model/CoreUtils/Text/LanguageLibrary.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<MapLanguageLibrary> library(std::uint16_t codePage, const char16_t* text203) {
    auto strings = std::make_shared<MapStringTable>();
    strings->setString(203, text203);
    return std::make_shared<MapLanguageLibrary>(codePage, strings);
}

TEST(LanguageLibraryTest, ApplyingALanguageReplacesItsTextsAndSetsItsCodePage) {
    auto japanese = library(932, u"\u672A\u5B9F\u88C5");
    applyLanguageLibrary(japanese);
    EXPECT_EQ(932, getCurrentCodePage());
    EXPECT_EQ(u"\u672A\u5B9F\u88C5", loadStringFromResourceId(203));
    EXPECT_EQ(japanese, getAppliedLanguageLibrary());

    applyLanguageLibrary(library(1252, u"Not yet implemented"));
    EXPECT_EQ(1252, getCurrentCodePage());
    EXPECT_EQ(u"Not yet implemented", loadStringFromResourceId(203));

    applyLanguageLibrary(nullptr);
    EXPECT_EQ(u"", loadStringFromResourceId(203));
    EXPECT_EQ(nullptr, getAppliedLanguageLibrary());
}

}  // namespace
