#pragma once

#include "Utils/Model/Base/InternationalString.h"

#include <cstdint>

class RecvStream;
class SendStream;

// The hierarchical address of an element of a fire-system network: up to six levels
// (network, group, node and sub-node bytes, a 32-bit device and a 16-bit sub-device level)
// with the lowest and highest level present, plus the site the element belongs to.
//
// A plain value, copied freely. Addresses compare relatively (==), identically
// (isIdentical) and in a container-first order (<); they are streamed in 7 or 11 bytes
// (8 or 12 with the network) and written as text.
class AddressType {
public:
    enum AddressField : int {
        SubDeviceAddressField = 0,
        DeviceAddressField = 1,
        SubNodeAddressField = 2,
        NodeAddressField = 3,
        GroupAddressField = 4,
        NetworkAddressField = 5,
        NoAddressField = 6,
    };
    static constexpr std::uint16_t NoSiteAddress = 0;
    static constexpr std::uint8_t VersionedMakerBit = 0x80;
    static constexpr char16_t s_sizeFieldPrefixChar = u'S';

    AddressType() { clear(); }

    void clear();

    // Levels: the value when the level is present, else 0. A level outside 0..5 raises
    // InvalidAddressException.
    std::uint32_t getSubAddress(int level) const;
    // Sets a level (narrowed to 16 bits except for the device level).
    void setSubAddress(int level, std::uint32_t value);
    std::uint16_t getSubDeviceAddress() const { return includesLevel(SubDeviceAddressField) ? m_subDevice : 0; }
    std::uint32_t getDeviceAddress() const { return includesLevel(DeviceAddressField) ? m_device : 0; }
    std::uint8_t getSubNodeAddress() const { return includesLevel(SubNodeAddressField) ? m_subNode : 0; }
    std::uint8_t getNodeAddress() const { return includesLevel(NodeAddressField) ? m_node : 0; }
    std::uint8_t getGroupAddress() const { return includesLevel(GroupAddressField) ? m_group : 0; }
    std::uint8_t getNetworkAddress() const { return includesLevel(NetworkAddressField) ? m_network : 0; }
    void setSubDeviceAddress(std::uint16_t value);
    void setDeviceAddress(std::uint32_t value);
    // The byte levels refuse 256 and more (InvalidAddressException, address unchanged).
    void setSubNodeAddress(std::uint16_t value);
    void setNodeAddress(std::uint16_t value);
    void setGroupAddress(std::uint16_t value);
    void setNetworkAddress(std::uint16_t value);

    std::uint16_t getSiteAddress() const { return m_site; }
    void setSiteAddress(std::uint16_t site) { m_site = site; }
    bool hasSiteAddress() const { return m_site != NoSiteAddress; }

    int getMinLevel() const { return m_levels & 0x0F; }
    int getMaxLevel() const { return m_levels >> 4; }
    bool hasMinLevel(int level) const { return level == getMinLevel(); }
    bool includesLevel(int level) const { return getMinLevel() <= level && level <= getMaxLevel(); }
    bool hasSubDevice() const { return includesLevel(SubDeviceAddressField); }
    bool isNetworkAddressEmpty() const { return getMaxLevel() == 0 && getMinLevel() > 0; }
    bool isEmpty() const { return isNetworkAddressEmpty() && !hasSiteAddress(); }
    // The value of the lowest level, or all 32 bits set without network part.
    std::uint32_t getLowestAddressElem() const;

    // Sets the level below the lowest one; below the sub-device it raises.
    void append(std::uint32_t value);
    void clipMax(int level);
    void clipMin(int level);
    AddressType getAddressToLevel(int level) const;
    void replaceContainerAddress(const AddressType& container);

    bool isRelativelyEqual(const AddressType& other) const;
    bool hasEqualItems(const AddressType& other) const;
    bool isIdentical(const AddressType& other) const { return hasEqualItems(other); }
    bool hasEqualSubItems(const AddressType& other, int level) const;
    bool isLessThanSubAddress(const AddressType& other, int level) const;
    int getMinMatchLevel(const AddressType& other) const;
    bool contains(const AddressType& other) const;

    bool operator==(const AddressType& other) const { return isRelativelyEqual(other); }
    bool operator!=(const AddressType& other) const { return !isRelativelyEqual(other); }
    bool operator<(const AddressType& other) const;
    bool operator>(const AddressType& other) const { return other < *this; }
    bool operator<=(const AddressType& other) const { return !(other < *this); }
    bool operator>=(const AddressType& other) const { return !(*this < other); }

    // The byte forms (multi-byte values little-endian).
    bool willSerializeToVersion0() const;
    // 7 or 11 bytes: the size of the stream form (without network).
    std::int32_t getSerializationSize() const;
    // 8 or 12 bytes with the network byte; a network of 128 or more always takes the long
    // form, since a short form starting with such a byte would read back as the long one.
    void serializeFullAddress(SendStream& stream) const;
    void deserializeFullAddress(RecvStream& stream);
    void convertToExternalAddress() {}
    // Turns the external zone forms devices send into the internal ones (sub-node 18 with a
    // zone type of 1, 10, 20 or 30, and sub-nodes 20 and 21); an external zone address of
    // any other zone type is kept as it came, so that it is sent back unchanged.
    void convertToInternalAddress();

    // "[uuid_abbrev_]S<min><max>_<value>..." (see the stream texts of element files): every
    // address reads back as itself. A zone address (sub-node 19) ending at the device level
    // is written with a placeholder sub-device "1"; a real sub-device 1 under sub-node 19 is
    // written "01" so that it is not taken for it.
    InternationalString toSerializationString() const;
    // Reads such a text (and the abbreviation-only site form "abbrev_S..."). A level field
    // other than unsigned decimal digits within its level's width, or a site part holding a
    // NUL, raises InvalidAddressException before anything is set or a site is made; a wrong
    // number of level fields is reported and leaves the address cleared.
    void fromSerializationString(const InternationalString& text);

private:
    friend SendStream& operator<<(SendStream& stream, const AddressType& address);
    friend RecvStream& operator>>(RecvStream& stream, AddressType& address);

    void clearFSAddress();
    std::uint32_t getPrimSubAddress(int level) const;
    void setPrimSubAddress(int level, std::uint32_t value);
    void setMinLevel(int level);
    void setMaxLevel(int level);
    void updateLevel(int level);
    void setByteLevel(std::uint8_t& field, int level, std::uint16_t value);
    void writeShortLayout(SendStream& stream) const;
    void writeLongLayout(SendStream& stream, bool withNetwork) const;
    void readShortLayout(RecvStream& stream);
    void readLongLayout(RecvStream& stream, bool withNetwork);
    void checkReadLevels();

    std::uint8_t m_network = 0;
    std::uint8_t m_group = 0;
    std::uint8_t m_node = 0;
    std::uint8_t m_subNode = 0;
    std::uint32_t m_device = 0;
    std::uint16_t m_subDevice = 0;
    std::uint16_t m_site = NoSiteAddress;
    std::uint8_t m_levels = 0x06;
};

SendStream& operator<<(SendStream& stream, const AddressType& address);
RecvStream& operator>>(RecvStream& stream, AddressType& address);
