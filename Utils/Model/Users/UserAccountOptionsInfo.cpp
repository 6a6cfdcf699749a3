#include "Utils/Model/Users/UserAccountOptionsInfo.h"

UserAccountOptionsInfo::UserAccountOptionsInfo() : AppSettingsObjectClassInfo(u"UserAccounts", branchId) {}

UserAccountOptionsInfo::~UserAccountOptionsInfo() = default;
