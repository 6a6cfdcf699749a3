#include "Utils/Model/Users/SecureUserSession.h"
#include "Utils/Model/Users/UserSessionListener.h"
#include "Utils/Model/Users/tests/UsersTestSupport.h"

#include "Utils/Model/CoreUtils/CaptureAppender.h"
#include "Utils/Model/CoreUtils/VLogManager.h"
#include "Utils/Model/CoreUtils/VLogger.h"
#include "Utils/Model/CoreUtils/AssertionLogger.h"
#include "Utils/Model/Security/PasswordDigest.h"
#include "Utils/Model/VParam/Kinds/RawBufferParam.h"
#include "Utils/Model/Base/WallClock.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr std::int64_t kNow = 1'800'000'000;

struct SessionEvent {
    std::u16string what;
    int value;
    bool operator==(const SessionEvent&) const = default;
};

class RecordingSessionListener : public UserSessionListener, public SessionManagerListener {
public:
    void accessLevelChanged(UserSession&, const char16_t* previous, int level, AccessLevelChange::Reason reason) override {
        events.push_back({u"changed " + std::u16string(previous), level * 10 + reason});
    }
    void inactivityWarning(UserSession&, InactivityWarning::Type type, int minutes) override {
        events.push_back({u"warning", type * 10 + minutes});
    }
    void userSessionClosed(UserSession&) override { events.push_back({u"closed", 0}); }
    void onFailedAttempts(UserSession&, int attempts) override { events.push_back({u"failed", attempts}); }
    void sessionOpened(UserSession&) override { events.push_back({u"opened", 0}); }
    void sessionClosed(UserSession&) override { events.push_back({u"manager closed", 0}); }
    void maxSessionAccessLevelChanged(int level) override { events.push_back({u"max", level}); }
    std::vector<SessionEvent> events;
};

class SessionTest : public ::testing::Test, public UsersFixture {
protected:
    void SetUp() override {
        UserManager& users = startUsers();
        // The built-in accounts have changed their passwords already.
        for (const char16_t* name : {u"Administrator", u"User", u"Designer"}) {
            InternationalString password(std::u16string(name) + u"-Pass1");
            users.updateUserAccountPassword(*users.getUser(name), password);
        }
        session = &startSecureSession();
    }
    void answerLogon(const char16_t* user, const char16_t* password, bool accept = true) {
        client.logons.push_back({accept, InternationalString(user), InternationalString(password)});
    }

    ScopedWallClock clock{kNow};
    UserSession* session = nullptr;
};

TEST_F(SessionTest, SecureDefaultSessionBelongsToNoone) {
    EXPECT_EQ(session->getUserId(), InternationalString(u"Noone"));
    EXPECT_EQ(session->getCurrentAccessLevel(), 2);
    EXPECT_EQ(session->getCurrentAccessLevelAsString(), InternationalString(u"Basic"));
    EXPECT_FALSE(session->isAtMaximumAccessLevel());
    EXPECT_EQ(session->getLogoffInactivityTimeout(), 15);
    EXPECT_EQ(session->getSessionInactivityTimeout(), 30);
    EXPECT_EQ(SessionManager::getReference().getMaxSessionAccessLevel(), 2);
}

TEST_F(SessionTest, LogonAsksOnlyWhenNeededAndCutsTheRequiredLevel) {
    answerLogon(u"administrator", u"Administrator-Pass1");
    EXPECT_TRUE(session->logon(10));
    EXPECT_EQ(session->getUserId(), InternationalString(u"Administrator"));
    EXPECT_EQ(client.logonCalls, 1);
    EXPECT_TRUE(session->logon(5));   // already high enough: no question
    EXPECT_TRUE(session->logon(18));  // 15..20 mean administrator
    EXPECT_EQ(client.logonCalls, 1);
    answerLogon(u"Administrator", u"Administrator-Pass1");
    EXPECT_TRUE(session->logon(-1));  // always asks
    EXPECT_EQ(client.logonCalls, 2);
    EXPECT_TRUE(session->isAtMaximumAccessLevel());  // the standard list ends at 10
    std::vector<int> names{32071, 33583, 33533, 33534, 1116};
    AccessLevelManager::getReference().setAccessLevels({0, 2, 5, 10, 50}, names);
    EXPECT_FALSE(session->isAtMaximumAccessLevel());
}

TEST_F(SessionTest, ForcedPasswordChangeIsAskedAndChecked) {
    UserManager& users = UserManager::getReference();
    users.getUser(u"User")->changePasswordAtNextLogon(true);
    answerLogon(u"User", u"User-Pass1");
    client.newPasswordAnswer = u"short";
    EXPECT_FALSE(session->logon(5));
    EXPECT_TRUE(client.reported(u"The password must have between 10 and 128 characters."));
    answerLogon(u"User", u"User-Pass1");
    client.newPasswordAnswer = u"Brand-New-Pass2";
    EXPECT_TRUE(session->logon(5));
    EXPECT_FALSE(users.getUser(u"User")->mustPasswordBeChanged());
    EXPECT_TRUE(users.getUser(u"User")->isCorrectPassword(u"Brand-New-Pass2"));
}

TEST_F(SessionTest, TooLowLevelIsReportedWithoutCountingAndWrongPasswordIsCheckedFirst) {
    for (int i = 0; i < 7; ++i) {
        answerLogon(u"User", u"User-Pass1");
    }
    EXPECT_FALSE(session->logon(10));
    EXPECT_EQ(client.reports.size(), 7u);
    EXPECT_EQ(client.reports.front().first, InternationalString(u"Insufficient access."));
    EXPECT_EQ(UserManager::getReference().getNextLogonTime(), 0);  // never locked out
    // A wrong password for a low account says only "Invalid login.", like an unknown name.
    client.reports.clear();
    answerLogon(u"User", u"wrong");
    answerLogon(u"Nobody", u"wrong");
    EXPECT_FALSE(session->logon(10));
    ASSERT_EQ(client.reports.size(), 2u);
    EXPECT_EQ(client.reports[0].first, InternationalString(u"Invalid login."));
    EXPECT_EQ(client.reports[1].first, client.reports[0].first);
}

TEST_F(SessionTest, FiveFailuresLockOutAcrossRestarts) {
    RecordingSessionListener listener;
    session->addListener(listener);
    for (int i = 0; i < 4; ++i) {
        answerLogon(u"Nobody", u"wrong");
    }
    EXPECT_FALSE(session->logon(5));
    EXPECT_EQ(listener.events, (std::vector<SessionEvent>{{u"failed", 4}}));
    EXPECT_EQ(UserManager::getReference().getNextLogonTime(), 0);
    listener.events.clear();
    for (int i = 0; i < 5; ++i) {
        answerLogon(u"Nobody", u"wrong");
    }
    EXPECT_FALSE(session->logon(5));
    EXPECT_EQ(listener.events, (std::vector<SessionEvent>{{u"failed", 5}}));
    EXPECT_EQ(UserManager::getReference().getNextLogonTime(), kNow + 300);
    const InternationalString lockout(u"Logon disabled after 5 failed attempts.\nTry again in 5 minutes");
    EXPECT_TRUE(client.reported(lockout.c_str()));
    const int asked = client.logonCalls;
    EXPECT_FALSE(session->logon(5));
    EXPECT_EQ(client.logonCalls, asked);  // not asked while locked out
    session->removeListener(listener);

    restart();
    startUsers();
    UserSession& again = startSecureSession();
    client.reports.clear();
    ScopedWallClock later(kNow + 61);
    EXPECT_FALSE(again.logon(5));
    EXPECT_TRUE(client.reported(u"Logon disabled after 5 failed attempts.\nTry again in 4 minutes"));
    ScopedWallClock after(kNow + 300);
    answerLogon(u"User", u"User-Pass1");
    EXPECT_TRUE(again.logon(5));
}

TEST_F(SessionTest, ALockoutSetWhileTheClockRanAheadEndsAfterItsPeriod) {
    UserManager::getReference().setNextLogonTime(kNow + 10 * 365 * 24 * 3600);  // the clock was years ahead
    EXPECT_FALSE(session->logon(5));
    EXPECT_TRUE(client.reported(u"Logon disabled after 5 failed attempts.\nTry again in 5 minutes"));
    EXPECT_EQ(UserManager::getReference().getNextLogonTime(), kNow + 300);
    ScopedWallClock later(kNow + 300);
    answerLogon(u"User", u"User-Pass1");
    EXPECT_TRUE(session->logon(5));
}

TEST_F(SessionTest, FailuresOfOneAccountSurviveCancelledDialogues) {
    for (int round = 0; round < 2; ++round) {
        answerLogon(u"User", u"wrong");
        answerLogon(u"User", u"wrong");
        EXPECT_FALSE(session->logon(5));  // two failures, then cancel
    }
    EXPECT_EQ(UserManager::getReference().getUser(u"User")->getFailedLogons(), 4);
    restart();
    startUsers();
    UserSession& again = startSecureSession();
    answerLogon(u"User", u"wrong");
    EXPECT_FALSE(again.logon(5));  // the fifth failure of that account
    EXPECT_EQ(UserManager::getReference().getNextLogonTime(), kNow + 300);
    EXPECT_EQ(UserManager::getReference().getUser(u"User")->getFailedLogons(), 0);
}

TEST_F(SessionTest, GoodLogonReplacesAnOlderDigest) {
    UserAccount& user = *UserManager::getReference().getUser(u"User");
    const auto sha = PasswordDigest::legacySha256(u"Old-password1", u"User");
    user.setParameter(UserAccount::PasswordHash, InternationalString(u""));
    dynamic_cast<RawBufferParam*>(user.getEditableParam(std::uint16_t{UserAccount::Password}))->setBytes(sha);
    ASSERT_TRUE(user.hasLegacyPasswordDigest());
    answerLogon(u"User", u"Old-password1");
    EXPECT_TRUE(session->logon(5));
    EXPECT_FALSE(user.hasLegacyPasswordDigest());
    EXPECT_TRUE(user.isCorrectPassword(u"Old-password1"));
}

TEST_F(SessionTest, SameUserAgainChangesNothingAndLogoffLowersTheHighestLevel) {
    RecordingSessionListener listener;
    session->addListener(listener);
    SessionManager::getReference().addListener(listener);
    answerLogon(u"Administrator", u"Administrator-Pass1");
    EXPECT_TRUE(session->logon(10));
    answerLogon(u"Administrator", u"Administrator-Pass1");
    EXPECT_TRUE(session->logon(-1));
    session->logoff();
    SessionManager::getReference().removeListener(listener);
    session->removeListener(listener);
    EXPECT_EQ(listener.events, (std::vector<SessionEvent>{{u"changed Noone", 20 + AccessLevelChange::Logon},
                                                          {u"max", 10},
                                                          {u"changed Administrator", 100 + AccessLevelChange::Logoff},
                                                          {u"max", 2}}));
}

TEST_F(SessionTest, IdleUsersAreWarnedAndLoggedOffUnlessSwitchedOff) {
    answerLogon(u"User", u"User-Pass1");
    ASSERT_TRUE(session->logon(5));
    RecordingSessionListener listener;
    session->addListener(listener);
    SessionManager& sessions = SessionManager::getReference();
    for (int minute = 1; minute <= 15; ++minute) {
        sessions.timerExpired(timersStarted, nullptr);
    }
    session->removeListener(listener);
    EXPECT_EQ(listener.events, (std::vector<SessionEvent>{{u"warning", 1}, {u"changed User", 50 + 1}}));
    EXPECT_EQ(session->getUserId(), InternationalString(u"Noone"));

    answerLogon(u"User", u"User-Pass1");
    ASSERT_TRUE(session->logon(5));
    session->resetInactivity();
    dynamic_cast<BoolParam*>(
        settings->getEditableParam(VParamKey{SessionManager::optionsId, SessionManager::autoLogoffEnabledId}))
        ->setValue(false, true);
    EXPECT_EQ(session->getLogoffInactivityTimeout(), -1);
    for (int minute = 1; minute <= 40; ++minute) {
        sessions.timerExpired(timersStarted, nullptr);
    }
    EXPECT_EQ(session->getUserId(), InternationalString(u"User"));
}

TEST_F(SessionTest, AdditionalSessionsShareOneAdministratorAndCloseWhenIdle) {
    SessionManager& sessions = SessionManager::getReference();
    ScriptedClientServices otherClient;
    UserSession* first = sessions.createUserSession(client);
    UserSession* second = sessions.createUserSession(otherClient);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    answerLogon(u"Administrator", u"Administrator-Pass1");
    ASSERT_TRUE(first->logon(10));
    otherClient.logons.push_back({true, u"Designer", u"Designer-Pass1"});
    otherClient.answer = ClientServices::No;
    EXPECT_FALSE(second->logon(10));
    ASSERT_EQ(otherClient.questions.size(), 1u);
    EXPECT_EQ(otherClient.questions[0],
              InternationalString(u"The user Administrator is already logged on at Administrator level or above. Do "
                                  u"you want to force them off?"));
    otherClient.logons.push_back({true, u"Designer", u"Designer-Pass1"});
    otherClient.answer = ClientServices::Yes;
    EXPECT_TRUE(second->logon(10));
    EXPECT_EQ(first->getUserId(), InternationalString(u"Noone"));
    EXPECT_EQ(sessions.getMaxSessionAccessLevel(), 50);

    RecordingSessionListener listener;
    sessions.addListener(listener);
    for (int minute = 1; minute <= 30; ++minute) {
        sessions.timerExpired(timersStarted, nullptr);
    }
    sessions.removeListener(listener);
    EXPECT_EQ(sessions.getAllSessions().size(), 1u);  // only the default session is left
    EXPECT_NE(std::find(listener.events.begin(), listener.events.end(), SessionEvent{u"manager closed", 0}),
              listener.events.end());
}

TEST_F(SessionTest, ALogonStartedDuringALogonIsRefused) {
    struct Reentering : ScriptedClientServices {
        bool logon(InternationalString& user, InternationalString& password) override {
            nestedResult = session->logon(-1);
            return ScriptedClientServices::logon(user, password);
        }
        UserSession* session = nullptr;
        bool nestedResult = true;
    } reentering;
    reentering.session = SessionManager::getReference().createDefaultSession(reentering);
    reentering.logons.push_back({true, u"User", u"User-Pass1"});
    EXPECT_TRUE(reentering.session->logon(5));
    EXPECT_FALSE(reentering.nestedResult);
    EXPECT_EQ(reentering.logonCalls, 1);
}

TEST_F(SessionTest, AnIdleSessionIsNeitherClosedNorLoggedOffWhileItsLogonDialogueRuns) {
    SessionManager& sessions = SessionManager::getReference();
    // The inactivity timer fires while the user is still typing in the dialogue.
    struct SlowTyping : ScriptedClientServices {
        bool logon(InternationalString& user, InternationalString& password) override {
            for (int minute = 0; minute < 40; ++minute) {
                SessionManager::getReference().timerExpired(*timerId, nullptr);
            }
            return ScriptedClientServices::logon(user, password);
        }
        int* timerId = nullptr;
    } slow;
    slow.timerId = &timersStarted;
    UserSession* additional = sessions.createUserSession(slow);
    ASSERT_NE(additional, nullptr);
    for (int minute = 0; minute < 28; ++minute) {
        sessions.timerExpired(timersStarted, nullptr);
    }
    slow.logons.push_back({true, u"User", u"User-Pass1"});
    EXPECT_TRUE(additional->logon(5));
    ASSERT_EQ(sessions.getAllSessions().size(), 2u);  // still open
    EXPECT_EQ(sessions.getAllSessions()[0]->getUserId(), InternationalString(u"User"));
    EXPECT_EQ(additional->getInactiveMinutes(), 0);
}

TEST_F(SessionTest, ASessionClosedWhileItsLogonDialogueRunsOutlivesTheDialogue) {
    SessionManager& sessions = SessionManager::getReference();
    // Whatever the user interface runs meanwhile closes the session (or replaces the
    // default one) while its dialogue is still open.
    struct ClosingWhileAsked : ScriptedClientServices {
        bool logon(InternationalString& user, InternationalString& password) override {
            close();
            return ScriptedClientServices::logon(user, password);
        }
        std::function<void()> close;
    } additionalClient, defaultClient;
    UserSession* additional = sessions.createUserSession(additionalClient);
    ASSERT_NE(additional, nullptr);
    additionalClient.close = [&] { sessions.closeUserSession(*additional); };
    additionalClient.logons.push_back({true, u"User", u"User-Pass1"});
    EXPECT_TRUE(additional->logon(5));
    EXPECT_EQ(sessions.getAllSessions().size(), 1u);  // only the default session is listed

    UserSession* replaced = sessions.createDefaultSession(defaultClient);
    defaultClient.close = [&] { sessions.createDefaultSession(client); };
    defaultClient.logons.push_back({true, u"User", u"User-Pass1"});
    EXPECT_TRUE(replaced->logon(5));
    EXPECT_NE(&sessions.getDefaultSession(), replaced);
    sessions.timerExpired(timersStarted, nullptr);  // the dialogues are over: both are deleted now
}

TEST_F(SessionTest, NoPasswordReachesTheLog) {
    ScopedLogCapture capture(VLogManager::getReference().getRootLogger(), VLogger::All);
    answerLogon(u"User", u"Wrong-Secret-1");
    answerLogon(u"Nobody", u"Wrong-Secret-2");
    answerLogon(u"User", u"User-Pass1");
    EXPECT_TRUE(session->logon(5));
    InternationalString changed(u"Changed-Secret-3");
    UserManager::getReference().updateUserAccountPassword(*UserManager::getReference().getUser(u"User"), changed);
    const auto messages = capture.getMessages();
    EXPECT_FALSE(messages.empty());  // the manager does log (at the trace level)
    for (const InternationalString& message : messages) {
        const std::string text = message.toUtf8();
        for (const char* secret : {"Secret", "User-Pass1"}) {
            EXPECT_EQ(text.find(secret), std::string::npos) << text;
        }
    }
}

TEST_F(SessionTest, AnonymousAndSystemSessions) {
    SessionManager& sessions = SessionManager::getReference();
    sessions.initialize(false, 1);
    UserSession& anonymous = *sessions.createDefaultSession(client);
    EXPECT_EQ(anonymous.getCurrentAccessLevel(), 10);
    EXPECT_TRUE(anonymous.logon(50));
    EXPECT_EQ(sessions.getMaxSessionAccessLevel(), 10);
    ScopedLogCapture asserts(getAssertionLogger());
    EXPECT_EQ(sessions.createUserSession(client), nullptr);
    EXPECT_FALSE(asserts.getMessages().empty());
    sessions.initialize(false, 2);
    UserSession& system = *sessions.createDefaultSession(client);
    EXPECT_EQ(system.getUserId(), InternationalString(u"SYSTEM"));
    EXPECT_EQ(system.getCurrentAccessLevel(), 5);
}

}  // namespace
