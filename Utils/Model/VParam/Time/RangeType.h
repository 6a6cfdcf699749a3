#pragma once

#include <array>
#include <cstddef>

#include <boost/operators.hpp>

#include "Utils/Model/Base/VAssert.h"

// A start and an end of one ordered kind, either of which may be empty to leave the range
// open on that side; both ends are included. T provides isEmpty, clear, == and the
// ordering operators. != > <= >= come from the Boost operators templates.
template <class T>
class RangeType : boost::equality_comparable<RangeType<T>>, boost::less_than_comparable<RangeType<T>> {
public:
    static constexpr std::size_t kStart = 0;
    static constexpr std::size_t kEnd = 1;

    RangeType() = default;
    RangeType(const T& start, const T& end) : m_items{start, end} {}
    RangeType(const RangeType&) = default;
    RangeType(RangeType&&) = default;
    RangeType& operator=(const RangeType&) = default;
    RangeType& operator=(RangeType&&) = default;
    virtual ~RangeType() = default;

    const T& getStart() const { return m_items[kStart]; }
    const T& getEnd() const { return m_items[kEnd]; }
    // Index 0 is the start, 1 the end; another index is reported and gives the end.
    const T& getItem(std::size_t index) const { return m_items[checkedIndex(index)]; }

    void setStart(const T& value) { m_items[kStart] = value; }
    void setEnd(const T& value) { m_items[kEnd] = value; }
    void setItem(std::size_t index, const T& value) { m_items[checkedIndex(index)] = value; }
    void clearStart() { m_items[kStart].clear(); }
    void clearEnd() { m_items[kEnd].clear(); }
    void clearItem(std::size_t index) { m_items[checkedIndex(index)].clear(); }

    // Both ends empty.
    virtual bool isEmpty() const { return getStart().isEmpty() && getEnd().isEmpty(); }
    virtual bool isAll() const { return false; }
    virtual void clear() {
        clearStart();
        clearEnd();
    }

    bool contains(const T& value) const {
        if (isEmpty()) {
            return false;
        }
        return (getStart().isEmpty() || getStart() <= value) && (getEnd().isEmpty() || value <= getEnd());
    }

    bool contains(const RangeType& other) const {
        if (isEmpty()) {
            return false;
        }
        if (!getStart().isEmpty() && (other.getStart().isEmpty() || other.getStart() < getStart())) {
            return false;
        }
        if (!getEnd().isEmpty() && (other.getEnd().isEmpty() || getEnd() < other.getEnd())) {
            return false;
        }
        return true;
    }

    bool intersects(const RangeType& other) const {
        if (isEmpty() || other.isEmpty()) {
            return isAll() || other.isAll() || (isEmpty() && other.isEmpty());
        }
        if (!getStart().isEmpty() && !other.getEnd().isEmpty() && other.getEnd() < getStart()) {
            return false;
        }
        if (!other.getStart().isEmpty() && !getEnd().isEmpty() && getEnd() < other.getStart()) {
            return false;
        }
        return true;
    }

    bool operator==(const RangeType& other) const {
        return getStart() == other.getStart() && getEnd() == other.getEnd();
    }
    // By start, then by end.
    bool operator<(const RangeType& other) const {
        if (getStart() == other.getStart()) {
            return getEnd() < other.getEnd();
        }
        return getStart() < other.getStart();
    }

private:
    static std::size_t checkedIndex(std::size_t index) {
        if (index > kEnd) {
            VAssertDoAssertion(u"RangeType::getItem", __LINE__, "index < 2");
            return kEnd;
        }
        return index;
    }

    std::array<T, 2> m_items{};
};
