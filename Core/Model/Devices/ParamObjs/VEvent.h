#pragma once

#include "Utils/Model/Base/TimeType.h"
#include "Utils/Model/VParam/Objects/ParamObject.h"

#include <cstdint>
#include <memory>

// An event anywhere in the system: an alarm or fault raised by a device, an entry of a
// device's event log, an application event, a trend sample. An event is an object made
// of parameters whose schema is the descriptor of its kind; on top of its parameters it
// keeps the values that event logs and the event database order events by: its time
// stamp, its sequence number and the number the event database stores it under.
class VEvent : public ParamObject {
public:
    explicit VEvent(const ObjectClassInfo& eventClass);
    VEvent(const VEvent& other);
    ~VEvent() override;
    VEvent& operator=(const VEvent&) = delete;

    std::unique_ptr<ParamObject> cloneObj() const override;

    const TimeType& getTimeStamp() const { return m_timeStamp; }
    void setTimeStamp(const TimeType& timeStamp) { m_timeStamp = timeStamp; }

    std::uint32_t getSequenceNumber() const { return m_sequenceNumber; }
    // Sets the database sequence number to the same value: an event read from a device
    // is stored under the number the device gave it.
    void setSequenceNumber(std::uint32_t number);

    std::uint32_t getDBSequenceNumber() const { return m_dbSequenceNumber; }
    // The number alone, for events the database numbers itself.
    void setDBSequenceNumber(std::uint32_t number) { m_dbSequenceNumber = number; }

private:
    TimeType m_timeStamp;
    std::uint32_t m_sequenceNumber = 0;
    std::uint32_t m_dbSequenceNumber = 0;
};
