#pragma once

#include <cstdint>

#include "Utils/Model/Base/InternationalString.h"

class StringMapper;

// Walks the values of one mapper that have a text:
//   StringMapperIterator it(mapper, 0);
//   for (auto i = it.begin(), e = it.end(); i != e; ++i) { use(*i); }
// The mapper's minimum and maximum are read once, at construction. Positions are kept
// in 64 bits so that one past a maximum of 2147483647 is still a distinct end.
class StringMapperIterator {
public:
    StringMapperIterator(const StringMapper& mapper, std::int32_t value);
    StringMapperIterator(const StringMapperIterator&) = default;
    virtual ~StringMapperIterator() = default;

    virtual StringMapperIterator inc();
    virtual StringMapperIterator dec();
    virtual StringMapperIterator operator++(int);
    virtual StringMapperIterator& operator++();
    virtual StringMapperIterator operator--(int);
    virtual StringMapperIterator& operator--();
    virtual operator std::int32_t() const;  // NOLINT(google-explicit-constructor)
    virtual InternationalString operator*() const;
    // The text lives in one object shared by the whole process and is overwritten by the
    // next call anywhere: use it at once, on one thread.
    virtual const InternationalString* operator->() const;
    virtual StringMapperIterator begin() const;
    virtual StringMapperIterator rbegin() const;
    virtual StringMapperIterator end() const;
    virtual StringMapperIterator rend() const;
    virtual StringMapperIterator last() const;
    virtual StringMapperIterator& operator=(std::int32_t value);
    // Copies the position and range; the mapper walked stays this iterator's own.
    virtual StringMapperIterator& operator=(const StringMapperIterator& rhs);
    virtual bool operator<(const StringMapperIterator& rhs) const;
    virtual bool operator==(const StringMapperIterator& rhs) const;
    bool operator!=(const StringMapperIterator& rhs) const { return !(*this == rhs); }

    std::int64_t getPosition() const { return m_value; }

protected:
    virtual std::int64_t next(std::int64_t value) const;
    virtual std::int64_t previous(std::int64_t value) const;

private:
    StringMapperIterator(const StringMapperIterator& model, std::int64_t position);

    const StringMapper& m_sm;
    std::int64_t m_value;
    std::int64_t m_min;
    std::int64_t m_max;
};
