#include "Utils/Model/VParam/Objects/AddressText.h"

#include "Utils/Model/VParam/Objects/AddressParam.h"
#include "Utils/Model/VParam/Objects/AddressType.h"
#include "Utils/Model/VParam/Objects/SiteAddressManager.h"
#include "Utils/Model/Base/TextScan.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Per level from the sub-device up: the least number of digits (the prefixes are the
// address parameter's).
constexpr int kMinimumDigits[] = {2, 3, 1, 1, 1, 1};

void writeLevel(InternationalString& text, const AddressType& address, int level) {
    // Values are shown as signed numbers, as the device families' displays show them.
    const auto value = static_cast<std::int32_t>(address.getSubAddress(level));
    char digits[16];
    std::snprintf(digits, sizeof(digits), "%0*d", kMinimumDigits[level], value);
    text += AddressParam::s_fieldPrefixes[level];
    text += InternationalString::fromAscii(digits);
}

bool startsWithIgnoringCase(std::u16string_view text, std::u16string_view prefix) {
    if (prefix.empty() || text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const auto upper = [](char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; };
        if (upper(text[i]) != upper(prefix[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

namespace AddressText {

InternationalString toAddrString(const AddressType& address, int topLevel, int lowestLevel, bool showSite) {
    const int lowest = std::max(lowestLevel, address.getMinLevel());
    const int subNode = address.getSubNodeAddress();
    if (subNode == 12 || (topLevel >= AddressType::SubNodeAddressField && address.getMaxLevel() == 2 && subNode == 5)) {
        topLevel = AddressType::DeviceAddressField;
    }
    const bool siteShown = showSite && address.hasSiteAddress();
    if (siteShown) {
        topLevel = std::min(topLevel, address.getMaxLevel() - 1);
    }
    if (address.isEmpty()) {
        return {};
    }
    InternationalString text;
    if (siteShown) {
        text = SiteAddressManager::getReference().getAbbrev(address.getSiteAddress());
    }
    topLevel = std::min(topLevel, static_cast<int>(AddressType::GroupAddressField));
    if (address.isNetworkAddressEmpty() || topLevel < lowest) {
        return text;
    }
    if (!text.empty()) {
        text += u'.';
    }
    writeLevel(text, address, topLevel);
    for (int level = topLevel - 1; level >= lowest; --level) {
        text += u'.';
        writeLevel(text, address, level);
    }
    return text;
}

InternationalString stringFromAddressType(const AddressType& address, bool showSite) {
    return toAddrString(address, address.getMaxLevel(), address.getMinLevel(), showSite);
}

bool fromAddrString(AddressType& address, const char16_t* text, int topLevel) {
    address = address.getAddressToLevel(topLevel);
    const std::u16string_view whole(text != nullptr ? text : u"");
    int level = topLevel;
    std::size_t start = 0;
    while (start <= whole.size() && level >= AddressType::SubDeviceAddressField) {
        const std::size_t dot = std::min(whole.find(u'.', start), whole.size());
        std::u16string_view item = whole.substr(start, dot - start);
        start = dot + 1;
        if (item.empty()) {
            continue;
        }
        if (level <= AddressType::NetworkAddressField) {
            const std::u16string_view prefix(AddressParam::s_fieldPrefixes[level]);
            if (startsWithIgnoringCase(item, prefix)) {
                item.remove_prefix(prefix.size());
            }
        }
        const TextScan::IntegerScan scan = TextScan::scanInteger(item, 0, std::uint64_t{1} << 32);
        if (!scan.converted) {
            continue;
        }
        const std::uint32_t magnitude = static_cast<std::uint32_t>(std::min<std::uint64_t>(scan.magnitude, 0xFFFFFFFFu));
        address.setSubAddress(level, scan.negative ? 0u - magnitude : magnitude);
        --level;
    }
    return true;
}

}  // namespace AddressText
