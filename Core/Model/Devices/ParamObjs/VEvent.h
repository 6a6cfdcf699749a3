#pragma once

#include "Core/Model/Devices/DeviceInfo/EventCategory.h"
#include "Utils/Model/Base/DateOnlyType.h"
#include "Utils/Model/Base/TimeType.h"
#include "Utils/Model/VParam/Objects/AddressType.h"
#include "Utils/Model/VParam/Objects/ParamObject.h"
#include "Utils/Model/VParam/SameKindCast.h"

#include <cstdint>
#include <memory>
#include <vector>

class StringMapper;
class VEventInfo;

// An event anywhere in the system: an alarm or fault raised by a device, an entry of a
// device's event log, an application event, a trend sample. An event is an object made
// of parameters whose schema is the descriptor of its kind (a VEventInfo); on top of its
// parameters it keeps the values that event logs and the event database order events by:
// its time stamp, its sequence number, the number the event database stores it under, its
// address, and the raw record it was decoded from with the packet id of that record.
//
// Most values live in the standard event parameters (TQKR ids). An operation whose
// parameter the event's class lacks reports the broken precondition and leaves it out;
// the plain members (time stamp, sequence number, address) are kept all the same.
class VEvent : public ParamObject {
public:
    explicit VEvent(const ObjectClassInfo& eventClass, std::uint32_t sequenceNumber = 0);
    // Copies the parameters, the packet id, both sequence numbers, the address and the
    // time stamp; the raw record stays with the original.
    VEvent(const VEvent& other);
    ~VEvent() override;
    VEvent& operator=(const VEvent&) = delete;

    std::unique_ptr<ParamObject> cloneObj() const override;
    // The parameters of the class, then the sequence-number parameter from the number.
    void setup(ParamObjectFactory* factory) override;

    // The parameter of the id as that kind of parameter, or null when the event has none of
    // that kind: what dynamic_cast answers, only cheaper (see rememberedKindCast).
    template <class Kind>
    Kind* getEditableParamAs(std::uint16_t id) {
        return rememberedKindCast<Kind>(getEditableParam(id));
    }
    template <class Kind>
    const Kind* getParamAs(std::uint16_t id) const {
        return rememberedKindCast<const Kind>(getParam(id));
    }

    // The descriptor of the event's kind, or null for a class that is no event descriptor.
    const VEventInfo* getEventInfo() const;

    // The time stamp: the date and time parameter, with the date and time-of-day
    // parameters kept in step. A class without that parameter keeps the stamp as set.
    const TimeType& getTimeStamp() const;
    void setTimeStamp(const TimeType& timeStamp);
    // The date parameter; a date it cannot hold clears it.
    virtual void setDate(const DateOnlyType& date);
    DateOnlyType getDate() const;

    std::uint32_t getSequenceNumber() const { return m_sequenceNumber; }
    // Sets the sequence-number parameter and the database sequence number to the same
    // value: an event read from a device is stored under the number the device gave it.
    virtual void setSequenceNumber(std::uint32_t number);

    std::uint32_t getDBSequenceNumber() const { return m_dbSequenceNumber; }
    // The number alone, for events the database numbers itself.
    void setDBSequenceNumber(std::uint32_t number) { m_dbSequenceNumber = number; }

    // The main category; setting it sets the detailed category alike.
    EventCategory::EventCategory getCategory() const;
    void setCategory(EventCategory::EventCategory category);
    // The detailed category; Trouble is kept as Minor Fault, the fault it stands for.
    EventCategory::EventCategory getDetailedCategory() const;
    void setDetailedCategory(EventCategory::EventCategory category);

    const AddressType& getAddress() const { return m_address; }
    // The address parameter and the address; an address at the device level or below
    // also goes to the device-address parameter where the class has one. Without an
    // address parameter nothing changes.
    virtual void setAddress(const AddressType& address);

    // The raw record the event was decoded from, and the packet id of its packer.
    const std::vector<std::uint8_t>& getSerialData() const { return m_serialData; }
    std::uint16_t getPacketId() const { return m_packetId; }
    void setSerialData(const std::vector<std::uint8_t>& bytes, std::uint16_t packetId);

    void setMessage(const InternationalString& message);
    // The trouble number of a Trouble event; -1 for other events or an empty number.
    int getTroubleId() const;
    // The trouble texts of the event's kind, or null for a class that is no event descriptor.
    const StringMapper* getTroubleMapper() const;
    // The device type parameter; without it the type is 0 and setting does nothing.
    unsigned getType() const;
    void setType(unsigned type);

    // Hooks for the event classes of the families: after a record is read, its addresses
    // are worked out, its message rebuilt, and its build completed. Nothing here.
    virtual void updateAddresses() {}
    virtual void updateMessage() {}
    virtual void onCompleteBuild() {}

    // The flags of the active event list; a class without the flag's parameter, or an
    // empty one, reads as not inactive, acknowledged and not cleared: such an event never
    // needs acknowledging.
    virtual bool isInactive() const;
    virtual bool isAcked() const;
    virtual bool isCleared() const;
    // Whether the class has a cleared flag at all.
    virtual bool canBeCleared() const;

private:
    bool isFlagSet(std::uint16_t id, bool defaultValue) const;
    // The integer parameter of the id as a category, or None after reporting `expression`.
    EventCategory::EventCategory readCategory(std::uint16_t id, const char16_t* function) const;

    std::vector<std::uint8_t> m_serialData;
    std::uint16_t m_packetId = 0;
    std::uint32_t m_sequenceNumber = 0;
    std::uint32_t m_dbSequenceNumber = 0;
    AddressType m_address;
    // The time stamp as last set, for classes without the date and time parameter.
    TimeType m_timeStamp;
};
