#pragma once

#include "Utils/Model/AppSettings/AppSettingsObjectClassInfo.h"

#include <cstdint>

// The settings branch "UserAccounts" of the program's own settings file: the options of
// the program's user accounts ("AutoLogoffEnabled" below it).
class UserAccountOptionsInfo : public AppSettingsObjectClassInfo {
public:
    static constexpr std::uint16_t branchId = 42018;

    UserAccountOptionsInfo();
    ~UserAccountOptionsInfo() override;
};
