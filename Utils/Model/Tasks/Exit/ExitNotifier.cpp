#include "Utils/Model/Tasks/Exit/ExitNotifier.h"

#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/CoreUtils/VLogger.h"
#include "Utils/Model/Lists/ListenerIterator.h"
#include "Utils/Model/Lists/ReadableTypeName.h"

#include <algorithm>
#include <memory>
#include <typeinfo>

void ExitNotifier::addExitVetoer(ExitVetoer& vetoer) {
    if (std::find(m_vetoers.begin(), m_vetoers.end(), &vetoer) != m_vetoers.end()) {
        VAssertDoAssertion(u"ExitNotifier::addExitVetoer", __LINE__, "it == m_vetoers.end()");
        static const std::shared_ptr<VLogger> logger = VLogger::getLogger(u"AppModelServices");
        if (logger->isErrorEnabled()) {
            logger->logVARGS(VLogger::Error, u"ExitNotifier::addExitVetoer", __LINE__,
                             u"Exit vetoer registered twice: %s", readableTypeName(typeid(vetoer)));
        }
        return;
    }
    m_vetoers.insert(m_vetoers.begin(), &vetoer);
}

void ExitNotifier::removeExitVetoer(ExitVetoer& vetoer) {
    const auto it = std::find(m_vetoers.begin(), m_vetoers.end(), &vetoer);
    if (it != m_vetoers.end()) {
        m_vetoers.erase(it);
    }
}

bool ExitNotifier::isAppAbleToExit(bool force) const {
    // Each pass walks the list as it stood when the pass began, passing over vetoers
    // that left meanwhile.
    for (ListenerIterator<ExitVetoer> it(m_vetoers); it.hasMore();) {
        ExitVetoer* const pVetoer = it.getNext();
        if (pVetoer != nullptr && !pVetoer->appIsAboutToClose(*this, force) && !force) {
            return false;
        }
    }
    for (ListenerIterator<ExitVetoer> it(m_vetoers); it.hasMore();) {
        ExitVetoer* const pVetoer = it.getNext();
        if (pVetoer != nullptr && !pVetoer->appIsClosing(*this) && !force) {
            return false;
        }
    }
    return true;
}
