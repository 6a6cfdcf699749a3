// The failures of a typed name that belongs to no account are read back with the accounts,
// so a restart does not set them apart from those of a known name.
#include "Utils/Model/Users/SecureUserSession.h"
#include "Utils/Model/Users/tests/UsersTestSupport.h"

#include "Utils/Model/Base/WallClock.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int64_t kNow = 1'800'000'000;

class UnknownNamesRestartTest : public ::testing::Test, public UsersFixture {
protected:
    void tryWrongPasswords(const char16_t* name, int times) {
        UserSession& session = startSecureSession();
        for (int i = 0; i < times; ++i) {
            client.logons.push_back({true, InternationalString(name), InternationalString(u"Wrong-Password9")});
        }
        EXPECT_FALSE(session.logon(5));
    }

    ScopedWallClock clock{kNow};
};

}  // namespace

TEST_F(UnknownNamesRestartTest, FailuresOfAKnownOrAnUnknownNameSurviveARestart) {
    for (const char16_t* name : {u"User", u"Nobody"}) {
        SCOPED_TRACE(InternationalString(name).toUtf8());
        restart();
        resetSettings();
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directories(dir.path());
        startUsers();
        tryWrongPasswords(name, SecureUserSession::lockoutFailures - 1);
        restart();
        startUsers();
        tryWrongPasswords(name, 1);
        EXPECT_EQ(UserManager::getReference().getNextLogonTime(), kNow + SecureUserSession::lockoutSeconds);
    }
}
