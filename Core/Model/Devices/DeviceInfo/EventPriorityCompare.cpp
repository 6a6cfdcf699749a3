#include "Core/Model/Devices/DeviceInfo/EventPriorityCompare.h"

#include "Core/Model/Devices/DeviceInfo/EventCategoryList.h"
#include "Core/Model/Devices/ParamObjs/EventParamIds.h"
#include "Core/Model/Devices/ParamObjs/VEvent.h"
#include "Utils/Model/Base/VAssert.h"

namespace {

constexpr int kFirst = -1;
constexpr int kSecond = 1;

// The first of the two when exactly one has the flag clear; 0 when they agree.
int preferUnset(bool flag1, bool flag2) {
    if (flag1 == flag2) {
        return 0;
    }
    return flag1 ? kSecond : kFirst;
}

}  // namespace

int EventPriorityCompare::compare(const VEvent* e1, const VEvent* e2) const {
    if (e1 == nullptr || e2 == nullptr) {
        if (e1 == nullptr) {
            VAssertDoAssertion(u"EventPriorityCompare::compare", __LINE__, "pEvt1 != NULL");
        }
        if (e2 == nullptr) {
            VAssertDoAssertion(u"EventPriorityCompare::compare", __LINE__, "pEvt2 != NULL");
        }
        return e1 == nullptr ? kSecond : kFirst;
    }
    if (const int order = preferUnset(e1->isCleared(), e2->isCleared()); order != 0) {
        return order;
    }
    if (const int order = preferUnset(e1->isInactive(), e2->isInactive()); order != 0) {
        return order;
    }
    if (const int order = preferUnset(e1->isAcked(), e2->isAcked()); order != 0) {
        return order;
    }
    const EventCategoryList& categories = EventCategoryList::getReference();
    const EventCategory::EventCategory detailed1 = e1->getDetailedCategory();
    const EventCategory::EventCategory detailed2 = e2->getDetailedCategory();
    if (categories.isLessThan(detailed2, detailed1)) {
        return kFirst;
    }
    if (categories.isLessThan(detailed1, detailed2)) {
        return kSecond;
    }
    const bool hasTime1 = e1->getParam(TQKR::EventDateTime) != nullptr;
    const bool hasTime2 = e2->getParam(TQKR::EventDateTime) != nullptr;
    if (!hasTime1 || !hasTime2) {
        if (!hasTime1) {
            VAssertDoAssertion(u"EventPriorityCompare::compare", __LINE__, "pTimeStamp1 != NULL");
        }
        if (!hasTime2) {
            VAssertDoAssertion(u"EventPriorityCompare::compare", __LINE__, "pTimeStamp2 != NULL");
        }
        return hasTime1 ? kFirst : kSecond;
    }
    const TimeType& time1 = e1->getTimeStamp();
    const TimeType& time2 = e2->getTimeStamp();
    if (time1 == time2) {
        // Equal sequence numbers put e1 second, so that the order never says "tie".
        return e1->getSequenceNumber() < e2->getSequenceNumber() ? kFirst : kSecond;
    }
    return time1 > time2 ? kFirst : kSecond;
}

int EventSortPredicate::compare(const void* lhs, const void* rhs) const {
    return m_compare.compare(static_cast<const VEvent*>(lhs), static_cast<const VEvent*>(rhs));
}
