#include "Utils/Model/Users/DefaultUserSession.h"

#include "Utils/Model/Users/SessionManager.h"

UserSession& DefaultUserSession::getReference() { return SessionManager::getReference().getDefaultSession(); }
