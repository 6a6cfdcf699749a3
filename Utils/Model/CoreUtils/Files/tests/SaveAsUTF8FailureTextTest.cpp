// A failed saveAsUTF8 says so whatever the language tables hold: its empty answer means
// success, so a missing, empty or unusable message text must never turn a failure into one.
#include "Utils/Model/CoreUtils/Files/FileMethods.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"

#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace {

InternationalString U(const std::filesystem::path& path) { return InternationalString::fromUtf8(path.string()); }

struct MessageTextCase {
    const char* name;
    std::optional<InternationalString> text;  // the table's text 34038; none: the table lacks it
    const char16_t* expectedPrefix;           // of the message, before the path
};

const MessageTextCase kCases[] = {
    {"NoTextInTheTables", std::nullopt, u"Unable to open file "},
    {"EmptyText", InternationalString(), u"Unable to open file "},
    {"TextThatCannotTakeThePath", InternationalString(u"Fehler %d"), u"Unable to open file "},
    {"TranslatedText", InternationalString(u"Impossible d'ouvrir le fichier %s"),
     u"Impossible d'ouvrir le fichier "},
};

}  // namespace

TEST(SaveAsUTF8FailureText, AFailureIsReportedWhateverTheLanguageTablesHold) {
    const orv::test::TempDir dir;
    const InternationalString path = U(dir / "missing" / "out.txt");
    for (const MessageTextCase& given : kCases) {
        SCOPED_TRACE(given.name);
        auto table = std::make_shared<MapStringTable>();
        table->setString(1704, u"All Files");  // a table with other texts
        if (given.text) {
            table->setString(34038, *given.text);
        }
        const ScopedStringTable strings(table);
        const InternationalString message = FileMethods::saveAsUTF8(InternationalString(u"x"), path.c_str());
        EXPECT_EQ(message, given.expectedPrefix + path);
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}
