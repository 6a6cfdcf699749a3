#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Utils/Model/VParam/IntegerParam.h"
#include "Utils/Model/VParam/IntegerParamInfo.h"

// The description of an IPv4 address parameter: the whole signed 32-bit range and an
// initial address as dotted text.
class IPAddressParamInfo : public IntegerParamInfo {
public:
    IPAddressParamInfo(std::uint16_t id, const char* initialText, int nameId, int descriptionId,
                       const char16_t* serializationName, bool isStatus, bool isReadOnly);
    IPAddressParamInfo(std::uint16_t id, const char* initialText, int nameId, int descriptionId,
                       const char16_t* serializationName, std::uint32_t attributes);
    IPAddressParamInfo(const IPAddressParamInfo&) = default;

    // The initial address text.
    std::string getInitialValue() const { return m_initialText; }

    std::unique_ptr<VParamInfo> clone() const override;
    // Digits and dots: the integer's validator would refuse the dots of an address.
    std::unique_ptr<CharValidator> createValidator() const override;
    InternationalString serializeToXML(int mode) const override;

protected:
    std::unique_ptr<VParam> createInitialParam() const override;

private:
    std::string m_initialText;
};

// An IPv4 address held as an integer in network byte order: byte 0 (the lowest 8 bits) is
// the first number of the dotted text, byte 3 the last. 0.0.0.0 is the empty address.
// Texts are read in every form inet_addr reads (inet_aton) and written with inet_ntop; a
// text that is no address is refused with FormatException rather than taken as the
// broadcast address 255.255.255.255.
class IPAddressParam : public IntegerParam {
public:
    static constexpr std::int32_t addressSegmentCount = 4;

    explicit IPAddressParam(const IntegerParamInfo& info);
    // A text that is no address is reported and gives the empty address.
    IPAddressParam(const IntegerParamInfo& info, const char* text);
    IPAddressParam(const IPAddressParam& other) = default;
    IPAddressParam& operator=(const IPAddressParam& other) = default;
    IPAddressParam& operator=(std::int32_t value);

    using IntegerParam::operator==;
    bool operator==(const IPAddressParam& other) const { return IntegerParam::operator==(other); }

    InternationalString toString() const override;
    bool fromString(const char16_t* text) override;
    std::unique_ptr<VParam> clone() const override;
    int getMaxFieldLength() const override { return 15; }
    bool isEmpty() const override { return getValue() == 0; }
    bool clear() override;
    bool resetToInitialValue() override;
    using VParam::accept;
    void accept(VParamVisitor& visitor) override;

    std::uint8_t getAddressByte(std::int32_t index) const;
    std::uint8_t getLastAddressByte() const { return getAddressByte(3); }
    void setAddressByte(std::int32_t index, std::uint8_t byte);

    // The interface the kernel routes the stored address through: its address, mask and
    // gateway texts; DHCP use is told by a leased (non-permanent) address. For 127.0.0.1 with
    // no such interface only the address is set.
    bool getInterfaceConfiguration(bool& dhcp, InternationalString& address, InternationalString& mask,
                                   InternationalString& gateway) const;

    // The empty text gives 0; a text that is no dotted IPv4 address raises FormatException.
    static std::int32_t ipAddressFromString(const char16_t* text);
    static InternationalString stringFromIpAddress(std::int32_t address);
    static bool isOnSameSubnet(std::int32_t a, std::int32_t b, std::int32_t mask) { return (a & mask) == (b & mask); }
    // The first Ethernet interface that is up and has an IPv4 address.
    static bool getIPConfiguration(bool& dhcp, InternationalString& address, InternationalString& mask,
                                   InternationalString& gateway);
    static bool setIPConfiguration(bool, const InternationalString&, const InternationalString&,
                                   const InternationalString&) {
        return false;
    }
    static InternationalString getHostIPAddressAsString();
    static const IPAddressParamInfo& getUnassociatedIPAddressParamInfo();
};
