#pragma once

#include "Core/Model/Devices/DeviceInfo/VEventInfo.h"

#include <cstdint>
#include <vector>

class VEvent;

// The event info of one event type of a BACnet detector's event log. Every event of it
// carries, besides the standard event parameters, the object identifier of the record
// (parameter 129, hidden); the family's event info names the parameters that take the
// record's extra values, and prepares each event (its category, as a rule) before those
// values are read.
class CorvaneBacnetEventInfo : public VEventInfo {
public:
    // The parameter that holds the identifier of the object that raised the event.
    static constexpr std::uint16_t kObjectIdParamId = 129;

    // The parameters that take the record's extra values, in record order (the n-th value
    // goes to the n-th id, whose low 16 bits are the parameter id). Held by the info, so
    // that reading a record allocates nothing; none here.
    virtual const std::vector<std::uint32_t>& getExtraParameterIds() const;
    // Called for every record once its time stamp is set, before its extra values are read.
    virtual void prepareEvent(VEvent& event) const = 0;
    // The event id the info stands for, as the log names it; 0 here.
    virtual int getExpectedEventId() const { return 0; }

    // The event read by the event packer of that packet id, or null (reported) when that
    // packer is no event packer. Whether the record was read whole is not looked at here:
    // a BACnet record that fails leaves no half-read event behind.
    std::unique_ptr<VEvent> deserializeEvent(RecvStream& stream, std::uint16_t packetId,
                                             const ElementClassInfo* classInfo, const FireSystemElement* element,
                                             std::vector<std::uint16_t>& failedPackets,
                                             std::vector<std::uint16_t>& rejectedPackets) const override;

protected:
    CorvaneBacnetEventInfo(unsigned nameTextId, int eventId, const VersionType& lowestFirmware,
                           const VersionType& highestFirmware);
};
