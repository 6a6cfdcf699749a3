#include "Utils/Model/VParam/Time/VersionText.h"

#include <limits>

#include "Utils/Model/Base/TextScan.h"
#include "Utils/Model/VParam/Formatters/FormatterErrors.h"

VersionType versionTypeFromString(const char16_t* text) {
    if (text == nullptr) {
        return VersionType();
    }
    const std::u16string_view view(text);
    // Reads like "%d.%d.%d": each number may follow blanks and carry a sign; the dots
    // must follow the numbers directly. Numbers keep their low 32 bits as the C
    // conversion would store them into an int.
    unsigned int numbers[3] = {0, 0, 0};
    std::size_t pos = 0;
    for (int index = 0; index < 3; ++index) {
        if (index > 0) {
            if (pos >= view.size() || view[pos] != u'.') {
                break;
            }
            ++pos;
        }
        const TextScan::IntegerScan scan =
            TextScan::scanInteger(view, pos, std::numeric_limits<std::uint64_t>::max());
        if (!scan.converted) {
            if (index == 0 && TextScan::skipSpaces(view, pos) < view.size()) {
                FormatterErrors::throwFormat(InternationalString(view), "VersionParam", 71);
            }
            break;
        }
        const auto low = static_cast<unsigned int>(scan.magnitude);
        numbers[index] = scan.negative ? 0u - low : low;
        pos = scan.end;
    }
    return VersionType(numbers[0], numbers[1], numbers[2]);
}
