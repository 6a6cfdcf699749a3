// Each start of the program brings a new quote code, but no new tries at recovery codes:
// the wrong ones and their pause are counted across restarts.
#include "Utils/Model/Users/tests/UsersTestSupport.h"

#include "Utils/Model/Base/WallClock.h"
#include "Utils/Model/Security/QuoteCodeEncryptor.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

constexpr std::int64_t kNow = 1'800'000'000;

// Gives wrong codes first, then (when told) the code that belongs to the quote shown.
class RecoveringClientServices : public ScriptedClientServices {
public:
    bool retrieveRecoveryCode(const InternationalString& quote, InternationalString& code) override {
        ++recoveryRequests;
        if (answerRightly) {
            QuoteCodeEncryptor issuer;
            issuer.setQuoteCode(quote);
            code = issuer.calculateRecoveryCode();
        } else {
            code = u"000000";
        }
        return true;
    }
    bool answerRightly = false;
};

class RecoveryAcrossRestartsTest : public ::testing::Test, public UsersFixture {
protected:
    // A start after the accounts file was removed: it asks for recovery codes.
    std::size_t startAfterTampering(std::int64_t at) {
        restart();
        std::filesystem::remove(path("UserAccounts.dat"));
        const ScopedWallClock clock(at);
        recovering.recoveryRequests = 0;
        waits.clear();
        SessionManager::getReference().createDefaultSession(client);
        UserManager& users = UserManager::getReference();
        users.setRecoveryClientServices([this]() -> ClientServices& { return recovering; });
        users.setRecoverySleeper([this](std::int64_t ms) { waits.push_back(ms); });
        users.loadAccounts();
        return users.getUserIds().size();
    }

    RecoveringClientServices recovering;
};

}  // namespace

TEST_F(RecoveryAcrossRestartsTest, RestartingGivesNoFreshTries) {
    {
        const ScopedWallClock clock(kNow);
        startUsers();
    }
    EXPECT_EQ(startAfterTampering(kNow), 1U);
    EXPECT_EQ(recovering.recoveryRequests, RecoveryAttemptLimiter::maximumAttempts);
    EXPECT_EQ(waits, (std::vector<std::int64_t>{1000, 2000, 4000, 8000}));

    // At once again: not one code, and the user learns when to try.
    client.reports.clear();
    EXPECT_EQ(startAfterTampering(kNow + 1), 1U);
    EXPECT_EQ(recovering.recoveryRequests, 0);
    EXPECT_TRUE(client.reported(u"Logon disabled after 5 failed attempts.\nTry again in 1 minutes"));

    // After the pause, one code, then a longer pause.
    EXPECT_EQ(startAfterTampering(kNow + 16), 1U);
    EXPECT_EQ(recovering.recoveryRequests, 1);
    EXPECT_TRUE(waits.empty());

    // The right code, once its turn has come, recovers and starts the count again.
    recovering.answerRightly = true;
    EXPECT_EQ(startAfterTampering(kNow + 16 + 32), 4U);
    EXPECT_EQ(recovering.recoveryRequests, 1);
    EXPECT_FALSE(std::filesystem::exists(path("UserAccounts.recovery")));
    recovering.answerRightly = false;
    EXPECT_EQ(startAfterTampering(kNow + 100), 1U);
    EXPECT_EQ(recovering.recoveryRequests, RecoveryAttemptLimiter::maximumAttempts);
}
