#include "Utils/Model/VParam/Objects/AddressType.h"

#include "Utils/Model/VParam/Objects/AddressException.h"
#include "Utils/Model/VParam/Objects/SiteAddressManager.h"
#include "Utils/Model/VParam/Objects/SiteUuid.h"
#include "Utils/Model/CoreUtils/Text/MessageFormatter.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/Streams/RecvStream.h"
#include "Utils/Model/Streams/SendStream.h"
#include "Utils/Model/Base/TextScan.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kTextInvalidElement = 345;
constexpr int kTextElementTooLow = 346;
constexpr int kTextOutOfRange = 33637;

InternationalString userText(int id, const char16_t* english) {
    return findStringResource(id).value_or(InternationalString(english));
}

[[noreturn]] void raiseInvalid(const AddressType& address, const InternationalString& text, int line) {
    throw markThrowPoint(InvalidAddressException(address, text), u"AddressType", line);
}

[[noreturn]] void raiseInvalidElement(const AddressType& address, int level, int line) {
    raiseInvalid(address, formatString(userText(kTextInvalidElement, u"Invalid address element %d"), level), line);
}

[[noreturn]] void raiseOutOfRange(const AddressType& address, int line) {
    raiseInvalid(address, userText(kTextOutOfRange, u"Address Out of Range"), line);
}

InternationalString decimal(long long value) { return InternationalString::fromAscii(std::to_string(value)); }

}  // namespace

// ---- levels ---------------------------------------------------------------------------------

void AddressType::clear() {
    clearFSAddress();
    m_site = NoSiteAddress;
}

void AddressType::clearFSAddress() {
    m_network = m_group = m_node = m_subNode = 0;
    m_device = 0;
    m_subDevice = 0;
    m_levels = 0x06;
}

std::uint32_t AddressType::getPrimSubAddress(int level) const {
    switch (level) {
        case SubDeviceAddressField: return m_subDevice;
        case DeviceAddressField: return m_device;
        case SubNodeAddressField: return m_subNode;
        case NodeAddressField: return m_node;
        case GroupAddressField: return m_group;
        case NetworkAddressField: return m_network;
        default: raiseInvalidElement(*this, level, __LINE__);
    }
}

void AddressType::setPrimSubAddress(int level, std::uint32_t value) {
    switch (level) {
        case SubDeviceAddressField: m_subDevice = static_cast<std::uint16_t>(value); break;
        case DeviceAddressField: m_device = value; break;
        case SubNodeAddressField: m_subNode = static_cast<std::uint8_t>(value); break;
        case NodeAddressField: m_node = static_cast<std::uint8_t>(value); break;
        case GroupAddressField: m_group = static_cast<std::uint8_t>(value); break;
        case NetworkAddressField: m_network = static_cast<std::uint8_t>(value); break;
        default: raiseInvalidElement(*this, level, __LINE__);
    }
}

std::uint32_t AddressType::getSubAddress(int level) const {
    if (level < SubDeviceAddressField || level > NetworkAddressField) {
        raiseInvalidElement(*this, level, __LINE__);
    }
    return includesLevel(level) ? getPrimSubAddress(level) : 0;
}

void AddressType::setSubAddress(int level, std::uint32_t value) {
    const auto narrow = static_cast<std::uint16_t>(value);
    switch (level) {
        case SubDeviceAddressField: setSubDeviceAddress(narrow); break;
        case DeviceAddressField: setDeviceAddress(value); break;
        case SubNodeAddressField: setSubNodeAddress(narrow); break;
        case NodeAddressField: setNodeAddress(narrow); break;
        case GroupAddressField: setGroupAddress(narrow); break;
        case NetworkAddressField: setNetworkAddress(narrow); break;
        default: raiseInvalidElement(*this, level, __LINE__);
    }
}

void AddressType::updateLevel(int level) {
    const int minLevel = std::min(getMinLevel(), level);
    const int maxLevel = std::max(getMaxLevel(), level);
    m_levels = static_cast<std::uint8_t>((maxLevel << 4) | minLevel);
}

void AddressType::setByteLevel(std::uint8_t& field, int level, std::uint16_t value) {
    if (value >= 256) {
        raiseOutOfRange(*this, __LINE__);
    }
    field = static_cast<std::uint8_t>(value);
    updateLevel(level);
}

void AddressType::setSubDeviceAddress(std::uint16_t value) {
    m_subDevice = value;
    updateLevel(SubDeviceAddressField);
}

void AddressType::setDeviceAddress(std::uint32_t value) {
    m_device = value;
    updateLevel(DeviceAddressField);
}

void AddressType::setSubNodeAddress(std::uint16_t value) { setByteLevel(m_subNode, SubNodeAddressField, value); }
void AddressType::setNodeAddress(std::uint16_t value) { setByteLevel(m_node, NodeAddressField, value); }
void AddressType::setGroupAddress(std::uint16_t value) { setByteLevel(m_group, GroupAddressField, value); }
void AddressType::setNetworkAddress(std::uint16_t value) { setByteLevel(m_network, NetworkAddressField, value); }

void AddressType::setMinLevel(int level) {
    if (level < 0 || level > 15) {
        raiseOutOfRange(*this, __LINE__);
    }
    m_levels = static_cast<std::uint8_t>((m_levels & 0xF0) | level);
}

void AddressType::setMaxLevel(int level) {
    if (level < 0 || level > 15) {
        raiseOutOfRange(*this, __LINE__);
    }
    m_levels = static_cast<std::uint8_t>((m_levels & 0x0F) | (level << 4));
}

std::uint32_t AddressType::getLowestAddressElem() const {
    if (isNetworkAddressEmpty()) {
        return std::numeric_limits<std::uint32_t>::max();
    }
    return getSubAddress(getMinLevel());
}

// ---- building and cutting -------------------------------------------------------------------

void AddressType::append(std::uint32_t value) {
    const int minLevel = getMinLevel();
    if (minLevel == 0) {
        raiseInvalid(*this, userText(kTextElementTooLow, u"Address element too low"), __LINE__);
    }
    setSubAddress(minLevel - 1, value);
}

void AddressType::clipMax(int level) {
    if (level < getMinLevel()) {
        clearFSAddress();
    } else {
        setMaxLevel(level);
    }
}

void AddressType::clipMin(int level) {
    if (getMaxLevel() < level) {
        clearFSAddress();
    } else {
        setMinLevel(level);
    }
}

AddressType AddressType::getAddressToLevel(int level) const {
    AddressType copy(*this);
    if (!copy.isEmpty() && copy.getMinLevel() < level) {
        for (int below = 0; below < level && below <= NetworkAddressField; ++below) {
            copy.setPrimSubAddress(below, 0);
        }
        copy.setMinLevel(level);
    }
    return copy;
}

void AddressType::replaceContainerAddress(const AddressType& container) {
    if (container.hasSiteAddress()) {
        m_site = container.m_site;
    }
    if (container.isNetworkAddressEmpty()) {
        return;
    }
    clipMax(container.getMaxLevel());
    // The address's own lowest level is never overwritten.
    for (int level = std::max(getMinLevel() + 1, container.getMinLevel()); level <= container.getMaxLevel(); ++level) {
        setPrimSubAddress(level, container.getPrimSubAddress(level));
    }
}

// ---- comparing ------------------------------------------------------------------------------

bool AddressType::isRelativelyEqual(const AddressType& other) const {
    if (getMinLevel() != other.getMinLevel()) {
        return false;
    }
    if (hasSiteAddress() && other.hasSiteAddress() && m_site != other.m_site) {
        return false;
    }
    const int top = std::min(getMaxLevel(), other.getMaxLevel());
    if (top < getMinLevel()) {
        return isEmpty() == other.isEmpty();
    }
    for (int level = getMinLevel(); level <= top; ++level) {
        if (getPrimSubAddress(level) != other.getPrimSubAddress(level)) {
            return false;
        }
    }
    return true;
}

bool AddressType::hasEqualItems(const AddressType& other) const {
    return m_levels == other.m_levels && m_subDevice == other.m_subDevice && m_device == other.m_device &&
           m_subNode == other.m_subNode && m_node == other.m_node && m_group == other.m_group &&
           m_network == other.m_network && m_site == other.m_site;
}

bool AddressType::hasEqualSubItems(const AddressType& other, int level) const {
    if (getMinLevel() != other.getMinLevel()) {
        return false;
    }
    if (level < getMinLevel()) {
        return true;
    }
    if (level > NetworkAddressField) {
        VAssertDoAssertion(u"AddressType::hasEqualSubItems", __LINE__, "false");
        return true;
    }
    for (int current = level; current >= getMinLevel(); --current) {
        if (getPrimSubAddress(current) != other.getPrimSubAddress(current)) {
            return false;
        }
    }
    return true;
}

namespace {

// The levels from the network down to the device, most significant first, with the
// levels outside [minLevel, maxLevel] as zero: two addresses spanning the same levels
// compare level by level exactly as these keys compare.
std::uint64_t packedUpperLevels(std::uint64_t network, std::uint64_t group, std::uint64_t node,
                                std::uint64_t subNode, std::uint64_t device, int minLevel, int maxLevel) {
    const auto keep = [&](int level, std::uint64_t value) {
        return minLevel <= level && level <= maxLevel ? value : 0;
    };
    return (keep(AddressType::NetworkAddressField, network) << 56) |
           (keep(AddressType::GroupAddressField, group) << 48) | (keep(AddressType::NodeAddressField, node) << 40) |
           (keep(AddressType::SubNodeAddressField, subNode) << 32) | keep(AddressType::DeviceAddressField, device);
}

}  // namespace

bool AddressType::operator<(const AddressType& other) const {
    if (hasSiteAddress() && other.hasSiteAddress() && m_site != other.m_site) {
        return static_cast<std::int16_t>(m_site) < static_cast<std::int16_t>(other.m_site);
    }
    // Sorting element lists compares addresses of one kind over and over: when both span
    // the same levels, compare them as two packed keys instead of level by level.
    if (m_levels == other.m_levels && !isNetworkAddressEmpty() && getMinLevel() <= getMaxLevel() &&
        getMaxLevel() <= NetworkAddressField) {
        const int minLevel = getMinLevel();
        const int maxLevel = getMaxLevel();
        const std::uint64_t mine = packedUpperLevels(m_network, m_group, m_node, m_subNode, m_device, minLevel, maxLevel);
        const std::uint64_t theirs = packedUpperLevels(other.m_network, other.m_group, other.m_node, other.m_subNode,
                                                       other.m_device, minLevel, maxLevel);
        if (mine != theirs) {
            return mine < theirs;
        }
        return minLevel == SubDeviceAddressField && m_subDevice < other.m_subDevice;
    }
    const bool empty = isNetworkAddressEmpty();
    const bool otherEmpty = other.isNetworkAddressEmpty();
    if (empty || otherEmpty) {
        return empty && !otherEmpty;
    }
    return isLessThanSubAddress(other, std::min(getMaxLevel(), other.getMaxLevel()));
}

bool AddressType::isLessThanSubAddress(const AddressType& other, int level) const {
    const bool empty = isNetworkAddressEmpty();
    const bool otherEmpty = other.isNetworkAddressEmpty();
    if (empty || otherEmpty) {
        return empty && !otherEmpty;
    }
    if (level < getMinLevel() && level < other.getMinLevel()) {
        return false;
    }
    if (getMaxLevel() != other.getMaxLevel() && (level > getMaxLevel() || level > other.getMaxLevel())) {
        VAssertDoAssertion(u"AddressType::isLessThanSubAddress", __LINE__, "false");
        return getMaxLevel() < other.getMaxLevel();
    }
    if (getMaxLevel() == other.getMaxLevel() && level > getMaxLevel()) {
        level = getMaxLevel();
    }
    const int bottom = std::max(getMinLevel(), other.getMinLevel());
    for (int current = std::min(level, static_cast<int>(NetworkAddressField)); current >= bottom; --current) {
        const std::uint32_t mine = getPrimSubAddress(current);
        const std::uint32_t theirs = other.getPrimSubAddress(current);
        if (mine != theirs) {
            return mine < theirs;
        }
    }
    if (getMinLevel() == other.getMinLevel()) {
        return false;
    }
    // The address with fewer levels, the container, comes first.
    return other.getMinLevel() < getMinLevel();
}

int AddressType::getMinMatchLevel(const AddressType& other) const {
    if (isEmpty() || other.isEmpty() || m_site != other.m_site) {
        return -1;
    }
    if (isNetworkAddressEmpty() || other.isNetworkAddressEmpty()) {
        return NoAddressField;
    }
    const int top = std::min(getMaxLevel(), other.getMaxLevel());
    const int bottom = std::max(getMinLevel(), other.getMinLevel());
    if (top < bottom) {
        VAssertDoAssertion(u"AddressType::getMinMatchLevel", __LINE__, "false");
        return NoAddressField;
    }
    for (int level = top; level >= bottom; --level) {
        if (getPrimSubAddress(level) != other.getPrimSubAddress(level)) {
            return level + 1;
        }
    }
    return bottom;
}

bool AddressType::contains(const AddressType& other) const {
    if (isEmpty() || other.isEmpty()) {
        return other.isEmpty();
    }
    if (getMinLevel() < other.getMinLevel() || other.getMaxLevel() < getMinLevel() ||
        getMaxLevel() < other.getMinLevel()) {
        return false;
    }
    if (hasSiteAddress() && other.hasSiteAddress() && m_site != other.m_site) {
        return false;
    }
    const int top = std::min(getMaxLevel(), other.getMaxLevel());
    for (int level = getMinLevel(); level <= top; ++level) {
        if (getPrimSubAddress(level) != other.getPrimSubAddress(level)) {
            return false;
        }
    }
    return true;
}

// ---- byte forms -----------------------------------------------------------------------------

bool AddressType::willSerializeToVersion0() const {
    return getDeviceAddress() <= 4094 && getSubDeviceAddress() <= 510 && getGroupAddress() <= 126;
}

std::int32_t AddressType::getSerializationSize() const { return willSerializeToVersion0() ? 7 : 11; }

void AddressType::writeShortLayout(SendStream& stream) const {
    const std::uint32_t device = getDeviceAddress();
    const std::uint16_t subDevice = getSubDeviceAddress();
    stream << getGroupAddress() << getNodeAddress() << getSubNodeAddress()
           << static_cast<std::uint8_t>((device >> 7) & 0x1F)
           << static_cast<std::uint8_t>(((device & 0x7F) << 1) | ((subDevice >> 8) & 0x01))
           << static_cast<std::uint8_t>(subDevice & 0xFF) << m_levels;
}

void AddressType::writeLongLayout(SendStream& stream, bool withNetwork) const {
    stream << static_cast<std::uint8_t>(VersionedMakerBit | 1) << m_levels;
    if (withNetwork) {
        stream << getNetworkAddress();
    }
    stream << getGroupAddress() << getNodeAddress() << getSubNodeAddress() << getDeviceAddress()
           << getSubDeviceAddress();
}

void AddressType::readShortLayout(RecvStream& stream) {
    std::uint8_t deviceHigh = 0;
    std::uint8_t deviceLowAndSubDeviceHigh = 0;
    std::uint8_t subDeviceLow = 0;
    stream >> m_group >> m_node >> m_subNode >> deviceHigh >> deviceLowAndSubDeviceHigh >> subDeviceLow >> m_levels;
    m_device = (static_cast<std::uint32_t>(deviceHigh & 0x1F) << 7) | (deviceLowAndSubDeviceHigh >> 1);
    m_subDevice = static_cast<std::uint16_t>(((deviceLowAndSubDeviceHigh & 0x01) << 8) | subDeviceLow);
}

void AddressType::readLongLayout(RecvStream& stream, bool withNetwork) {
    std::uint8_t marker = 0;
    stream >> marker;
    if (marker != (VersionedMakerBit | 1)) {
        VAssertDoAssertion(u"AddressType::operator >>", __LINE__, "byte == (VersionedMakerBit | 1)");
    }
    stream >> m_levels;
    if (withNetwork) {
        stream >> m_network;
    }
    stream >> m_group >> m_node >> m_subNode >> m_device >> m_subDevice;
}

// A level byte from a stream that no address can have (a level above the network, a
// lowest level above "none", or a lowest level above a highest one other than the empty
// form's highest level 0) is refused: the address is cleared. An inverted range kept as it
// came would be an address with no levels that is not empty, and its text would read back
// as the empty address.
void AddressType::checkReadLevels() {
    const bool invertedRange = getMinLevel() > getMaxLevel() && getMaxLevel() != 0;
    if (getMaxLevel() > NetworkAddressField || getMinLevel() > NoAddressField || invertedRange) {
        VAssertDoAssertion(u"AddressType::operator >>", __LINE__, "false");
        clear();
    }
}

SendStream& operator<<(SendStream& stream, const AddressType& address) {
    AddressType copy(address);
    if (copy.includesLevel(AddressType::NetworkAddressField)) {
        copy.clipMax(AddressType::GroupAddressField);
    }
    copy.convertToExternalAddress();
    if (copy.willSerializeToVersion0()) {
        copy.writeShortLayout(stream);
    } else {
        copy.writeLongLayout(stream, false);
    }
    return stream;
}

RecvStream& operator>>(RecvStream& stream, AddressType& address) {
    address.clear();
    std::uint8_t first = 0;
    stream.peekData(&first, 1);
    if ((first & AddressType::VersionedMakerBit) != 0) {
        address.readLongLayout(stream, false);
    } else {
        address.readShortLayout(stream);
    }
    address.checkReadLevels();
    if (address.isEmpty()) {
        address.clear();
    }
    address.convertToInternalAddress();
    return stream;
}

void AddressType::serializeFullAddress(SendStream& stream) const {
    if (willSerializeToVersion0() && getNetworkAddress() < 128) {
        stream << getNetworkAddress();
        writeShortLayout(stream);
    } else {
        writeLongLayout(stream, true);
    }
}

void AddressType::deserializeFullAddress(RecvStream& stream) {
    clear();
    std::uint8_t first = 0;
    stream.peekData(&first, 1);
    if ((first & VersionedMakerBit) != 0) {
        readLongLayout(stream, true);
    } else {
        stream >> m_network;
        readShortLayout(stream);
    }
    checkReadLevels();
    if (isEmpty()) {
        clear();
    }
}

namespace {

constexpr std::uint8_t kExternalZoneSubNode = 18;
constexpr std::uint8_t kZoneSubNode = 19;
constexpr std::uint8_t kSystemStatusZoneSubNode = 22;

// The internal sub-node of an external zone address's zone type: the zone groups that start
// at 1, 10 and 20 are zones, 30 is the system status zones; 0 for a type without one.
std::uint8_t internalSubNodeOfZoneType(std::uint32_t zoneType) {
    switch (zoneType) {
        case 1:
        case 10:
        case 20:
            return kZoneSubNode;
        case 30:
            return kSystemStatusZoneSubNode;
        default:
            return 0;
    }
}

}  // namespace

void AddressType::convertToInternalAddress() {
    if (getMinLevel() > DeviceAddressField) {
        return;
    }
    switch (m_subNode) {
        case kExternalZoneSubNode: {
            // The zone type in the device level, the zone number in the sub-device level.
            const std::uint8_t subNode = internalSubNodeOfZoneType(m_device);
            if (subNode == 0) {
                // A type this program has no zone form for (the bytes come from a device):
                // converting would lose the type, so the address stays as it came and is
                // written back the same.
                break;
            }
            m_subNode = subNode;
            m_device = m_subDevice;
            m_subDevice = 0;
            clipMin(DeviceAddressField);
            break;
        }
        case 20:
        case 21:
            m_subNode = kZoneSubNode;
            break;
        default:
            break;
    }
}

// ---- text form ------------------------------------------------------------------------------

namespace {

// The sub-device field after a zone address (sub-node 19) that ends at the device level, so
// that the text keeps the field count of a full address ...
constexpr std::u16string_view kZonePlaceholder = u"1";
// ... and a real sub-device 1 under sub-node 19, written so that it is not taken for it.
constexpr std::u16string_view kSubDeviceOneUnderAZone = u"01";
constexpr std::size_t kUuidTextLength = 36;

using TextFields = std::vector<std::u16string_view>;

// The fields between "_", without empty ones (views into the text).
TextFields splitFields(std::u16string_view text) {
    TextFields fields;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find(u'_', start), text.size());
        if (end > start) {
            fields.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return fields;
}

bool isDigits(std::u16string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), TextScan::isDecimalDigit);
}

struct LevelRange {
    int min;
    int max;
};

// The levels of a size field "S<min><max>"; nothing when it gives none (the address then
// has no levels).
std::optional<LevelRange> readLevelRange(std::u16string_view sizeField) {
    const std::u16string_view digits = sizeField.substr(1);
    if (!isDigits(digits)) {
        return std::nullopt;
    }
    const auto number = static_cast<int>(TextScan::digitRunValue(digits, 100));
    const LevelRange range{number / 10, number % 10};
    if (range.max < range.min) {
        return std::nullopt;
    }
    return range;
}

// A level's value as toSerializationString writes it: unsigned decimal digits within the
// width of the level; nothing for any other text. (A negative device read as 32 unsigned
// bits would come back as another device.)
std::optional<std::uint32_t> readLevelValue(std::u16string_view field, int level) {
    if (!isDigits(field)) {
        return std::nullopt;
    }
    std::uint64_t largest = std::numeric_limits<std::uint8_t>::max();
    if (level == AddressType::DeviceAddressField) {
        largest = std::numeric_limits<std::uint32_t>::max();
    } else if (level == AddressType::SubDeviceAddressField) {
        largest = std::numeric_limits<std::uint16_t>::max();
    }
    const std::uint64_t value = TextScan::digitRunValue(field, largest + 1);
    if (value > largest) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

using LevelValues = std::array<std::uint32_t, AddressType::NetworkAddressField + 1>;

// The values of the level fields (one a level, from the highest down), by level; nothing
// when a field is refused or the range names a level above the network.
std::optional<LevelValues> readLevelValues(const LevelRange& range, const TextFields& levelFields) {
    if (range.max > AddressType::NetworkAddressField) {
        return std::nullopt;
    }
    LevelValues values{};
    for (int level = range.max; level >= range.min; --level) {
        const std::optional<std::uint32_t> value =
            readLevelValue(levelFields[static_cast<std::size_t>(range.max - level)], level);
        if (!value) {
            return std::nullopt;
        }
        values[static_cast<std::size_t>(level)] = *value;
    }
    return values;
}

// The site of the text before the size field. toSerializationString writes
// "<uuid>_<abbreviation>_", the abbreviation possibly empty or holding "_"; older texts may
// hold the abbreviation alone, or fields of which the last is the abbreviation and the
// others the UUID. 0 for no site.
std::uint32_t readSite(std::u16string_view sitePart, const TextFields& fields) {
    SiteAddressManager& sites = SiteAddressManager::getReference();
    if (sitePart.size() > kUuidTextLength + 1 && sitePart[kUuidTextLength] == u'_' &&
        sitePart.back() == u'_' && parseSiteUuid(sitePart.substr(0, kUuidTextLength))) {
        const InternationalString uuid(sitePart.substr(0, kUuidTextLength));
        const std::size_t abbreviationStart = kUuidTextLength + 1;
        const InternationalString abbreviation(
            sitePart.substr(abbreviationStart, sitePart.size() - 1 - abbreviationStart));
        return sites.allocateId(uuid.c_str(), abbreviation);
    }
    if (fields.size() >= 2) {
        InternationalString uuid(fields.front());
        for (std::size_t i = 1; i + 1 < fields.size(); ++i) {
            uuid += u'_';
            uuid.append(fields[i]);
        }
        return sites.allocateId(uuid.c_str(), InternationalString(fields.back()));
    }
    if (fields.size() == 1) {
        const InternationalString abbreviation(fields.front());
        const std::uint32_t id = sites.getIdFromAbbrev(abbreviation);
        return id != 0 ? id : sites.allocateIdForAbbrev(abbreviation);
    }
    return 0;
}

}  // namespace

InternationalString AddressType::toSerializationString() const {
    InternationalString text;
    if (hasSiteAddress()) {
        if (SiteData* site = SiteAddressManager::getReference().getSite(m_site)) {
            site->assignUniqueUuid();
            text += site->getUUIDStr() + u"_" + site->getAbbrev() + u"_";
        } else {
            text += u"_";
        }
    }
    const bool underAZone = getSubNodeAddress() == kZoneSubNode;
    const bool zonePlaceholder = getMinLevel() == DeviceAddressField && underAZone;
    const int minDigit = zonePlaceholder ? 0 : getMinLevel();
    const int maxDigit = getMaxLevel();
    if (!(maxDigit >= 0 && maxDigit < 10)) {
        VAssertDoAssertion(u"AddressType::toSerializationString", __LINE__, "maxLevel >= 0 && maxLevel < 10");
    }
    if (!(minDigit >= 0 && minDigit < 10)) {
        VAssertDoAssertion(u"AddressType::toSerializationString", __LINE__, "minLevel >= 0 && minLevel < 10");
    }
    text += s_sizeFieldPrefixChar;
    text += decimal(minDigit) + decimal(maxDigit);
    for (int level = getMaxLevel(); level >= getMinLevel(); --level) {
        text += u'_';
        const std::uint32_t value = getSubAddress(level);
        if (level == SubDeviceAddressField && underAZone && value == 1) {
            text += kSubDeviceOneUnderAZone;
        } else {
            text += decimal(value);
        }
    }
    if (zonePlaceholder) {
        text += u'_';
        text += kZonePlaceholder;
    }
    return text;
}

void AddressType::fromSerializationString(const InternationalString& text) {
    clear();
    if (text.empty()) {
        return;
    }
    const std::u16string_view whole(text);
    const TextFields fields = splitFields(whole);
    if (fields.empty()) {
        VAssertDoAssertion(u"AddressType::fromSerializationString", __LINE__, "!fields.empty()");
        return;
    }
    // The size field is the last one starting with "S": the level fields are digits only.
    const auto sizeField = std::find_if(fields.rbegin(), fields.rend(), [](std::u16string_view field) {
        return field.front() == s_sizeFieldPrefixChar;
    });
    if (sizeField == fields.rend()) {
        return;
    }
    const auto sizeIndex = static_cast<std::size_t>(fields.rend() - sizeField) - 1;
    const std::u16string_view sitePart =
        whole.substr(0, static_cast<std::size_t>(sizeField->data() - whole.data()));
    if (sitePart.find(u'\0') != std::u16string_view::npos) {
        // A site abbreviation ends at its first NUL: such a text would name a site that is
        // written back as another text.
        raiseOutOfRange(*this, __LINE__);
    }
    const TextFields levelFields(fields.begin() + static_cast<std::ptrdiff_t>(sizeIndex) + 1, fields.end());
    const std::optional<LevelRange> range = levelFields.empty() ? std::nullopt : readLevelRange(*sizeField);
    if (range && levelFields.size() != static_cast<std::size_t>(range->max - range->min + 1)) {
        VAssertDoAssertion(u"AddressType::fromSerializationString", __LINE__,
                           "remainingFieldCount == (maxFld - minFld + 1)");
        return;
    }
    // Every field is checked before anything is set or a site is made, so that a refused
    // text leaves the address cleared.
    std::optional<LevelValues> values;
    if (range) {
        values = readLevelValues(*range, levelFields);
        if (!values) {
            raiseOutOfRange(*this, __LINE__);
        }
    }
    const std::uint32_t siteId = readSite(
        sitePart, TextFields(fields.begin(), fields.begin() + static_cast<std::ptrdiff_t>(sizeIndex)));
    if (siteId != 0) {
        m_site = static_cast<std::uint16_t>(siteId);
    }
    if (!range) {
        return;
    }
    for (int level = range->max; level >= range->min; --level) {
        const bool placeholder =
            level == SubDeviceAddressField && getSubNodeAddress() == kZoneSubNode &&
            levelFields[static_cast<std::size_t>(range->max - level)] == kZonePlaceholder;
        if (!placeholder) {
            setSubAddress(level, (*values)[static_cast<std::size_t>(level)]);
        }
    }
}
