// Text at the edges of the system: UTF-8 from files and devices decoded into the system's
// 16-bit texts (InternationalString::fromUtf8 and the buffer-reusing appendUtf16FromUtf8,
// getUnicodeFromUTF8String up to a terminator), and 16-bit texts written as UTF-8 (toUtf8,
// appendUtf8). The input is taken once as UTF-8 and once as 16-bit units. Besides the
// sanitizers it checks that every way of converting gives the same text; that decoded text
// encodes and decodes again to itself; that bytes which do not come back as they were
// were replaced by U+FFFD; and that units without a lone surrogate come back exactly.
#include "fuzz/support/FuzzTarget.h"

#include "Utils/Model/Base/InternationalString.h"
#include "Utils/Model/CoreUtils/Text/CodePageConversion.h"

#include <string>
#include <string_view>

namespace {

constexpr char16_t kReplacement = u'\uFFFD';

void checkUtf8(std::string_view bytes) {
    const InternationalString text = InternationalString::fromUtf8(bytes);
    orv::fuzz::require(fromUtf8(bytes) == text, "the two UTF-8 decoders differ");
    // Into a buffer that already holds text, with and without room to spare.
    for (const std::size_t spare : {std::size_t{0}, bytes.size() * 2}) {
        std::u16string buffer(u"kept");
        buffer.reserve(buffer.size() + spare);
        appendUtf16FromUtf8(buffer, bytes);
        orv::fuzz::require(buffer.substr(0, 4) == u"kept" && buffer.substr(4) == text,
                           "decoding into a buffer differs from decoding alone");
    }
    const std::string encoded = text.toUtf8();
    orv::fuzz::require(InternationalString::fromUtf8(encoded) == text, "decoded text does not encode back to itself");
    orv::fuzz::require(encoded == bytes || text.find(kReplacement) != InternationalString::npos,
                       "UTF-8 changed by a round trip without a replacement");
    const std::string_view beforeTerminator = bytes.substr(0, bytes.find('\0'));
    orv::fuzz::require(getUnicodeFromUTF8String(std::string(beforeTerminator).c_str()) ==
                           InternationalString::fromUtf8(beforeTerminator),
                       "decoding up to the terminator differs from decoding the same bytes");
}

bool hasLoneSurrogate(std::u16string_view units) {
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            return true;
        }
    }
    return false;
}

void checkUnits(const std::uint8_t* data, std::size_t size) {
    InternationalString units;
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        units += static_cast<char16_t>(data[i] | data[i + 1] << 8);
    }
    const std::string encoded = units.toUtf8();
    orv::fuzz::require(toUtf8(units) == encoded, "the two UTF-8 encoders differ");
    for (const std::size_t spare : {std::size_t{0}, units.size() * 3}) {
        std::string buffer("kept");
        buffer.reserve(buffer.size() + spare);
        appendUtf8(buffer, units);
        orv::fuzz::require(buffer.substr(0, 4) == "kept" && buffer.substr(4) == encoded,
                           "encoding into a buffer differs from encoding alone");
    }
    const InternationalString decoded = InternationalString::fromUtf8(encoded);
    if (!hasLoneSurrogate(units)) {
        orv::fuzz::require(decoded == units, "16-bit text does not come back from UTF-8");
    } else {
        orv::fuzz::require(decoded.size() == units.size(), "a lone surrogate is not replaced unit for unit");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    checkUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    checkUnits(data, size);
    return 0;
}
