#pragma once

#include "Utils/Model/VParam/Objects/AddressParamInfo.h"
#include "Utils/Model/VParam/Objects/AddressType.h"

#include <cstdint>

// A parameter holding an element address, shown and read in its dotted form
// ("G2.P3.4.005.06"). With a base level n > 0 the text covers the levels from n - 1 down,
// the levels above coming from a container; with base level 0 it covers the whole address
// and may show the site's abbreviation first.
class AddressParam : public BaseAddressParam {
public:
    AddressParam(const AddressParamInfo& info, int baseLevel);
    AddressParam(const AddressParamInfo& info, const AddressType& address, int baseLevel);
    AddressParam(const AddressParam&) = default;

    // VParam
    std::unique_ptr<VParam> clone() const override;
    // Raise std::bad_cast when `other` is not an address parameter.
    using VParam::operator==;
    bool operator==(const VParam& other) const override;
    bool operator<(const VParam& other) const override;
    bool assign(const VParam& source, bool notify) override;
    bool fromString(const char16_t* text) override;
    InternationalString toString() const override;
    bool clear() override;
    bool isEmpty() const override { return m_address.isEmpty(); }

    // BaseAddressParam
    void setBaseAddr(const AddressType& container) override;
    void setBaseLevel(int level) override { updateBaseLevel(level); }
    AddressType getAddress() const override { return m_address; }
    void setAddress(const AddressType& address) override { updateAddress(address); }

    // False when the level is the current one; listeners are not told.
    bool updateBaseLevel(int level);
    // False when the address is identical; otherwise copies it and tells the listeners.
    bool updateAddress(const AddressType& address);

    virtual bool relativeAddressFromString(const AddressType& container, const char16_t* text);
    virtual InternationalString relativeAddressToString(const AddressType& container) const;
    // Parses the text into the address from `topLevel` down and tells the listeners.
    virtual bool fromAddrString(const char16_t* text, int topLevel);
    virtual InternationalString toAddrString(int topLevel, int lowestLevel, bool showSite) const;
    virtual InternationalString toAddrString(int topLevel, bool showSite) const;

    const AddressType& getAddressRef() const { return m_address; }
    int getBaseLevel() const { return m_baseLevel; }
    int getMinLevel() const { return m_address.getMinLevel(); }
    int getMaxLevel() const { return m_address.getMaxLevel(); }
    std::uint32_t getSubAddress(int level) const { return m_address.getSubAddress(level); }
    std::uint32_t getDeviceAddress() const { return m_address.getDeviceAddress(); }
    std::uint16_t getSubDeviceAddress() const { return m_address.getSubDeviceAddress(); }
    std::uint8_t getSubNodeAddress() const { return m_address.getSubNodeAddress(); }
    std::uint8_t getNodeAddress() const { return m_address.getNodeAddress(); }
    std::uint16_t getLowestAddressElem() const { return static_cast<std::uint16_t>(m_address.getLowestAddressElem()); }

    static InternationalString stringFromAddressType(const AddressType& address, bool showSite);
    static InternationalString stringFromRelativeAddressType(const AddressType& address, int topLevel, bool showSite);
    static InternationalString stringFromRelativeAddressType(const AddressType& address, const AddressType& container,
                                                             bool showSite);
    // With site, the text up to the first "." names the site by its abbreviation.
    static AddressType addressTypeFromString(const char16_t* text, int topLevel, bool withSite);
    // The prefix of each level's value in the dotted text, from the sub-device up.
    static constexpr const char16_t* s_fieldPrefixes[AddressType::NoAddressField] = {u"", u"", u"", u"P", u"G", u""};
    // The shared description (id 16) of address parameters outside class schemas.
    static const AddressParamInfo& getUnassociatedAddressParamInfo();

protected:
    static AddressType buildBaseAddr(const AddressType& own, const AddressType& container, int level);

private:
    const AddressParamInfo& addressInfo() const { return static_cast<const AddressParamInfo&>(getVParamInfo()); }
    int textTopLevel() const;

    AddressType m_address;
    std::int8_t m_baseLevel;
};
