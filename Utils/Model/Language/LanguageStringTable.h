#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Utils/Model/CoreUtils/Text/LanguageLibrary.h"
#include "Utils/Model/Base/InternationalString.h"

// The texts and language record of one language library, read from its table file
// ("<Name>.strings", UTF-8, LF or CRLF line ends, an optional byte-order mark):
//
//   # a comment line; empty lines are skipped too
//   @primaryLanguage<TAB>9         the record: primaryLanguage, subLanguage, codePage and
//   @subLanguage<TAB>1             phoneCode are required; sizeRelativeToLatin (1.0),
//   @codePage<TAB>1252             bytesPerChar (1) and supportedLangCodes (a comma list,
//   @phoneCode<TAB>44              none) are optional
//   670<TAB>English                a numbered text: number, one tab, the text; "\n", "\t",
//   171<TAB>Line one\nLine two     "\r" and "\\" stand for a line feed, a tab, a carriage
//                                  return and a backslash
//
// The file comes from outside the program: every line is checked, and a file with a
// fault anywhere is refused whole (the fault and its line are told).
class LanguageStringTable : public LanguageLibrary {
public:
    struct Record {
        std::uint16_t primaryLanguage = 0;
        std::uint16_t subLanguage = 0;
        std::uint16_t codePage = 0;
        std::int32_t phoneCode = 0;
        double sizeRelativeToLatin = 1.0;
        std::int32_t bytesPerChar = 1;
        std::vector<InternationalString> supportedLangCodes;
    };

    // The table of the bytes, or null with the fault in *problem.
    static std::shared_ptr<const LanguageStringTable> parse(std::string_view bytes, InternationalString* problem);

    std::optional<InternationalString> findString(std::uint32_t id) const override;
    std::uint16_t getCodePage() const override { return m_record.codePage; }

    const Record& getRecord() const { return m_record; }
    std::size_t getStringCount() const { return m_strings.size(); }

private:
    LanguageStringTable() = default;

    Record m_record;
    std::unordered_map<std::uint32_t, InternationalString> m_strings;
};
