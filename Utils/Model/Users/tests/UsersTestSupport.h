#pragma once

#include "Utils/Model/Users/SessionManager.h"
#include "Utils/Model/Users/UserManager.h"
#include "Utils/Model/CoreUtils/Timers/RelativeTimerService.h"
#include "Utils/Model/Services/StubAppSettingsManager.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/Security/AccessLevelManager.h"
#include "Utils/Model/Security/ComputerKey.h"
#include "Utils/Model/Services/ClientServices.h"
#include "Utils/Model/VParam/BoolParam.h"
#include "testsupport/TempDir.h"

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Client services that answer from scripts and record what they were told.
class ScriptedClientServices : public NullClientServices {
public:
    struct LogonAnswer {
        bool accept;
        InternationalString user;
        InternationalString password;
    };

    using ClientServices::askQuestion;
    using ClientServices::reportIssue;

    void reportIssue(const char16_t* text, int kind, bool) override { reports.emplace_back(InternationalString(text), kind); }
    int askQuestion(const char16_t* text, int, int) override {
        questions.emplace_back(text);
        return answer;
    }
    bool logon(InternationalString& user, InternationalString& password) override {
        ++logonCalls;
        if (logons.empty()) {
            return false;
        }
        LogonAnswer next = logons.front();
        logons.pop_front();
        user = next.user;
        password = next.password;
        return next.accept;
    }
    bool forcedPasswordChange(const InternationalString&, InternationalString& newPassword) override {
        ++passwordChanges;
        newPassword = newPasswordAnswer;
        return !newPasswordAnswer.empty();
    }
    bool retrieveRecoveryCode(const InternationalString& quoteCode, InternationalString& code) override {
        ++recoveryRequests;
        lastQuote = quoteCode;
        if (recoveryCodes.empty()) {
            return false;
        }
        code = recoveryCodes.front();
        recoveryCodes.pop_front();
        return true;
    }

    bool reported(const char16_t* text) const {
        for (const auto& r : reports) {
            if (r.first == InternationalString(text)) {
                return true;
            }
        }
        return false;
    }

    std::deque<LogonAnswer> logons;
    std::deque<InternationalString> recoveryCodes;
    InternationalString newPasswordAnswer;
    InternationalString lastQuote;
    std::vector<std::pair<InternationalString, int>> reports;
    std::vector<InternationalString> questions;
    int answer = ClientServices::No;
    int logonCalls = 0;
    int passwordChanges = 0;
    int recoveryRequests = 0;
};

inline std::shared_ptr<MapStringTable> makeUsersStringTable() {
    auto table = makeEnglishCoreStringTable();
    const std::pair<std::uint32_t, const char16_t*> texts[] = {
        {1116, u"Designer"}, {1131, u"Noone"}, {1126, u"System-created designer account."},
        {1132, u"Default account when no-one is logged in."}, {33534, u"Administrator"}, {33533, u"User"},
        {32071, u"No access"}, {33583, u"Basic"}, {537, u"None"}, {1137, u"Invalid login."},
        {1148, u"Insufficient access."}, {833, u"Logon disabled after %d failed attempts.\nTry again in %d minutes"},
        {1723, u"The user %s is already logged on at Administrator level or above. Do you want to force them off?"},
        {1123, u"The recovery code you entered is incorrect."}, {1125, u"The accounts file has been recovered."},
        {1127, u"Unable to save the user accounts file."}, {1133, u"Unable to initialise the user manager."},
        {1201, u"Only the default account exists.  You will be unable to log onto %1!s!."},
        {1200, u"Unable to create default user account.  %1!s! cannot continue."}, {1900, u"ORV"},
        {448, u"The password must have between %1!d! and %2!d! characters."}};
    for (const auto& [id, text] : texts) {
        table->setString(id, InternationalString(text));
    }
    return table;
}

// Inactivity timers that never run by themselves: each start is counted, and its count is
// the timer's id, which the test hands to timerExpired.
class CountingTimers : public RelativeTimerService {
public:
    explicit CountingTimers(int& started) : m_started(started) {}
    int start(TimerListener& /*listener*/, std::int64_t /*milliseconds*/) override { return ++m_started; }
    void stop(int /*timerId*/) override {}

private:
    int& m_started;
};

// A settings save timer that never runs by itself: settings are written when a test asks.
class IdleTimerService : public RelativeTimerService {
public:
    int start(TimerListener& /*listener*/, std::int64_t /*milliseconds*/) override { return ++m_lastId; }
    void stop(int /*timerId*/) override {}

private:
    int m_lastId = 0;
};

// A fresh settings tree, folder, computer key and client services per test; the user and
// session managers are destroyed at the end.
class UsersFixture {
public:
    UsersFixture() : m_strings(makeUsersStringTable()) {
        resetSettings();
        UserManager::setSettingsDir(InternationalString::fromUtf8(dir.path().string()));
        ComputerKey::setInputSource([] {
            ComputerKeyInputs inputs;
            inputs.adapterAddress = {2, 0, 0, 0, 0, 1};
            inputs.computerName = "testhost";
            inputs.volumeSerial = 0x12345678;
            return inputs;
        });
        ComputerKey::reset();
        SessionManager::setTimerService(std::make_shared<CountingTimers>(timersStarted));
        AccessLevelManager::getReference().resetToStandardLevels();
    }
    ~UsersFixture() {
        SessionManager::shutDown();
        UserManager::shutDown();
        SessionManager::setTimerService(nullptr);
        ComputerKey::setInputSource(nullptr);
        ComputerKey::reset();
        AppModelServices::setAppSettingsManager(std::make_shared<StubAppSettingsManager>());
    }

    // A new settings tree (the settings file lost, or a new process keeping the old one).
    void resetSettings() {
        settings = std::make_shared<StubAppSettingsManager>();
        settings->addSettingsClass(VParamKey(UserManager::settingsGroupId));
        settings->addSettingsClass(VParamKey(SessionManager::optionsId));
        AppModelServices::setAppSettingsManager(settings);
    }

    // Simulates a restart: managers gone, settings kept.
    void restart() {
        SessionManager::shutDown();
        UserManager::shutDown();
    }

    UserManager& startUsers() {
        SessionManager::getReference().createDefaultSession(client);  // anonymous, as early in start-up
        UserManager& users = UserManager::getReference();
        users.setRecoveryClientServices([this]() -> ClientServices& { return client; });
        users.setRecoverySleeper([this](std::int64_t ms) { waits.push_back(ms); });
        users.setIsHashCheckingEnabled(true);
        users.loadAccounts();
        return users;
    }

    UserSession& startSecureSession() {
        SessionManager& sessions = SessionManager::getReference();
        sessions.initialize(true, 1);
        return *sessions.createDefaultSession(client);
    }

    std::string path(const char* name) const { return (dir.path() / name).string(); }

    orv::test::TempDir dir;
    std::shared_ptr<StubAppSettingsManager> settings;
    ScriptedClientServices client;
    std::vector<std::int64_t> waits;
    int timersStarted = 0;

private:
    ScopedStringTable m_strings;
};
