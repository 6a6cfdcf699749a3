#include "Core/Model/Users/UserSession.h"

#include "Core/Model/Users/SessionManager.h"
#include "Core/Model/Users/UserSessionListener.h"
#include "Utils/Model/CoreUtils/VAssert.h"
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
    const std::vector<UserSessionListener*> snapshot = m_listeners;
    for (UserSessionListener* pListener : snapshot) {
        if (pListener == nullptr) {
            VAssertDoAssertion(u"UserSession::notifyListeners", __LINE__, "pListener != NULL");
            continue;
        }
        if (std::find(m_listeners.begin(), m_listeners.end(), pListener) != m_listeners.end()) {
            notify(*pListener);
        }
    }
}

void UserSession::addListener(UserSessionListener& listener) {
    if (std::find(m_listeners.begin(), m_listeners.end(), &listener) != m_listeners.end()) {
        VAssertDoAssertion(u"UserSession::addListener", __LINE__, "it == m_listeners.end()");
        return;
    }
    m_listeners.push_back(&listener);
}

void UserSession::removeListener(UserSessionListener& listener) {
    const auto it = std::find(m_listeners.begin(), m_listeners.end(), &listener);
    if (it == m_listeners.end()) {
        VAssertDoAssertion(u"UserSession::removeListener", __LINE__, "it != m_listeners.end()");
        return;
    }
    m_listeners.erase(it);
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
