#pragma once

#include <memory>

#include "Utils/Model/Base/TimeType.h"

// The owning box through which a time parameter keeps its time stamp: copies clone the
// stamp, assignments copy its fields into the held stamp, which stays the same object.
class TimeHolder {
public:
    // A null stamp is a broken precondition; the holder then holds an empty stamp.
    explicit TimeHolder(std::unique_ptr<TimeType> time);
    TimeHolder(const TimeHolder& other);
    TimeHolder& operator=(const TimeHolder& other);
    TimeHolder& operator=(const TimeType& time);
    virtual ~TimeHolder() = default;

    TimeType& get() { return *m_time; }
    const TimeType& get() const { return *m_time; }
    // The storage interface of typed parameters: a copy out, all three fields in.
    TimeType getValue() const { return *m_time; }
    void setValue(const TimeType& time) { *m_time = time; }

    bool operator==(const TimeHolder& other) const { return *m_time == *other.m_time; }
    bool operator==(const TimeType& time) const { return *m_time == time; }
    bool operator<(const TimeHolder& other) const { return *m_time < *other.m_time; }
    bool operator<(const TimeType& time) const { return *m_time < time; }

    bool isEmpty() const { return m_time->isEmpty(); }
    void clear() { m_time->clear(); }

private:
    std::unique_ptr<TimeType> m_time;
};
