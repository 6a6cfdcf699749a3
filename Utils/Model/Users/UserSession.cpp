#include "Utils/Model/Users/UserSession.h"

#include "Utils/Model/Users/SessionManager.h"
#include "Utils/Model/Users/UserSessionListener.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/Security/AccessLevelManager.h"
#include "Utils/Model/Security/AccessLevels.h"
#include "Utils/Model/VParam/Enum/StringMapper.h"

#include <algorithm>

UserSession::~UserSession() {
    if (!m_listeners.empty()) {
        VAssertDoAssertion(u"UserSession::~UserSession", __LINE__, "m_listeners.empty()");
    }
}

void UserSession::notifyListeners(const std::function<void(UserSessionListener&)>& notify) {
    m_listeners.notify(notify, u"UserSession::notifyListeners", __LINE__);
}

void UserSession::addListener(UserSessionListener& listener) {
    m_listeners.add(listener, u"UserSession::addListener", __LINE__);
}

void UserSession::removeListener(UserSessionListener& listener) {
    m_listeners.remove(listener, u"UserSession::removeListener", __LINE__);
}

void UserSession::close() {
    if (isDefaultSession()) {
        VAssertDoAssertion(u"UserSession::close", __LINE__, "!isDefaultSession()");
        return;
    }
    SessionManager::getReference().closeUserSession(*this);
}

bool UserSession::isDefaultSession() const { return &SessionManager::getReference().getDefaultSession() == this; }

InternationalString UserSession::getCurrentAccessLevelAsString() const {
    return AccessLevelManager::getReference().getAccessLevelMapper().getString(getCurrentAccessLevel());
}

int AnonymousUserSession::getCurrentAccessLevel() const { return AccessLevels::Administrator; }

int SystemSession::getCurrentAccessLevel() const { return AccessLevels::User; }
