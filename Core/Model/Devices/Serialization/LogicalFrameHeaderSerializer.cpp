#include "Core/Model/Devices/Serialization/LogicalFrameHeaderSerializer.h"

#include "Core/Model/Devices/Serialization/HeaderKindCheck.h"
#include "Core/Model/Devices/Serialization/LogicalFrameHeader.h"
#include "Utils/Model/Streams/RecvStream.h"
#include "Utils/Model/Streams/SendStream.h"
#include "Utils/Model/VParam/Objects/SiteAddressManager.h"

namespace {

constexpr auto abbrevUnits = static_cast<std::uint16_t>(SiteAddressManager::maxSiteAbbrevLength);

// The size of AddressType::serializeFullAddress: a network of 128 or more takes the long
// form even when the rest would fit the short one, so the size is not simply one more
// than the stream form's.
int fullAddressSize(const AddressType& address) {
    const bool shortForm = address.willSerializeToVersion0() && address.getNetworkAddress() < 128;
    return shortForm ? 8 : 12;
}

}  // namespace

LogicalFrameHeaderSerializer::~LogicalFrameHeaderSerializer() = default;

int LogicalFrameHeaderSerializer::getStreamSize(const VMessageHeader& header) const {
    if (headerOfKind<LogicalFrameHeader>(header, u"LogicalFrameHeaderSerializer::getStreamSize", __LINE__) ==
        nullptr) {
        return 0;
    }
    return fixedFieldsSize + fullAddressSize(header.getAddress()) + abbrevUnits * 2;
}

void LogicalFrameHeaderSerializer::serializeHdr(const VMessageHeader& header, SendStream& stream) const {
    const LogicalFrameHeader* logical =
        headerOfKind<LogicalFrameHeader>(header, u"LogicalFrameHeaderSerializer::serializeHdr", __LINE__);
    if (logical == nullptr) {
        return;
    }
    DeviceFrameHeaderSerializer::serializeHdr(*logical, stream);
    const InternationalString abbrev = logical->getParentSiteAbbrev();
    if (abbrev.size() > abbrevUnits) {
        VAssertDoAssertion(u"LogicalFrameHeaderSerializer::serializeHdr", __LINE__,
                           "abbrevLen <= SiteAddressManager::maxSiteAbbrevLength");
    }
    stream.writeWStringData(abbrev, abbrevUnits);
}

void LogicalFrameHeaderSerializer::deserializeHdr(VMessageHeader& header, RecvStream& stream) const {
    LogicalFrameHeader* logical =
        headerOfKind<LogicalFrameHeader>(header, u"LogicalFrameHeaderSerializer::deserializeHdr", __LINE__);
    if (logical == nullptr) {
        return;
    }
    DeviceFrameHeaderSerializer::deserializeHdr(*logical, stream);
    InternationalString abbrev;
    for (std::uint16_t i = 0; i < abbrevUnits; ++i) {
        char16_t unit = 0;
        stream >> unit;
        if (unit != 0) {
            abbrev.push_back(unit);
        }
    }
    logical->setParentSiteAbbrev(abbrev);
}

void LogicalFrameHeaderSerializer::serializeAddress(const VMessageHeader& header, SendStream& stream) const {
    AddressType address(header.getAddress());
    address.convertToExternalAddress();
    address.serializeFullAddress(stream);
}

void LogicalFrameHeaderSerializer::deserializeAddress(VMessageHeader& header, RecvStream& stream) const {
    AddressType address;
    address.deserializeFullAddress(stream);
    address.convertToInternalAddress();
    header.setAddress(address);
}
