#include "Core/Model/Devices/Serialization/SequenceNumberIterator.h"

#include "Core/Model/Devices/ParamObjs/VEvent.h"

SequenceNumberIterator::SequenceNumberIterator(std::uint32_t number)
    : m_sequenceNumber(number), m_empty(number == 0) {}

SequenceNumberIterator::~SequenceNumberIterator() = default;

std::unique_ptr<EventLogIterator> SequenceNumberIterator::clone() const {
    return std::make_unique<SequenceNumberIterator>(*this);
}

void SequenceNumberIterator::setToMax() {
    m_sequenceNumber = MaxNumber;
    m_empty = false;
    clearTimeStamp();
}

bool SequenceNumberIterator::isMax() const {
    return m_sequenceNumber == MaxNumber;
}

void SequenceNumberIterator::setToMin() {
    m_sequenceNumber = 0;
    m_empty = false;
    clearTimeStamp();
}

bool SequenceNumberIterator::isMin() const {
    return m_sequenceNumber == 0;
}

void SequenceNumberIterator::updateFromEvent(const VEvent& event) {
    EventLogIterator::updateFromEvent(event);
    setSequenceNumber(event.getDBSequenceNumber());
}

bool SequenceNumberIterator::primitiveIncrement() {
    if (m_empty) {
        return false;
    }
    ++m_sequenceNumber;
    clearTimeStamp();
    return true;
}

void SequenceNumberIterator::decrement() {
    // Below 0 the number would wrap round to the maximum and the position would jump
    // past the end of the log.
    if (m_empty || m_sequenceNumber == 0) {
        return;
    }
    --m_sequenceNumber;
    clearTimeStamp();
}

bool SequenceNumberIterator::operator==(const EventLogIterator& other) const {
    if (this == &other) {
        return true;
    }
    if (isEmpty() || other.isEmpty()) {
        return isEmpty() && other.isEmpty();
    }
    if (const auto* counted = dynamic_cast<const SequenceNumberIterator*>(&other)) {
        return m_sequenceNumber == counted->m_sequenceNumber;
    }
    return EventLogIterator::operator==(other);
}

bool SequenceNumberIterator::operator==(const VEvent& event) const {
    return !m_empty && m_sequenceNumber == event.getSequenceNumber();
}

bool SequenceNumberIterator::operator<(const EventLogIterator& other) const {
    if (this == &other) {
        return false;
    }
    if (isEmpty() || other.isEmpty()) {
        return !other.isEmpty();
    }
    if (const auto* counted = dynamic_cast<const SequenceNumberIterator*>(&other)) {
        return m_sequenceNumber < counted->m_sequenceNumber;
    }
    return EventLogIterator::operator<(other);
}

bool SequenceNumberIterator::operator<(const VEvent& event) const {
    return m_empty || m_sequenceNumber < event.getSequenceNumber();
}

void SequenceNumberIterator::setSequenceNumber(std::uint32_t number) {
    m_sequenceNumber = number;
    m_empty = false;
}
