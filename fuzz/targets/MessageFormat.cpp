// Texts with values: the formats of translated texts come from language tables, so their
// expansion (formatPrintf, and formatInserts of the numbered message texts) reads outside
// input. The first input byte picks the notation (bit 0) and how many values follow
// (bits 1-3); each next byte picks a value of a fixed pool (texts, integers of both signs
// and widths, a floating-point number, a character, a null text); the rest is the format
// in UTF-8. Besides the sanitizers it checks that a refused format leaves the output empty
// and says why, that an accepted one reports no problem and stays within the size its
// conversions allow, and that expanding twice gives the same text.
#include "fuzz/support/FuzzTarget.h"

#include "Utils/Model/Base/InternationalString.h"
#include "Utils/Model/CoreUtils/Text/MessageFormatter.h"

#include <array>
#include <string_view>
#include <vector>

namespace {

// A conversion writes at most its width or precision (both refused above 1024), the
// digits of a double (up to 309 before the point) or a value of the pool.
constexpr std::size_t kMaxUnitsPerFormatUnit = 2600;
constexpr std::size_t kMaxValues = 7;

const std::array<FormatArg, 9>& valuePool() {
    static const std::u16string wide(u"Zone \u00e9 3");
    static const std::string narrow("Detector");
    static const std::array<FormatArg, 9> pool{
        FormatArg(std::u16string_view(wide)), FormatArg(std::string_view(narrow)), FormatArg(42),
        FormatArg(static_cast<std::int64_t>(-9000000000LL)), FormatArg(static_cast<std::uint64_t>(~0ULL)),
        FormatArg(-1.5e308), FormatArg(u'\u0416'), FormatArg(static_cast<const char16_t*>(nullptr)),
        FormatArg(static_cast<unsigned char>(200))};
    return pool;
}

bool expand(bool inserts, std::u16string_view format, FormatArgs values, InternationalString& out,
            InternationalString& problem) {
    return inserts ? formatInserts(format, values, out, &problem) : formatPrintf(format, values, out, &problem);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    orv::fuzz::InputReader input(data, size);
    const std::uint8_t choice = input.byte();
    const bool inserts = (choice & 1) != 0;
    std::vector<FormatArg> values;
    const std::size_t count = (choice >> 1 & 7) % (kMaxValues + 1);
    for (std::size_t i = 0; i < count; ++i) {
        values.push_back(valuePool()[input.byte() % valuePool().size()]);
    }
    const auto rest = input.rest();
    const InternationalString format =
        InternationalString::fromUtf8(std::string_view(reinterpret_cast<const char*>(rest.data()), rest.size()));

    InternationalString out;
    InternationalString problem;
    const bool expanded = expand(inserts, format, values, out, problem);
    if (!expanded) {
        orv::fuzz::require(out.empty(), "a refused format left output");
        orv::fuzz::require(!problem.empty(), "a format was refused without a reason");
        return 0;
    }
    orv::fuzz::require(problem.empty(), "an accepted format reported a problem");
    orv::fuzz::require(out.size() <= format.size() * kMaxUnitsPerFormatUnit + 16,
                       "a format expanded beyond what its conversions allow");
    InternationalString again;
    InternationalString againProblem;
    orv::fuzz::require(expand(inserts, format, values, again, againProblem) && again == out,
                       "expanding the same format twice gives different texts");
    return 0;
}
