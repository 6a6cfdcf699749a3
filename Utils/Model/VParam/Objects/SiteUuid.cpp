#include "Utils/Model/VParam/Objects/SiteUuid.h"

#include "Utils/Model/Base/VAssert.h"

#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid.hpp>

#include <algorithm>
#include <string_view>

namespace {

constexpr std::size_t kTextLength = 36;

bool isHyphenPosition(std::size_t position) {
    return position == 8 || position == 13 || position == 18 || position == 23;
}

int hexValue(char16_t unit) {
    if (unit >= u'0' && unit <= u'9') {
        return unit - u'0';
    }
    if (unit >= u'a' && unit <= u'f') {
        return unit - u'a' + 10;
    }
    if (unit >= u'A' && unit <= u'F') {
        return unit - u'A' + 10;
    }
    return -1;
}

}  // namespace

bool SiteUuid::isNil() const {
    return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; });
}

InternationalString SiteUuid::toString() const {
    static constexpr char16_t kDigits[] = u"0123456789abcdef";
    InternationalString text;
    text.reserve(kTextLength);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text += u'-';
        }
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0x0F];
    }
    return text;
}

SiteUuid SiteUuid::create() {
    // A generator per call: site UUIDs are made rarely, and this keeps the function free of
    // shared state.
    boost::uuids::random_generator generator;
    const boost::uuids::uuid value = generator();
    SiteUuid uuid;
    std::copy(value.begin(), value.end(), uuid.bytes.begin());
    if (uuid.isNil()) {
        VAssertDoAssertion(u"SiteData::assignUniqueUuid", __LINE__, "!isNullUuid()");
    }
    return uuid;
}

std::optional<SiteUuid> parseSiteUuid(std::u16string_view text) {
    if (text.size() != kTextLength) {
        return std::nullopt;
    }
    SiteUuid uuid;
    std::size_t byteIndex = 0;
    for (std::size_t position = 0; position < text.size(); ++position) {
        if (isHyphenPosition(position)) {
            if (text[position] != u'-') {
                return std::nullopt;
            }
            continue;
        }
        // Hyphens stand only between whole bytes, so both digits of a byte lie before the next one.
        const int high = hexValue(text[position]);
        const int low = hexValue(text[position + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        uuid.bytes[byteIndex++] = static_cast<std::uint8_t>((high << 4) | low);
        ++position;
    }
    return uuid;
}

SiteUuid getUUIDFromString(const char16_t* text) {
    const std::u16string_view view(text != nullptr ? text : u"");
    if (view.empty()) {
        return SiteUuid();
    }
    const std::optional<SiteUuid> uuid = parseSiteUuid(view);
    if (!uuid) {
        VAssertDoAssertion(u"getUUIDFromString", __LINE__, "result != RPC_S_INVALID_STRING_UUID");
        return SiteUuid();
    }
    return *uuid;
}
