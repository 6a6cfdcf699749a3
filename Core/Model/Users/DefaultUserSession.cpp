#include "Core/Model/Users/DefaultUserSession.h"

#include "Core/Model/Users/SessionManager.h"

UserSession& DefaultUserSession::getReference() { return SessionManager::getReference().getDefaultSession(); }
