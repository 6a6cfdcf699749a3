#include "Core/Model/Comms/BACnet/CorvaneBacnetEventInfo.h"

#include "Core/Model/Comms/BACnet/BacnetParamAttributes.h"
#include "Core/Model/Devices/ParamObjs/VEvent.h"
#include "Core/Model/Devices/Serialization/MessagePacker/EventPacker.h"
#include "Core/Model/Devices/Serialization/MessagePacker/MessagePackerRegistry.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/VParam/Kinds/UnsignedIntegerParam.h"

#include <limits>

CorvaneBacnetEventInfo::CorvaneBacnetEventInfo(unsigned nameTextId, int eventId, const VersionType& lowestFirmware,
                                               const VersionType& highestFirmware)
    : VEventInfo(nameTextId, eventId, lowestFirmware, highestFirmware) {
    constexpr std::uint32_t attributes = VParamInfo::attributeMask(VParamInfo::HiddenType) |
                                         VParamInfo::attributeMask(BacnetParamAttributes::BacnetObjectIdType);
    appendEventParameter(std::make_unique<UnsignedIntegerParamInfo>(
        kObjectIdParamId, 0U, 0, 0, u"", attributes, 0U, std::numeric_limits<std::uint32_t>::max()));
}

const std::vector<std::uint32_t>& CorvaneBacnetEventInfo::getExtraParameterIds() const {
    static const std::vector<std::uint32_t> none;
    return none;
}

std::unique_ptr<VEvent> CorvaneBacnetEventInfo::deserializeEvent(RecvStream& stream, std::uint16_t packetId,
                                                                  const ElementClassInfo* classInfo,
                                                                  const FireSystemElement* /*element*/,
                                                                  std::vector<std::uint16_t>& /*failedPackets*/,
                                                                  std::vector<std::uint16_t>& /*rejectedPackets*/) const {
    const auto* packer =
        dynamic_cast<const EventPacker*>(MessagePackerRegistry::getRegistry().getMessagePacker(packetId));
    if (packer == nullptr) {
        VAssertDoAssertion(u"CorvaneBacnetEventInfo::deserializeEvent", __LINE__, "false");
        return nullptr;
    }
    bool ok = false;
    return packer->createEvent(stream, ok, classInfo);
}
