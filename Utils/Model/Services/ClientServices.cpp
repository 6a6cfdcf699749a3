#include "Utils/Model/Services/ClientServices.h"

#include "Utils/Model/CoreUtils/Text/StringTable.h"

bool ClientServices::forcedPasswordChange(const InternationalString& /*user*/, InternationalString& /*newPassword*/) {
    return false;
}

bool ClientServices::retrieveRecoveryCode(const InternationalString& /*quoteCode*/, InternationalString& /*code*/) {
    return false;
}

void ClientServices::reportIssue(std::uint32_t textNumber, int kind, bool modal) {
    const InternationalString text = loadStringFromResourceId(static_cast<std::int32_t>(textNumber));
    reportIssue(text.c_str(), kind, modal);
}

int ClientServices::askQuestion(std::uint32_t textNumber, int type, int defaultAnswer) {
    const InternationalString text = loadStringFromResourceId(static_cast<std::int32_t>(textNumber));
    return askQuestion(text.c_str(), type, defaultAnswer);
}

void NullClientServices::reportIssue(const char16_t* /*text*/, int /*kind*/, bool /*modal*/) {}

int NullClientServices::askQuestion(const char16_t* /*text*/, int /*type*/, int /*defaultAnswer*/) { return Cancel; }

void NullClientServices::cancelMessage(const char16_t* /*text*/) {}

bool NullClientServices::requestInformation(AbstractParam& /*param*/, std::uint32_t /*captionId*/,
                                            std::uint32_t /*promptId*/) {
    return false;
}

bool NullClientServices::logon(InternationalString& /*user*/, InternationalString& /*password*/) { return false; }

bool NullClientServices::logonToConnection(VConnection& /*connection*/, int /*level*/, int& /*accessLevel*/,
                                           InternationalString& /*user*/, InternationalString& /*password*/,
                                           CWnd* /*parent*/) {
    return false;
}

bool NullClientServices::changePasswordForConnection(VConnection& /*connection*/, int& /*level*/,
                                                     InternationalString& /*password*/) {
    return false;
}

InternationalString NullClientServices::getConnectionNameFromUser(const FireSystemElement* /*element*/) { return {}; }

void NullClientServices::reportNotificationEvent(std::uint32_t /*id*/, std::uint32_t /*type*/, const char16_t* /*text*/) {}

void NullClientServices::removeNotificationEvent(std::uint32_t /*id*/) {}

bool NullClientServices::editDevice(FireSystemElement& /*element*/, VConnection& /*connection*/, bool /*readOnly*/) {
    return false;
}

bool NullClientServices::mergeDeviceConfiguration(DiffModel& /*differences*/, bool /*toDevice*/, bool /*readOnly*/) {
    return false;
}
