#pragma once

#include <cstdint>

#include "Utils/Model/Base/InternationalString.h"

class AbstractParam;
class VConnection;
class CWnd;
class FireSystemElement;
class DiffModel;

// How model code talks to the user: issues, questions, logons, password changes and
// notification messages. Each user session holds one; the program's own shows dialogs.
class ClientServices {
public:
    // Issue kinds.
    enum IssueKind : int { Error = 0, Warning = 1, Information = 2 };
    // Question types.
    enum QuestionType : int { OkCancel = 0, YesNo = 1, YesNoCancel = 2, RetryCancel = 3 };
    // Answers.
    enum Answer : int { Cancel = 0, Ok = 1, Yes = 2, No = 3, Retry = 4 };

    virtual ~ClientServices() = default;

    // Shows an issue; modal: the user closes it before the call returns; otherwise the call
    // returns at once and the message is shown through the task manager.
    virtual void reportIssue(const char16_t* text, int kind, bool modal) = 0;
    // Asks and returns the answer; defaultAnswer names the default choice.
    virtual int askQuestion(const char16_t* text, int type, int defaultAnswer) = 0;
    // Closes a message that is still shown with this text.
    virtual void cancelMessage(const char16_t* text) = 0;
    // Prompts for the parameter's value; true when the user confirmed.
    virtual bool requestInformation(AbstractParam& param, std::uint32_t captionId, std::uint32_t promptId) = 0;
    // Asks for a program user's name and password; true when given.
    virtual bool logon(InternationalString& user, InternationalString& password) = 0;
    virtual bool logonToConnection(VConnection& connection, int level, int& accessLevel, InternationalString& user,
                                   InternationalString& password, CWnd* parent) = 0;
    virtual bool changePasswordForConnection(VConnection& connection, int& level, InternationalString& password) = 0;
    // Asks a user who must change the password for a new one; true when given (then in
    // newPassword). By default: unchanged and false.
    virtual bool forcedPasswordChange(const InternationalString& user, InternationalString& newPassword);
    // Shows the quote code and asks for the account file's recovery code; true when one was
    // entered (then in code). By default: unchanged and false.
    virtual bool retrieveRecoveryCode(const InternationalString& quoteCode, InternationalString& code);
    virtual InternationalString getConnectionNameFromUser(const FireSystemElement* element) = 0;
    // A non-blocking notification identified by id, and its removal.
    virtual void reportNotificationEvent(std::uint32_t id, std::uint32_t type, const char16_t* text) = 0;
    virtual void removeNotificationEvent(std::uint32_t id) = 0;
    virtual bool editDevice(FireSystemElement& element, VConnection& connection, bool readOnly) = 0;
    virtual bool mergeDeviceConfiguration(DiffModel& differences, bool toDevice, bool readOnly) = 0;

    // The same with the numbered user text.
    void reportIssue(std::uint32_t textNumber, int kind, bool modal);
    int askQuestion(std::uint32_t textNumber, int type, int defaultAnswer);

protected:
    ClientServices() = default;
    ClientServices(const ClientServices&) = default;
    ClientServices& operator=(const ClientServices&) = default;
};

// Client services that answer without a user: reports are dropped, questions answer
// Cancel (0), requests answer false, names are empty.
class NullClientServices : public ClientServices {
public:
    NullClientServices() = default;

    using ClientServices::askQuestion;
    using ClientServices::reportIssue;

    void reportIssue(const char16_t* text, int kind, bool modal) override;
    int askQuestion(const char16_t* text, int type, int defaultAnswer) override;
    void cancelMessage(const char16_t* text) override;
    bool requestInformation(AbstractParam& param, std::uint32_t captionId, std::uint32_t promptId) override;
    bool logon(InternationalString& user, InternationalString& password) override;
    bool logonToConnection(VConnection& connection, int level, int& accessLevel, InternationalString& user,
                           InternationalString& password, CWnd* parent) override;
    bool changePasswordForConnection(VConnection& connection, int& level, InternationalString& password) override;
    InternationalString getConnectionNameFromUser(const FireSystemElement* element) override;
    void reportNotificationEvent(std::uint32_t id, std::uint32_t type, const char16_t* text) override;
    void removeNotificationEvent(std::uint32_t id) override;
    bool editDevice(FireSystemElement& element, VConnection& connection, bool readOnly) override;
    bool mergeDeviceConfiguration(DiffModel& differences, bool toDevice, bool readOnly) override;
};
