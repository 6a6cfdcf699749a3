#pragma once

#include <memory>

class TimeType;
class VEvent;

// A position in an event log. The base counts by time: it keeps an optional time stamp
// and moves one second at a time; kinds that count otherwise (by sequence number, for
// example) derive from it and may still keep the time stamp of the event they stand on.
//
// An iterator without a time stamp, or with an empty one, is empty: it stands before
// every event. Iterators are used by one thread at a time.
class EventLogIterator {
public:
    // The time stamp of the maximum position, in seconds.
    static constexpr long long MaxSeconds = 2147483647;

    EventLogIterator();
    EventLogIterator(const EventLogIterator& other);
    EventLogIterator& operator=(const EventLogIterator& other);
    virtual ~EventLogIterator();

    // A copy of the same kind, owned by the caller.
    virtual std::unique_ptr<EventLogIterator> clone() const;
    virtual void setToMax();
    virtual bool isMax() const;
    virtual void setToMin();
    virtual bool isMin() const;
    // Stands on the event: takes its time stamp.
    virtual void updateFromEvent(const VEvent& event);
    virtual void updateFromTimeStamp(const TimeType& timeStamp);
    // One step on; false (and no move) at the maximum or when the position is empty.
    virtual bool increment();
    virtual void decrement();
    virtual bool isEmpty() const;
    virtual void clear();
    virtual bool operator==(const EventLogIterator& other) const;
    virtual bool operator==(const VEvent& event) const;
    virtual bool operator<(const EventLogIterator& other) const;
    // True when the position lies before the event.
    virtual bool operator<(const VEvent& event) const;
    virtual bool isBasedOnSequenceNumbers() const { return false; }
    virtual bool isBasedOnTime() const { return !isBasedOnSequenceNumbers(); }

    // Null when the position has no time stamp.
    const TimeType* getTimeStamp() const { return m_pTimeStamp.get(); }
    void setTimeStamp(const TimeType& timeStamp);

protected:
    // The step that increment takes once it knows the position is below the maximum.
    virtual bool primitiveIncrement();
    // Empties the held time stamp, if any (it stays allocated).
    void clearTimeStamp();

private:
    std::unique_ptr<TimeType> m_pTimeStamp;
};
