#include "Utils/Model/VParam/Enum/StringMapperIterator.h"


#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/VParam/Enum/StringMapper.h"

StringMapperIterator::StringMapperIterator(const StringMapper& mapper, std::int32_t value)
    : m_sm(mapper), m_value(value), m_min(mapper.getMin()), m_max(mapper.getMax()) {}

StringMapperIterator::StringMapperIterator(const StringMapperIterator& model, std::int64_t position)
    : StringMapperIterator(model) {
    m_value = position;
}

std::int64_t StringMapperIterator::next(std::int64_t value) const { return m_sm.nextNonEmpty(value, m_max + 1); }

std::int64_t StringMapperIterator::previous(std::int64_t value) const {
    const std::int64_t stop = begin().m_value - 1;
    return m_sm.previousNonEmpty(value, stop);
}

StringMapperIterator StringMapperIterator::inc() {
    m_value = next(m_value);
    return *this;
}

StringMapperIterator StringMapperIterator::dec() {
    m_value = previous(m_value);
    return *this;
}

StringMapperIterator StringMapperIterator::operator++(int) {
    StringMapperIterator old(*this);
    inc();
    return old;
}

StringMapperIterator& StringMapperIterator::operator++() {
    inc();
    return *this;
}

StringMapperIterator StringMapperIterator::operator--(int) {
    StringMapperIterator old(*this);
    dec();
    return old;
}

StringMapperIterator& StringMapperIterator::operator--() {
    dec();
    return *this;
}

StringMapperIterator::operator std::int32_t() const { return static_cast<std::int32_t>(m_value); }

InternationalString StringMapperIterator::operator*() const {
    return m_sm.getString(static_cast<std::int32_t>(m_value));
}

const InternationalString* StringMapperIterator::operator->() const {
    static InternationalString shared;  // created once, thread-safely; its content is not guarded
    shared = **this;
    return &shared;
}

StringMapperIterator StringMapperIterator::begin() const { return StringMapperIterator(*this, next(m_min - 1)); }

StringMapperIterator StringMapperIterator::rbegin() const {
    return StringMapperIterator(*this, m_sm.previousNonEmpty(m_max + 1, m_min - 1));
}

StringMapperIterator StringMapperIterator::end() const { return StringMapperIterator(*this, m_max + 1); }

StringMapperIterator StringMapperIterator::rend() const { return StringMapperIterator(*this, m_min - 1); }

StringMapperIterator StringMapperIterator::last() const { return rbegin(); }

StringMapperIterator& StringMapperIterator::operator=(std::int32_t value) {
    m_value = value;
    return *this;
}

StringMapperIterator& StringMapperIterator::operator=(const StringMapperIterator& rhs) {
    if (this != &rhs) {
        m_value = rhs.m_value;
        m_min = rhs.m_min;
        m_max = rhs.m_max;
    }
    return *this;
}

bool StringMapperIterator::operator<(const StringMapperIterator& rhs) const {
    if (&m_sm != &rhs.m_sm) {
        VAssertDoAssertion(u"StringMapperIterator::operator <", __LINE__, "&m_sm == &rhs.m_sm");
    }
    return m_value < rhs.m_value;
}

bool StringMapperIterator::operator==(const StringMapperIterator& rhs) const {
    if (&m_sm != &rhs.m_sm) {
        VAssertDoAssertion(u"StringMapperIterator::operator ==", __LINE__, "&m_sm == &rhs.m_sm");
    }
    return m_value == rhs.m_value;
}
