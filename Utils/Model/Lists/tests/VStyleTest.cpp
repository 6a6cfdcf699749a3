#include "Utils/Model/Lists/VStyle.h"

#include <gtest/gtest.h>

namespace {

// A renderer may write everything to a medium that shows nothing: each call hands back
// the same style, and the style still reads back false.
TEST(VStyleTest, APlainStyleTakesEverySettingAndKeepsNone) {
    VStyle style;
    VStyle& chained = style.setValue(InternationalString(u"12.5"))
                          .setValue(u"12.5")
                          .setTooltip(InternationalString(u"tip"))
                          .setFont(u"Arial", 9)
                          .setWeight(700)
                          .setBold(true)
                          .setItalic(true)
                          .setUnderline(true)
                          .setStrikeOut(true)
                          .setControl(3)
                          .setEnabled(true)
                          .setHorizontalAlignment(VStyle::Alignment::Right)
                          .getIncludeReadOnly(true)
                          .setReadOnly(true)
                          .setMaxLength(16)
                          .setWrapText(true)
                          .setChoiceList(InternationalString(u"a\nb"))
                          .setChoiceList(u"a\nb")
                          .setTextColor(0x0000FFU)
                          .setInterior(0xFFFFFFU);
    EXPECT_EQ(&chained, &style);
    EXPECT_FALSE(style.getEnabled());
    EXPECT_FALSE(style.getIncludeReadOnly());
    EXPECT_FALSE(style.getReadOnly());
}

}  // namespace
