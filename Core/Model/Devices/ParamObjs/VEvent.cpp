#include "Core/Model/Devices/ParamObjs/VEvent.h"

VEvent::VEvent(const ObjectClassInfo& eventClass) : ParamObject(eventClass) {}

VEvent::VEvent(const VEvent& other)
    : ParamObject(other),
      m_timeStamp(other.m_timeStamp),
      m_sequenceNumber(other.m_sequenceNumber),
      m_dbSequenceNumber(other.m_dbSequenceNumber) {}

VEvent::~VEvent() = default;

std::unique_ptr<ParamObject> VEvent::cloneObj() const {
    return std::make_unique<VEvent>(*this);
}

void VEvent::setSequenceNumber(std::uint32_t number) {
    m_sequenceNumber = number;
    m_dbSequenceNumber = number;
}
