// The rules no edit may break, whichever public path it takes (adding, updating, deleting,
// or changing an account in place and saving it for the next start): every account has a
// unique number of its own, the built-in accounts keep theirs with their names and levels,
// names are unique ignoring case, and sessions follow their account by its number.
#include "Utils/Model/Users/UserSession.h"
#include "Utils/Model/Users/UserSessionListener.h"
#include "Utils/Model/Users/tests/UsersTestSupport.h"

#include "Utils/Model/CoreUtils/AssertionLogger.h"
#include "Utils/Model/CoreUtils/CaptureAppender.h"
#include "Utils/Model/Security/AccessLevels.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace {

constexpr const char16_t* kMalloryPassword = u"Mallory-Pass1";

// One installation per table row: the built-in and standard accounts plus "mallory", an
// ordinary user, with the five levels of the monitoring edition (so that a logon may ask
// for the designer's level).
class AccountWorld : public UsersFixture {
public:
    AccountWorld() {
        std::vector<int> names{32071, 33583, 33533, 33534, 1116};
        AccessLevelManager::getReference().setAccessLevels({0, 2, 5, 10, 50}, names);
        addOrdinary(startUsers(), u"mallory", AccessLevels::User, kMalloryPassword);
    }

    static bool addOrdinary(UserManager& users, const char16_t* name, int level, const char16_t* password) {
        auto account = users.createAccount();
        account->setParameter(UserAccount::UserId, InternationalString(name));
        account->setAccessLevel(level);
        InternationalString text(password);
        account->setPassword(text);
        account->clearForcePasswordChangeFlag();
        return users.addNewUser(std::move(account));
    }

    static UserManager& users() { return UserManager::getReference(); }

    static UserAccount& account(const char16_t* name) {
        UserAccount* found = users().getUser(name);
        EXPECT_NE(found, nullptr) << InternationalString(name).toUtf8();
        return found != nullptr ? *found : *users().getNooneAccount();
    }

    UserManager& startAgain() {
        restart();
        return startUsers();
    }

    // A fresh secure default session, logged on with the name and password given.
    UserSession& logOn(const char16_t* name, const char16_t* password, int level, bool& loggedOn) {
        UserSession& session = startSecureSession();
        client.logons.push_back({true, InternationalString(name), InternationalString(password)});
        loggedOn = session.logon(level);
        client.logons.clear();
        return session;
    }

    bool malloryLogsOnAsDesigner() {
        bool loggedOn = false;
        logOn(u"mallory", kMalloryPassword, AccessLevels::Designer, loggedOn);
        return loggedOn;
    }
};

// One designer and one no-one account, each under its own number, name and level; every
// other account under a number of its own, none negative, none at the designer's level.
void expectAccountRulesHold(const UserManager& users) {
    std::set<int> numbers;
    int designers = 0;
    int noones = 0;
    for (const UserAccount* account : users.getAccounts()) {
        const int number = account->getUniqueId();
        const std::string name = account->getUserId().toUtf8();
        EXPECT_TRUE(numbers.insert(number).second) << "number " << number << " held twice, again by " << name;
        if (number == UserAccount::DesignerUniqueId) {
            ++designers;
            EXPECT_EQ(name, "Designer");
            EXPECT_EQ(account->getAccessLevel(), AccessLevels::Designer);
        } else if (number == UserAccount::NooneUniqueId) {
            ++noones;
            EXPECT_EQ(name, "Noone");
            EXPECT_EQ(account->getAccessLevel(), UserAccountClassInfo::NoAccessLevelValue);
        } else {
            EXPECT_GE(number, 0) << name;
            EXPECT_LT(account->getAccessLevel(), AccessLevels::Designer) << name;
        }
    }
    EXPECT_EQ(designers, 1);
    EXPECT_EQ(noones, 1);
    ASSERT_NE(users.getDesignerAccount(), nullptr);
    ASSERT_NE(users.getNooneAccount(), nullptr);
    EXPECT_EQ(users.getDesignerAccount()->getUniqueId(), UserAccount::DesignerUniqueId);
    EXPECT_EQ(users.getNooneAccount()->getUniqueId(), UserAccount::NooneUniqueId);
}

struct ForbiddenEdit {
    const char* what;
    const char16_t* target;
    std::function<void(UserAccount&)> edit;
    int levelAfter;  // the target's level once the edit has been dealt with
};

std::vector<ForbiddenEdit> forbiddenNumberAndLevelEdits() {
    const auto setNumber = [](int number) {
        return [number](UserAccount& account) { account.setParameter(UserAccount::UniqueID, number); };
    };
    return {
        {"an ordinary account to number -7 and the designer's level", u"mallory",
         [](UserAccount& account) {
             account.setParameter(UserAccount::UniqueID, -7);
             account.setAccessLevel(AccessLevels::Designer);
         },
         UserAccountClassInfo::NoAccessLevelValue},
        {"an ordinary account to the designer's number and level", u"mallory",
         [](UserAccount& account) {
             account.setParameter(UserAccount::UniqueID, UserAccount::DesignerUniqueId);
             account.setAccessLevel(AccessLevels::Designer);
         },
         UserAccountClassInfo::NoAccessLevelValue},
        {"an ordinary account to the no-one account's number", u"mallory", setNumber(UserAccount::NooneUniqueId),
         AccessLevels::User},
        {"an ordinary account to another account's number", u"mallory",
         [](UserAccount& account) {
             account.setParameter(UserAccount::UniqueID, AccountWorld::account(u"Administrator").getUniqueId());
         },
         AccessLevels::User},
        {"the no-one account to an ordinary number", u"Noone", setNumber(7), UserAccountClassInfo::NoAccessLevelValue},
        {"the no-one account to the administrator's level", u"Noone",
         [](UserAccount& account) { account.setAccessLevel(AccessLevels::Administrator); },
         UserAccountClassInfo::NoAccessLevelValue},
        {"the designer account to an ordinary number and level", u"Designer",
         [](UserAccount& account) {
             account.setParameter(UserAccount::UniqueID, 0);
             account.setAccessLevel(AccessLevels::User);
         },
         AccessLevels::Designer},
    };
}

// A session nobody has logged on to is at the no-one account's level.
void expectNobodyIsAtTheLowestLevel(AccountWorld& world) {
    UserSession& session = world.startSecureSession();
    EXPECT_EQ(session.getUserId(), InternationalString(u"Noone"));
    EXPECT_EQ(session.getCurrentAccessLevel(), UserAccountClassInfo::NoAccessLevelValue);
}

TEST(AccountRulesTest, AnUpdateKeepsTheAccountsNumberAndTheLevelsBelongingToIt) {
    for (const ForbiddenEdit& row : forbiddenNumberAndLevelEdits()) {
        SCOPED_TRACE(row.what);
        AccountWorld world;
        UserAccount& target = AccountWorld::account(row.target);
        const int number = target.getUniqueId();
        row.edit(target);
        EXPECT_FALSE(AccountWorld::users().updateUserAccount(InternationalString(row.target), target));
        EXPECT_EQ(target.getUniqueId(), number);
        EXPECT_EQ(target.getAccessLevel(), row.levelAfter);
        expectAccountRulesHold(AccountWorld::users());
        EXPECT_FALSE(world.malloryLogsOnAsDesigner());

        // Whatever the update left is what the next start reads.
        UserManager& again = world.startAgain();
        EXPECT_EQ(world.client.recoveryRequests, 0);
        expectAccountRulesHold(again);
        EXPECT_EQ(AccountWorld::account(row.target).getUniqueId(), number);
        EXPECT_EQ(AccountWorld::account(row.target).getAccessLevel(), row.levelAfter);
        EXPECT_FALSE(world.malloryLogsOnAsDesigner());
        expectNobodyIsAtTheLowestLevel(world);
    }
}

TEST(AccountRulesTest, AnAllowedUpdateIsTakenAndToldToListeners) {
    AccountWorld world;
    UserAccount& mallory = AccountWorld::account(u"mallory");
    const int number = mallory.getUniqueId();
    mallory.setAccessLevel(AccessLevels::Administrator);
    mallory.setParameter(UserAccount::FullName, InternationalString(u"Mallory M."));
    EXPECT_TRUE(AccountWorld::users().updateUserAccount(u"mallory", mallory));
    world.startAgain();
    EXPECT_EQ(AccountWorld::account(u"mallory").getUniqueId(), number);
    EXPECT_EQ(AccountWorld::account(u"mallory").getAccessLevel(), AccessLevels::Administrator);
    EXPECT_EQ(AccountWorld::account(u"mallory").getStringParam(UserAccount::FullName),
              InternationalString(u"Mallory M."));
}

TEST(AccountRulesTest, AddedAccountsGetANumberOfTheirOwnAndNeverABuiltInOne) {
    struct Claim {
        const char* what;
        int number;
        int level;
        bool accepted;
        int levelAfter;
    };
    const Claim claims[] = {
        {"the designer's number", UserAccount::DesignerUniqueId, AccessLevels::User, false, 0},
        {"the no-one account's number", UserAccount::NooneUniqueId, AccessLevels::User, false, 0},
        {"another negative number", -7, AccessLevels::User, false, 0},
        {"another account's number", 0, AccessLevels::User, true, AccessLevels::User},
        {"the designer's level", 0, AccessLevels::Designer, true, UserAccountClassInfo::NoAccessLevelValue},
    };
    for (const Claim& claim : claims) {
        SCOPED_TRACE(claim.what);
        AccountWorld world;
        UserManager& users = AccountWorld::users();
        const int taken = claim.number == 0 ? AccountWorld::account(u"mallory").getUniqueId() : claim.number;
        auto account = users.createAccount();
        account->setParameter(UserAccount::UserId, InternationalString(u"trudy"));
        account->setParameter(UserAccount::UniqueID, taken);
        account->setAccessLevel(claim.level);
        EXPECT_EQ(users.addNewUser(std::move(account)), claim.accepted);
        expectAccountRulesHold(users);
        world.startAgain();
        expectAccountRulesHold(AccountWorld::users());
        const UserAccount* trudy = AccountWorld::users().getUser(u"trudy");
        ASSERT_EQ(trudy != nullptr, claim.accepted);
        if (trudy != nullptr) {
            EXPECT_EQ(trudy->getAccessLevel(), claim.levelAfter);
        }
    }
}

// Accounts changed in place and saved without an update (as an older version let happen)
// are put right when the file is read again, without sending the start to recovery.
TEST(AccountRulesTest, AccountsChangedInPlaceAreReadBackUnderTheRules) {
    struct InPlaceEdit {
        const char* what;
        std::function<void(UserAccount&)> edit;
        bool malloryKept;
    };
    const InPlaceEdit edits[] = {
        {"mallory made a second designer",
         [](UserAccount& account) {
             account.setParameter(UserAccount::UniqueID, UserAccount::DesignerUniqueId);
             account.setAccessLevel(AccessLevels::Designer);
         },
         true},
        {"mallory made a second no-one account",
         [](UserAccount& account) { account.setParameter(UserAccount::UniqueID, UserAccount::NooneUniqueId); }, true},
        {"mallory given number -7 and the designer's level",
         [](UserAccount& account) {
             account.setParameter(UserAccount::UniqueID, -7);
             account.setAccessLevel(AccessLevels::Designer);
         },
         true},
        {"mallory given the administrator's number",
         [](UserAccount& account) {
             account.setParameter(UserAccount::UniqueID, AccountWorld::account(u"Administrator").getUniqueId());
         },
         true},
        {"mallory named like the designer",
         [](UserAccount& account) { account.setParameter(UserAccount::UserId, InternationalString(u"Designer")); },
         false},
        {"mallory named like the no-one account in capitals",
         [](UserAccount& account) { account.setParameter(UserAccount::UserId, InternationalString(u"NOONE")); },
         false},
    };
    for (const InPlaceEdit& row : edits) {
        SCOPED_TRACE(row.what);
        AccountWorld world;
        row.edit(AccountWorld::account(u"mallory"));
        ASSERT_TRUE(AccountWorld::users().save());
        UserManager& again = world.startAgain();
        EXPECT_EQ(world.client.recoveryRequests, 0);
        expectAccountRulesHold(again);
        EXPECT_EQ(again.getUserIds().size(), row.malloryKept ? 5u : 4u);
        EXPECT_FALSE(world.malloryLogsOnAsDesigner());
        expectNobodyIsAtTheLowestLevel(world);
    }
}

TEST(AccountRulesTest, AnUpdateMayNotTakeAnotherAccountsNameOrAReservedOne) {
    struct Rename {
        const char* what;
        const char16_t* target;
        const char16_t* newName;
        const char16_t* nameAfter;
    };
    const Rename renames[] = {
        {"to the no-one account's name", u"mallory", u"Noone", u"mallory"},
        {"to the no-one account's name in capitals", u"mallory", u"NOONE", u"mallory"},
        {"to the designer's name in small letters", u"mallory", u"designer", u"mallory"},
        {"to another account's name", u"mallory", u"Administrator", u"mallory"},
        {"to another account's name in small letters", u"mallory", u"administrator", u"mallory"},
        {"the no-one account to a free name", u"Noone", u"Nobody", u"Noone"},
        {"the designer account to a free name", u"Designer", u"Boss", u"Designer"},
    };
    for (const Rename& row : renames) {
        SCOPED_TRACE(row.what);
        AccountWorld world;
        UserAccount& target = AccountWorld::account(row.target);
        target.setParameter(UserAccount::UserId, InternationalString(row.newName));
        EXPECT_FALSE(AccountWorld::users().updateUserAccount(InternationalString(row.target), target));
        EXPECT_EQ(target.getUserId(), InternationalString(row.nameAfter));
        expectAccountRulesHold(AccountWorld::users());
        expectNobodyIsAtTheLowestLevel(world);

        UserManager& again = world.startAgain();
        EXPECT_EQ(world.client.recoveryRequests, 0);
        EXPECT_EQ(again.getUserIds().size(), 5u);
        expectAccountRulesHold(again);
        EXPECT_NE(again.getUser(row.nameAfter), nullptr);
        expectNobodyIsAtTheLowestLevel(world);
    }
}

TEST(AccountRulesTest, ARenameToAFreeNameOrToItsOwnNameInOtherLettersIsTaken) {
    for (const char16_t* newName : {u"MALLORY", u"carol"}) {
        SCOPED_TRACE(InternationalString(newName).toUtf8());
        AccountWorld world;
        UserAccount& mallory = AccountWorld::account(u"mallory");
        mallory.setParameter(UserAccount::UserId, InternationalString(newName));
        EXPECT_TRUE(AccountWorld::users().updateUserAccount(u"mallory", mallory));
        world.startAgain();
        ASSERT_NE(AccountWorld::users().getUser(newName), nullptr);
        EXPECT_EQ(AccountWorld::users().getUser(newName)->getUserId(), InternationalString(newName));
    }
}

TEST(AccountRulesTest, ASessionFollowsItsAccountByNumberNotByName) {
    AccountWorld world;
    bool loggedOn = false;
    UserSession& session = world.logOn(u"mallory", kMalloryPassword, AccessLevels::User, loggedOn);
    ASSERT_TRUE(loggedOn);
    UserManager& users = AccountWorld::users();

    // Renamed: still the same account.
    UserAccount& mallory = AccountWorld::account(u"mallory");
    mallory.setParameter(UserAccount::UserId, InternationalString(u"carol"));
    ASSERT_TRUE(users.updateUserAccount(u"mallory", mallory));
    EXPECT_EQ(session.getUserId(), InternationalString(u"carol"));
    EXPECT_EQ(session.getCurrentAccessLevel(), AccessLevels::User);

    // Deleted: its name given to a new, higher account does not pass that account on.
    users.deleteUser(u"carol");
    EXPECT_EQ(session.getCurrentAccessLevel(), AccessLevels::NoAccess);
    ASSERT_TRUE(AccountWorld::addOrdinary(users, u"carol", AccessLevels::Administrator, u"Carol-Pass12"));
    EXPECT_EQ(session.getCurrentAccessLevel(), AccessLevels::NoAccess);
    EXPECT_NE(session.getUserId(), InternationalString(u"carol"));
}

TEST(AccountRulesTest, BuiltInAccountsCannotBeDeleted) {
    for (const char16_t* name : {u"Noone", u"NOONE", u"Designer", u"designer"}) {
        SCOPED_TRACE(InternationalString(name).toUtf8());
        AccountWorld world;
        UserManager& users = AccountWorld::users();
        EXPECT_FALSE(users.deleteUser(name));
        expectAccountRulesHold(users);
        EXPECT_TRUE(users.validateAccounts());
        UserManager& again = world.startAgain();
        EXPECT_EQ(world.client.recoveryRequests, 0);
        EXPECT_EQ(again.getUserIds().size(), 5u);
    }
    // Nor by the name they have in another language, nor by the one they keep in every language.
    AccountWorld world;
    auto french = makeUsersStringTable();
    french->setString(1131, u"Personne");
    ScopedStringTable scoped(french);
    UserManager& users = AccountWorld::users();
    ASSERT_TRUE(users.updateDefaultAccounts());
    EXPECT_FALSE(users.deleteUser(u"Personne"));
    EXPECT_FALSE(users.deleteUser(u"noone"));
    EXPECT_NE(users.getNooneAccount(), nullptr);
}

class RecordingLevelChanges : public UserSessionListener {
public:
    void accessLevelChanged(UserSession&, const char16_t*, int, AccessLevelChange::Reason reason) override {
        reasons.push_back(reason);
    }
    std::vector<AccessLevelChange::Reason> reasons;
};

// Without the no-one account (here: a user manager that has not read its file yet) a logoff
// still leaves the session at the lowest level, and it stays there once the accounts are back.
TEST(AccountRulesTest, LogoffDropsTheSessionEvenWithoutTheNooneAccount) {
    AccountWorld world;
    bool loggedOn = false;
    UserSession& session = world.logOn(u"mallory", kMalloryPassword, AccessLevels::User, loggedOn);
    ASSERT_TRUE(loggedOn);
    RecordingLevelChanges listener;
    session.addListener(listener);

    UserManager::shutDown();
    {
        ScopedLogCapture asserts(getAssertionLogger());
        session.logoff();
    }
    session.removeListener(listener);
    EXPECT_EQ(listener.reasons, (std::vector<AccessLevelChange::Reason>{AccessLevelChange::Logoff}));
    EXPECT_EQ(session.getCurrentAccessLevel(), AccessLevels::NoAccess);

    UserManager& users = UserManager::getReference();
    users.setRecoveryClientServices([&]() -> ClientServices& { return world.client; });
    users.loadAccounts();
    EXPECT_EQ(session.getUserId(), InternationalString(u"Noone"));
    EXPECT_EQ(session.getCurrentAccessLevel(), UserAccountClassInfo::NoAccessLevelValue);
}

}  // namespace
