#pragma once

#include "Core/Model/Devices/ParamObjs/EventLogIterator.h"

#include <cstdint>

// A position in an event log counted by the events' sequence numbers rather than by
// time: event-log retrieval and synchronisation walk a device's or the database's log
// one record at a time with it. Number 0 is where a log starts; a new iterator at 0
// points nowhere (it is empty) until a number is set. The inherited time stamp is that
// of the event the position was last taken from, and it is cleared whenever the number
// moves.
class SequenceNumberIterator : public EventLogIterator {
public:
    static constexpr std::uint32_t MaxNumber = 0xFFFFFFFFu;

    explicit SequenceNumberIterator(std::uint32_t number = 0);
    SequenceNumberIterator(const SequenceNumberIterator& other) = default;
    SequenceNumberIterator& operator=(const SequenceNumberIterator& other) = default;
    ~SequenceNumberIterator() override;

    std::unique_ptr<EventLogIterator> clone() const override;
    void setToMax() override;
    bool isMax() const override;
    void setToMin() override;
    bool isMin() const override;
    // The event's time stamp, then its database sequence number.
    void updateFromEvent(const VEvent& event) override;
    // One number back; an empty position, or one at 0, stays where it is.
    void decrement() override;
    bool isEmpty() const override { return m_empty; }
    // Points nowhere; the number is kept.
    void clear() override { m_empty = true; }
    bool operator==(const EventLogIterator& other) const override;
    bool operator==(const VEvent& event) const override;
    bool operator<(const EventLogIterator& other) const override;
    // An empty position lies before every event.
    bool operator<(const VEvent& event) const override;
    bool isBasedOnSequenceNumbers() const override { return true; }

    std::uint32_t getSequenceNumber() const { return m_sequenceNumber; }
    // The number, no longer empty; the time stamp stays.
    void setSequenceNumber(std::uint32_t number);

protected:
    bool primitiveIncrement() override;

private:
    std::uint32_t m_sequenceNumber;
    bool m_empty;
};
