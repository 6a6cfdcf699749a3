#pragma once

#include "Core/Model/Devices/Serialization/MessagePacker/EventPacker.h"
#include "Utils/Model/Base/VParamKey.h"

#include <cstdint>
#include <memory>
#include <vector>

class AbstractParam;
class CorvaneBacnetEventInfo;
struct CorvaneBacnetEventRecordHeader;

// The event packer of one event type of a BACnet detector's event log. A record is a
// sequence of BACnet values: five application-tagged header values (sequence number,
// date, time, object identifier, event id), then optional extra values, either all
// context tagged with one tag number or application tagged inside an opening and a
// closing tag numbered with the event id. The n-th extra value goes to the n-th extra
// parameter of the packer's event info (a CorvaneBacnetEventInfo).
//
// The packet id of the packer of a record is the record's event id plus the family's
// event-id offset, which keeps a family's event packets clear of its other packets.
// Records of an event id that no packer knows are read by the unknown-event packer
// (packet id 14), which the first packer ever constructed registers. All messages go to
// the logger "BACnet.MessagePacker". Records are only read: building one is a broken
// precondition.
class CorvaneBacnetEventPacker : public EventPacker {
public:
    static constexpr std::int32_t kUnknownEventPacketId = 14;

    // The template is string `messageTextId`; the packer owns the event info.
    CorvaneBacnetEventPacker(std::int32_t packetId, std::int32_t eventIdOffset, int messageTextId,
                             std::unique_ptr<CorvaneBacnetEventInfo> info);
    // The template is given (null counts as empty); the event info stays the caller's.
    CorvaneBacnetEventPacker(std::int32_t packetId, std::int32_t eventIdOffset, const char16_t* fieldDefinition,
                             const CorvaneBacnetEventInfo* info);
    // The same, owning the event info.
    CorvaneBacnetEventPacker(std::int32_t packetId, std::int32_t eventIdOffset, const char16_t* fieldDefinition,
                             std::unique_ptr<CorvaneBacnetEventInfo> info);
    ~CorvaneBacnetEventPacker() override;

    // Decodes the record at the front of the stream into a new event, with the packer
    // that the record's event id names (offset + event id), or the unknown-event packer.
    // The event keeps exactly the record's octets as its serial data. A record that cannot
    // be decoded gives null, is logged, and leaves the stream at the start of the record;
    // when its sequence number could be read, it and the event id (cut to 16 bits) are
    // stored through the two pointers, when both are given.
    static std::unique_ptr<VEvent> createEvent(RecvStream& stream, std::int32_t eventIdOffset,
                                               std::uint32_t* failedSequenceNumber, std::uint16_t* failedEventId);
    using EventPacker::createEvent;

    // Decodes one record into an existing event of this packer's type.
    void deserializeSingleEvent(RecvStream& stream, VEvent& event) const;
    // The record into the object, which must be an event.
    void receiveAndExtract(RecvStream& stream, ParamObject& object) const override;

    const CorvaneBacnetEventInfo* getBacnetEventInfo() const { return m_bacnetEventInfo; }
    std::int32_t getEventIdOffset() const { return m_eventIdOffset; }

    // The record's extra values into the event info's extra parameters; see the class
    // comment. Values beyond those parameters, or for a parameter the event lacks, are
    // read past whole, constructed values included.
    virtual void deserializeExtraParams(RecvStream& stream, VEvent& event, std::uint32_t eventId) const;
    // The event's parameter whose id is the low 16 bits of ids[index], or null; found is
    // set either way (a family that reads several values into one parameter may leave it).
    virtual AbstractParam* getExtraParam(VEvent& event, const std::vector<std::uint32_t>& ids, int index,
                                         bool& found) const;
    // Reads the next value into the parameter, with the context tag of the record's extra
    // values or -1 inside an enclosing pair.
    virtual void deserializeProperty(VEvent& event, std::uint32_t eventId, const std::vector<std::uint32_t>& ids,
                                     int index, RecvStream& stream, AbstractParam& param,
                                     std::vector<VParamKey>& rangeErrorKeys, std::vector<VParamKey>& changedKeys,
                                     int contextTag) const;

protected:
    // An alarm whose event state (parameter 114) is 1 to 4 gets the detailed category
    // Alert, Action, Fire 1 or Fire 2; an event without a category yet gets the event
    // packer's; other categories are left as they are.
    void addTypeCategory(VEvent& event) const override;
    // Records are read through receiveAndExtract: reported, false.
    bool doReceiveAndExtract(RecvStream& stream, ParamObject& object,
                             std::vector<const AbstractParamInfo*>& badParams) const override;

private:
    // Sequence number, time stamp (in whole seconds), the info's preparation, the object
    // identifier, then the extra values.
    void setupEvent(VEvent& event, const CorvaneBacnetEventRecordHeader& header, RecvStream& stream) const;
    // The new, set-up event of this packer's type; null (reported) when the info makes
    // something else.
    std::unique_ptr<VEvent> makeEvent() const;
    void checkEventInfo() const;
    static void registerUnknownEventPacker();

    std::int32_t m_eventIdOffset;
    const CorvaneBacnetEventInfo* m_bacnetEventInfo;
};
