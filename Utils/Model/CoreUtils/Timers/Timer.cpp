#include "Utils/Model/CoreUtils/Timers/Timer.h"

#include "Utils/Model/Base/VAssert.h"

TimerListener& Timer::getListener() const {
    if (m_pListener == nullptr) {
        VAssertDoAssertion(u"Timer::getListener", __LINE__, "m_pListener != NULL");
    }
    return *m_pListener;
}
