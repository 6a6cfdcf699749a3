#include "Utils/Model/VParam/Objects/AddressType.h"

#include "Utils/Model/VParam/Objects/AddressException.h"
#include "Utils/Model/VParam/Objects/SiteAddressManager.h"
#include "Utils/Model/CoreUtils/Text/MessageFormatter.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/Streams/RecvStream.h"
#include "Utils/Model/Streams/SendStream.h"
#include "Utils/Model/Base/TextScan.h"

#include <algorithm>
#include <limits>
#include <string>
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

// A signed decimal number that saturates at the limits of 32 bits.
std::int32_t readSaturatedInt(const InternationalString& text) {
    constexpr std::uint64_t kLimit = std::uint64_t{1} << 32;
    const TextScan::IntegerScan scan = TextScan::scanInteger(text, 0, kLimit);
    if (scan.negative) {
        return scan.magnitude > 2147483648ULL ? std::numeric_limits<std::int32_t>::min()
                                              : static_cast<std::int32_t>(-static_cast<std::int64_t>(scan.magnitude));
    }
    return scan.magnitude > 2147483647ULL ? std::numeric_limits<std::int32_t>::max()
                                          : static_cast<std::int32_t>(scan.magnitude);
}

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

// A level byte from a stream that no address can have (a level above the network, or a
// lowest level above "none") is refused: the address is cleared.
void AddressType::checkReadLevels() {
    if (getMaxLevel() > NetworkAddressField || getMinLevel() > NoAddressField) {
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

void AddressType::convertToInternalAddress() {
    if (getMinLevel() > DeviceAddressField) {
        return;
    }
    switch (m_subNode) {
        case 18: {
            const std::uint32_t zoneType = m_device;
            if (zoneType < 1 || zoneType > 30) {
                VAssertDoAssertion(u"AddressType::convertToInternalAddress", __LINE__,
                                   "zoneType >= FacpAddress::NormalZoneGroupMin && zoneType <= "
                                   "FacpAddress::SystemStatusZoneGroupMax");
            }
            if (zoneType == 1 || zoneType == 10 || zoneType == 20) {
                m_subNode = 19;
            } else if (zoneType == 30) {
                m_subNode = 22;
            } else {
                VAssertDoAssertion(u"AddressType::convertToInternalAddress", __LINE__, "false");
            }
            m_device = m_subDevice;
            m_subDevice = 0;
            clipMin(DeviceAddressField);
            break;
        }
        case 20:
        case 21:
            m_subNode = 19;
            break;
        default:
            break;
    }
}

// ---- text form ------------------------------------------------------------------------------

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
    // A zone address (sub-node 19) ending at the device level carries a placeholder
    // sub-device "1", so that the text keeps the field count of a full address.
    const bool zonePlaceholder = getMinLevel() == DeviceAddressField && m_subNode == 19;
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
        text += u"_" + decimal(getSubAddress(level));
    }
    if (zonePlaceholder) {
        text += u"_1";
    }
    return text;
}

void AddressType::fromSerializationString(const InternationalString& text) {
    clear();
    if (text.empty()) {
        return;
    }
    std::vector<InternationalString> fields;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find(u'_', start), text.size());
        if (end > start) {
            fields.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    if (fields.empty()) {
        VAssertDoAssertion(u"AddressType::fromSerializationString", __LINE__, "!fields.empty()");
        return;
    }
    std::size_t sizeIndex = fields.size();
    for (std::size_t i = fields.size(); i-- > 0;) {
        if (fields[i].front() == s_sizeFieldPrefixChar) {
            sizeIndex = i;
            break;
        }
    }
    if (sizeIndex == fields.size()) {
        return;
    }
    SiteAddressManager& sites = SiteAddressManager::getReference();
    std::uint32_t siteId = 0;
    if (sizeIndex >= 2) {
        InternationalString uuidText = fields[0];
        for (std::size_t i = 1; i + 1 < sizeIndex; ++i) {
            uuidText += u"_" + fields[i];
        }
        siteId = sites.allocateId(uuidText.c_str(), fields[sizeIndex - 1]);
    } else if (sizeIndex == 1) {
        siteId = sites.getIdFromAbbrev(fields[0]);
        if (siteId == 0) {
            siteId = sites.allocateIdForAbbrev(fields[0]);
        }
    }
    if (siteId != 0) {
        m_site = static_cast<std::uint16_t>(siteId);
    }
    const std::size_t remaining = fields.size() - sizeIndex - 1;
    if (remaining == 0) {
        return;
    }
    const std::int32_t sizeNumber = readSaturatedInt(fields[sizeIndex].substr(1));
    if (sizeNumber <= 0) {
        return;
    }
    const int minLevel = sizeNumber / 10;
    const int maxLevel = sizeNumber % 10;
    if (maxLevel < minLevel) {
        return;
    }
    if (remaining != static_cast<std::size_t>(maxLevel - minLevel + 1)) {
        VAssertDoAssertion(u"AddressType::fromSerializationString", __LINE__,
                           "remainingFieldCount == (maxFld - minFld + 1)");
        clear();
        return;
    }
    std::size_t field = sizeIndex + 1;
    for (int level = maxLevel; level >= minLevel; --level, ++field) {
        const std::int32_t value = readSaturatedInt(fields[field]);
        if (level == SubDeviceAddressField && m_subNode == 19) {
            continue;
        }
        setSubAddress(level, static_cast<std::uint32_t>(value));
    }
}
