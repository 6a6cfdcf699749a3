#pragma once

// Hears every change of the program's user accounts.
class UserManagerListener {
public:
    virtual ~UserManagerListener() = default;

    virtual void newUserCreated(const char16_t* userId) = 0;
    virtual void userDeleted(const char16_t* userId) = 0;
    virtual void userDetailsChanged(const char16_t* userId) = 0;
    virtual void userPasswordChanged(const char16_t* userId) = 0;
    virtual void userAccountsRecovered() = 0;

protected:
    UserManagerListener() = default;
    UserManagerListener(const UserManagerListener&) {}
    UserManagerListener& operator=(const UserManagerListener&) { return *this; }
};
