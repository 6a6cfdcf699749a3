// A logon with a name that belongs to no account must look like one with a known name:
// its failures count and last the same way, and its password check costs the same, from
// the very first one.
#include "Utils/Model/Users/FailedLogonNames.h"
#include "Utils/Model/Users/SecureUserSession.h"
#include "Utils/Model/Users/UserAccountsFile.h"
#include "Utils/Model/Users/tests/UsersTestSupport.h"

#include "Utils/Model/Base/WallClock.h"
#include "Utils/Model/Security/AccessLevels.h"
#include "Utils/Model/Security/PasswordDigest.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

constexpr std::int64_t kNow = 1'800'000'000;

// An installation whose "User" account has its own password, and a secure session.
class LockoutWorld : public UsersFixture {
public:
    LockoutWorld() {
        UserManager& users = startUsers();
        InternationalString password(u"User-Pass1");
        users.updateUserAccountPassword(*users.getUser(u"User"), password);
        session = &startSecureSession();
    }

    // One logon dialogue: each name tried with a wrong password, then cancelled.
    void tryWrongPasswords(std::initializer_list<const char16_t*> names) {
        for (const char16_t* name : names) {
            client.logons.push_back({true, InternationalString(name), InternationalString(u"Wrong-Pass1")});
        }
        EXPECT_FALSE(session->logon(AccessLevels::User));
        client.logons.clear();
    }

    static std::int64_t retryTime() { return UserManager::getReference().getNextLogonTime(); }

    ScopedWallClock clock{kNow};
    UserSession* session = nullptr;
};

// Each pair of rows differs only in whether the names belong to accounts: the lockout must
// not tell them apart.
TEST(UnknownNamesTest, FailuresCountPerNameAcrossDialoguesWhetherTheNameExistsOrNot) {
    struct NameCase {
        const char* what;
        const char16_t* first;  // four wrong passwords in one dialogue
        const char16_t* then;   // one more in the next
        bool locked;
    };
    const NameCase cases[] = {
        {"a known name", u"User", u"User", true},
        {"an unknown name", u"Nobody", u"Nobody", true},
        {"a known name typed in other letters", u"User", u"USER", true},
        {"an unknown name typed in other letters", u"Nobody", u"NOBODY", true},
        {"two known names", u"User", u"Administrator", false},
        {"two unknown names", u"Nobody", u"Somebody", false},
    };
    for (const NameCase& row : cases) {
        SCOPED_TRACE(row.what);
        LockoutWorld world;
        world.tryWrongPasswords({row.first, row.first, row.first, row.first});
        EXPECT_EQ(LockoutWorld::retryTime(), 0);
        world.tryWrongPasswords({row.then});
        EXPECT_EQ(LockoutWorld::retryTime(), row.locked ? kNow + SecureUserSession::lockoutSeconds : 0);
    }
}

TEST(UnknownNamesTest, ALockoutClearsTheCountOfTheNameThatCausedIt) {
    for (const char16_t* name : {u"User", u"Nobody"}) {
        SCOPED_TRACE(InternationalString(name).toUtf8());
        LockoutWorld world;
        world.tryWrongPasswords({name, name, name, name});
        world.tryWrongPasswords({name});
        ASSERT_EQ(LockoutWorld::retryTime(), kNow + SecureUserSession::lockoutSeconds);
        ScopedWallClock later(kNow + SecureUserSession::lockoutSeconds);
        world.tryWrongPasswords({name});
        EXPECT_EQ(LockoutWorld::retryTime(), kNow + SecureUserSession::lockoutSeconds);  // not locked again
    }
}

TEST(UnknownNamesTest, TheDecoyForUnknownNamesIsMadeWhenTheUserManagerStarts) {
    UsersFixture fixture;
    if (PasswordDigest::isDecoyPrepared()) {
        GTEST_SKIP() << "an earlier test of this process made the decoy already";
    }
    UserManager::getReference();
    EXPECT_TRUE(PasswordDigest::isDecoyPrepared());
}

TEST(FailedLogonNamesTest, CountsPerNameIgnoringCaseAndKeepsTheMostRecentNames) {
    FailedLogonNames names;
    EXPECT_EQ(names.record(u"Nobody"), 1);
    EXPECT_EQ(names.record(u"NOBODY"), 2);
    EXPECT_EQ(names.count(u"nobody"), 2);
    EXPECT_EQ(names.count(u"Somebody"), 0);
    names.clear(u"noBody");
    EXPECT_EQ(names.count(u"Nobody"), 0);

    // Full: the name that failed longest ago gives way, and failing again makes a name recent.
    names.record(u"oldest");
    names.record(u"again");
    for (std::size_t i = 0; i + 2 < FailedLogonNames::capacity; ++i) {
        names.record(u"name " + InternationalString::fromAscii(std::to_string(i)));
    }
    EXPECT_EQ(names.record(u"again"), 2);
    EXPECT_EQ(names.size(), FailedLogonNames::capacity);
    names.record(u"newest");
    EXPECT_EQ(names.size(), FailedLogonNames::capacity);
    EXPECT_EQ(names.count(u"oldest"), 0);
    EXPECT_EQ(names.count(u"again"), 2);
    EXPECT_EQ(names.count(u"newest"), 1);
}

TEST(FailedLogonNamesTest, ItsTextHoldsNoTypedNameAndOnlyItsOwnFormReadsBack) {
    FailedLogonNames names;
    for (int i = 0; i < 3; ++i) {
        names.record(u"Typed-Secret-1");
    }
    names.record(u"Nobody");
    const std::string text = names.toText();
    EXPECT_EQ(text.find("Secret"), std::string::npos);
    EXPECT_EQ(text.find("Nobody"), std::string::npos);
    const auto back = FailedLogonNames::fromText(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->count(u"typed-secret-1"), 3);
    EXPECT_EQ(back->count(u"nobody"), 1);
    EXPECT_EQ(FailedLogonNames::fromText("").value_or(names).size(), 0u);

    FailedLogonNames one;
    one.record(u"Nobody");
    const std::string valid = one.toText();  // "<salt> <digest>:1"
    const std::string salt = valid.substr(0, valid.find(' '));
    const std::string entry = valid.substr(valid.find(' ') + 1);
    const std::string digest = entry.substr(0, entry.find(':'));
    struct Bad {
        const char* what;
        std::string text;
    };
    const Bad bad[] = {
        {"a short salt", salt.substr(1) + " " + entry},
        {"a salt with capitals", "A" + salt.substr(1) + " " + entry},
        {"a short digest", salt + " " + entry.substr(1)},
        {"no count", salt + " " + digest},
        {"a zero count", salt + " " + digest + ":0"},
        {"a count above the most", salt + " " + digest + ":1001"},
        {"a count with more after it", salt + " " + digest + ":1x"},
        {"one name twice", salt + " " + entry + " " + entry},
    };
    for (const Bad& row : bad) {
        SCOPED_TRACE(row.what);
        EXPECT_FALSE(FailedLogonNames::fromText(row.text).has_value()) << row.text;
    }
}

TEST(FailedLogonNamesTest, TheyTravelInTheAccountsDocumentAndAnUnreadableValueCountsAsNone) {
    const UserAccountClassInfo classInfo;
    FailedLogonNames names;
    names.record(u"Nobody");
    names.record(u"Nobody");
    const UserAccountsFile::Bytes document = UserAccountsFile::buildDocument(7, {}, names);
    const auto contents = UserAccountsFile::parseDocument(document, classInfo);
    EXPECT_EQ(contents.retryTime, std::optional<std::int64_t>(7));
    EXPECT_EQ(contents.failedLogonNames.count(u"NOBODY"), 2);

    std::string text(document.begin(), document.end());
    const std::string marker = "name=\"FailedLogonNames\" value=\"";
    const std::size_t value = text.find(marker);
    ASSERT_NE(value, std::string::npos);
    text.insert(value + marker.size(), "garbage ");
    const auto damaged = UserAccountsFile::parseDocument(UserAccountsFile::Bytes(text.begin(), text.end()), classInfo);
    EXPECT_EQ(damaged.failedLogonNames.size(), 0u);
    EXPECT_EQ(damaged.retryTime, std::optional<std::int64_t>(7));

    const auto without = UserAccountsFile::buildDocument(7, {});
    EXPECT_EQ(std::string(without.begin(), without.end()).find("FailedLogonNames"), std::string::npos);
}

}  // namespace
