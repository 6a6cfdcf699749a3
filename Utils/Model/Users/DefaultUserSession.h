#pragma once

class UserSession;

// The way every part of the program reaches the current session.
class DefaultUserSession {
public:
    static UserSession& getReference();

    DefaultUserSession() = delete;
};
