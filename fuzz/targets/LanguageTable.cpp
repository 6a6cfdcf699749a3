// A language library's table file ("<Name>.strings"), read by LanguageStringTable::parse
// as the language manager reads it. Besides the sanitizers it checks that a table read
// has its required record and every record value within its range; that a refused table
// says why; and that the same table with a byte-order mark put in front, or with CRLF
// line ends in place of LF, reads the same.
#include "fuzz/support/FuzzTarget.h"

#include "Utils/Model/Language/LanguageStringTable.h"

#include <cmath>
#include <memory>
#include <string>
#include <string_view>

namespace {

using Table = std::shared_ptr<const LanguageStringTable>;

// Text numbers probed when two reads of a table are compared: the table cannot list its
// numbers, and fuzzed tables seldom use others.
constexpr std::uint32_t kProbedIds = 1024;

void checkRecord(const LanguageStringTable& table) {
    const LanguageStringTable::Record& record = table.getRecord();
    orv::fuzz::require(std::isfinite(record.sizeRelativeToLatin) && record.sizeRelativeToLatin > 0.0,
                       "a language table read with a text size that is not a positive number");
    orv::fuzz::require(record.bytesPerChar > 0, "a language table read with no bytes per character");
    for (const InternationalString& code : record.supportedLangCodes) {
        orv::fuzz::require(!code.empty() && code.find(u',') == InternationalString::npos,
                           "a language code read empty or holding the list's comma");
    }
    orv::fuzz::require(table.getCodePage() == record.codePage, "the table's code page is not its record's");
}

bool sameRecord(const LanguageStringTable::Record& a, const LanguageStringTable::Record& b) {
    return a.primaryLanguage == b.primaryLanguage && a.subLanguage == b.subLanguage && a.codePage == b.codePage &&
           a.phoneCode == b.phoneCode && a.sizeRelativeToLatin == b.sizeRelativeToLatin &&
           a.bytesPerChar == b.bytesPerChar && a.supportedLangCodes == b.supportedLangCodes;
}

Table parse(std::string_view bytes) {
    InternationalString problem;
    Table table = LanguageStringTable::parse(bytes, &problem);
    orv::fuzz::require(table != nullptr || !problem.empty(), "a language table refused without a reason");
    return table;
}

void requireSame(const Table& first, const Table& second, const char* what) {
    orv::fuzz::require((first == nullptr) == (second == nullptr), what);
    if (first == nullptr) {
        return;
    }
    orv::fuzz::require(first->getStringCount() == second->getStringCount() &&
                           sameRecord(first->getRecord(), second->getRecord()),
                       what);
    for (std::uint32_t id = 0; id < kProbedIds; ++id) {
        orv::fuzz::require(first->findString(id) == second->findString(id), what);
    }
}

std::string withCrlf(std::string_view bytes) {
    std::string converted;
    converted.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        if (c == '\n') {
            converted += '\r';
        }
        converted += c;
    }
    return converted;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const Table table = parse(bytes);
    if (table != nullptr) {
        checkRecord(*table);
    }
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (bytes.substr(0, kByteOrderMark.size()) != kByteOrderMark) {
        requireSame(table, parse(std::string(kByteOrderMark) + std::string(bytes)),
                    "a byte-order mark changes how a language table reads");
    }
    // A file that has carriage returns of its own already would gain a second one.
    if (bytes.find('\r') == std::string_view::npos) {
        requireSame(table, parse(withCrlf(bytes)), "CRLF line ends change how a language table reads");
    }
    return 0;
}
