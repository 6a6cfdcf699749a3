#include "Core/Model/Devices/ParamObjs/VEvent.h"

#include "Core/Model/Devices/DeviceInfo/VEventInfo.h"
#include "Core/Model/Devices/ParamObjs/EventParamIds.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/CoreUtils/BaseException.h"
#include "Utils/Model/VParam/BoolParam.h"
#include "Utils/Model/VParam/IntegerParam.h"
#include "Utils/Model/VParam/Kinds/BaseAddressParam.h"
#include "Utils/Model/VParam/Kinds/StringParam.h"
#include "Utils/Model/VParam/Time/DateOnlyParam.h"
#include "Utils/Model/VParam/Time/TimeOfDayParam.h"
#include "Utils/Model/VParam/Time/TimeParam.h"

namespace {

template <class Kind>
Kind* editable(VEvent& event, std::uint16_t id) {
    return event.getEditableParamAs<Kind>(id);
}

template <class Kind>
const Kind* readable(const VEvent& event, std::uint16_t id) {
    return event.getParamAs<Kind>(id);
}

// Stores an integer value, reporting a value the parameter refuses: the event keeps
// what it had rather than failing its whole build.
void storeInteger(IntegerParam& param, std::int32_t value, const char16_t* function, int line) {
    try {
        param.setValue(value, true);
    } catch (const BaseException&) {
        VAssertDoAssertion(function, line, "false");
    }
}

}  // namespace

VEvent::VEvent(const ObjectClassInfo& eventClass, std::uint32_t sequenceNumber)
    : ParamObject(eventClass), m_sequenceNumber(sequenceNumber), m_dbSequenceNumber(sequenceNumber) {
    // The parameter follows in setup; a class without one is no error here.
    if (auto* param = editable<IntegerParam>(*this, TQKR::EventSequenceNumber)) {
        storeInteger(*param, static_cast<std::int32_t>(sequenceNumber), u"VEvent::VEvent", __LINE__);
    }
}

VEvent::VEvent(const VEvent& other)
    : ParamObject(other),
      m_packetId(other.m_packetId),
      m_sequenceNumber(other.m_sequenceNumber),
      m_dbSequenceNumber(other.m_dbSequenceNumber),
      m_address(other.m_address),
      m_timeStamp(other.m_timeStamp) {}

VEvent::~VEvent() = default;

std::unique_ptr<ParamObject> VEvent::cloneObj() const { return std::make_unique<VEvent>(*this); }

void VEvent::setup(ParamObjectFactory* factory) {
    ParamObject::setup(factory);
    if (auto* param = editable<IntegerParam>(*this, TQKR::EventSequenceNumber)) {
        storeInteger(*param, static_cast<std::int32_t>(m_sequenceNumber), u"VEvent::setup", __LINE__);
    }
}

const VEventInfo* VEvent::getEventInfo() const { return dynamic_cast<const VEventInfo*>(&getObjClassInfo()); }

const TimeType& VEvent::getTimeStamp() const {
    // The parameter is read each time: packers fill it directly, and a copy kept aside
    // would miss that.
    if (const auto* param = readable<TimeParam>(*this, TQKR::EventDateTime)) {
        return param->getTime();
    }
    return m_timeStamp;
}

void VEvent::setTimeStamp(const TimeType& timeStamp) {
    if (auto* time = editable<TimeParam>(*this, TQKR::EventDateTime)) {
        time->setTime(timeStamp);
    } else {
        VAssertDoAssertion(u"VEvent::setTimeStamp", __LINE__, "pTimeParam != NULL");
    }
    if (auto* timeOfDay = editable<TimeOfDayParam>(*this, TQKR::EventTimeOfDay)) {
        timeOfDay->setTime(timeStamp);
    } else {
        VAssertDoAssertion(u"VEvent::setTimeStamp", __LINE__, "pTimeOnly != NULL");
    }
    setDate(DateOnlyType(timeStamp));
    m_timeStamp = timeStamp;
}

void VEvent::setDate(const DateOnlyType& date) {
    auto* param = editable<DateOnlyParam>(*this, TQKR::EventDate);
    if (param == nullptr) {
        VAssertDoAssertion(u"VEvent::setDate", __LINE__, "pDateParam != NULL");
        return;
    }
    try {
        param->setDate(date, true);
    } catch (const BaseException&) {
        // A date the parameter cannot show is no date at all for the event.
        param->clear();
    }
}

DateOnlyType VEvent::getDate() const {
    const auto* param = readable<DateOnlyParam>(*this, TQKR::EventDate);
    if (param == nullptr) {
        VAssertDoAssertion(u"VEvent::getDate", __LINE__, "pDateParam != NULL");
        return {};
    }
    return param->isEmpty() ? DateOnlyType() : param->getDate();
}

void VEvent::setSequenceNumber(std::uint32_t number) {
    if (auto* param = editable<IntegerParam>(*this, TQKR::EventSequenceNumber)) {
        storeInteger(*param, static_cast<std::int32_t>(number), u"VEvent::setSequenceNumber", __LINE__);
    } else {
        VAssertDoAssertion(u"VEvent::setSequenceNumber", __LINE__, "pParam != NULL");
    }
    m_sequenceNumber = number;
    m_dbSequenceNumber = number;
}

EventCategory::EventCategory VEvent::readCategory(std::uint16_t id, const char16_t* function) const {
    const auto* param = readable<IntegerParam>(*this, id);
    if (param == nullptr) {
        VAssertDoAssertion(function, __LINE__, "pCategory != NULL");
        return EventCategory::None;
    }
    return param->isEmpty() ? EventCategory::None : static_cast<EventCategory::EventCategory>(param->getValue());
}

EventCategory::EventCategory VEvent::getCategory() const {
    return readCategory(TQKR::Event_Category, u"VEvent::getCategory");
}

EventCategory::EventCategory VEvent::getDetailedCategory() const {
    return readCategory(TQKR::EventType, u"VEvent::getDetailedCategory");
}

void VEvent::setCategory(EventCategory::EventCategory category) {
    if (auto* param = editable<IntegerParam>(*this, TQKR::Event_Category)) {
        storeInteger(*param, category, u"VEvent::setCategory", __LINE__);
    } else {
        VAssertDoAssertion(u"VEvent::setCategory", __LINE__, "pParam != NULL");
    }
    setDetailedCategory(category);
}

void VEvent::setDetailedCategory(EventCategory::EventCategory category) {
    auto* param = editable<IntegerParam>(*this, TQKR::EventType);
    if (param == nullptr) {
        VAssertDoAssertion(u"VEvent::setDetailedCategory", __LINE__, "pParam != NULL");
        return;
    }
    if (category == EventCategory::None && getCategory() != EventCategory::None) {
        VAssertDoAssertion(u"VEvent::setDetailedCategory", __LINE__,
                           "category != EventCategory::None || getCategory() == EventCategory::None");
    }
    // A trouble event's detail is the fault it stands for.
    const EventCategory::EventCategory stored =
        category == EventCategory::Trouble ? EventCategory::MinorFault : category;
    storeInteger(*param, stored, u"VEvent::setDetailedCategory", __LINE__);
}

void VEvent::setAddress(const AddressType& address) {
    auto* param = editable<BaseAddressParam>(*this, TQKR::EventAddress);
    if (param == nullptr) {
        return;
    }
    param->setAddress(address);
    m_address = address;
    if (address.getMinLevel() <= AddressType::DeviceAddressField) {
        if (auto* device = editable<IntegerParam>(*this, TQKR::EventDeviceAddress)) {
            storeInteger(*device, static_cast<std::uint16_t>(address.getDeviceAddress()), u"VEvent::setAddress",
                         __LINE__);
        }
    }
}

void VEvent::setSerialData(const std::vector<std::uint8_t>& bytes, std::uint16_t packetId) {
    m_serialData = bytes;
    m_packetId = packetId;
}

void VEvent::setMessage(const InternationalString& message) {
    auto* param = editable<StringParam>(*this, TQKR::EventMessage);
    if (param == nullptr) {
        VAssertDoAssertion(u"VEvent::setMessage", __LINE__, "pEventMessage != NULL");
        return;
    }
    *param = message;
}

int VEvent::getTroubleId() const {
    if (getCategory() != EventCategory::Trouble) {
        return -1;
    }
    const auto* param = readable<IntegerParam>(*this, TQKR::EventTroubleId);
    if (param == nullptr) {
        VAssertDoAssertion(u"VEvent::getTroubleId", __LINE__, "pTroubleId != NULL");
        return -1;
    }
    return param->isEmpty() ? -1 : param->getValue();
}

const StringMapper* VEvent::getTroubleMapper() const {
    const VEventInfo* info = getEventInfo();
    return info != nullptr ? &info->getTroubleMapper() : nullptr;
}

unsigned VEvent::getType() const {
    const auto* param = readable<IntegerParam>(*this, TQKR::EventDeviceType);
    return param == nullptr || param->isEmpty() ? 0U : static_cast<unsigned>(param->getValue());
}

void VEvent::setType(unsigned type) {
    if (auto* param = editable<IntegerParam>(*this, TQKR::EventDeviceType)) {
        storeInteger(*param, static_cast<std::int32_t>(type), u"VEvent::setType", __LINE__);
    }
}

bool VEvent::isFlagSet(std::uint16_t id, bool defaultValue) const {
    const auto* flag = readable<BoolParam>(*this, id);
    return flag == nullptr || flag->isEmpty() ? defaultValue : flag->getValue();
}

bool VEvent::isInactive() const { return isFlagSet(TQKR::EventInactive, false); }

bool VEvent::isAcked() const { return isFlagSet(TQKR::EventAcknowledged, true); }

bool VEvent::isCleared() const { return isFlagSet(TQKR::EventCleared, false); }

bool VEvent::canBeCleared() const { return getParam(TQKR::EventCleared) != nullptr; }
