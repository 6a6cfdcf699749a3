#pragma once

#include <memory>

class EventLogIterator;

// A position in a device's event log that is copied, compared and stored like a value,
// while the position itself is any kind of event-log iterator (by time, by sequence
// number, ...). The position owns its iterator and copies duplicate it, so moving a
// copy's iterator never moves the original. A position may hold no iterator (null); a
// null position lies before every other position and equals another null one.
class EventLogPos {
public:
    explicit EventLogPos(std::unique_ptr<EventLogIterator> iterator = nullptr);
    EventLogPos(const EventLogPos& other);
    EventLogPos(EventLogPos&& other) noexcept;
    EventLogPos& operator=(const EventLogPos& other);
    EventLogPos& operator=(EventLogPos&& other) noexcept;
    ~EventLogPos();

    // Holds no iterator from then on.
    void reset();

    // The iterator, or null.
    EventLogIterator* get() { return m_pIt.get(); }
    const EventLogIterator* get() const { return m_pIt.get(); }

    // The iterator. A null position is a broken precondition: it is reported, and the
    // caller is handed an empty stand-in iterator instead of a null one, so that the
    // call it goes on to make cannot crash. The stand-in is not the position's own:
    // moving it leaves the position null.
    EventLogIterator* operator->();
    const EventLogIterator* operator->() const;
    EventLogIterator& operator*() { return *operator->(); }
    const EventLogIterator& operator*() const { return *operator->(); }

    bool operator==(const EventLogPos& other) const;
    bool operator!=(const EventLogPos& other) const { return !(*this == other); }
    bool operator<(const EventLogPos& other) const;
    bool operator<=(const EventLogPos& other) const { return !(other < *this); }
    bool operator>(const EventLogPos& other) const { return other < *this; }
    bool operator>=(const EventLogPos& other) const { return !(*this < other); }

private:
    EventLogIterator* checked() const;

    std::unique_ptr<EventLogIterator> m_pIt;
};
