// A save of the accounts stopped at any one of its file calls, by a failure or by the end
// of the process there: the next start finds the old accounts or the new ones, each with
// its check, never a file it must recover, and a user logs on. A save that did not finish
// says so.
#include "Utils/Model/Users/SecureUserSession.h"
#include "Utils/Model/Users/UserAccountsFile.h"
#include "Utils/Model/Users/tests/UsersTestSupport.h"

#include "Platform/Posix/FileCallInterceptor.h"
#include "Utils/Model/AppSettings/AppSettingsObjectClassInfo.h"
#include "Utils/Model/AppSettings/AppSettingsScope.h"
#include "Utils/Model/AppSettings/AppSettingsTree.h"
#include "Utils/Model/AppSettings/AppSettingsXMLProvider.h"
#include "Utils/Model/Base/WallClock.h"
#include "Utils/Model/Security/AccessLevels.h"
#include "Utils/Model/Security/PasswordDigest.h"
#include "Utils/Model/Security/SecurityPassword.h"
#include "Utils/Model/VParam/IntegerParam.h"
#include "Utils/Model/VParam/Kinds/Key128BitParam.h"
#include "Utils/Model/VParam/Kinds/RawBufferParam.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
using orv::posix::FileCall;

constexpr std::int64_t kNow = 1'800'000'000;
constexpr const char16_t* kOldPassword = u"Old-Password1";
constexpr const char16_t* kNewPassword = u"New-Password2";
constexpr const char16_t* kLegacyPassword = u"Bob-password1";

class AccountSaveTest;

// One kind of save: how the folder looks before it, the save itself, and what the next
// start must find.
struct Scenario {
    const char* name;
    std::function<void(AccountSaveTest&)> prepare;
    // Starts the program and saves; the save's own result where the program can tell it.
    std::function<std::optional<bool>(AccountSaveTest&)> save;
    // After a restart: the old state or the new one (the new one when mustBeNew), and a logon.
    std::function<void(AccountSaveTest&, bool mustBeNew)> check;
};

void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }

// The steps whose failure a save outlives by design: a file system that keeps no
// permissions leaves the new file owner-only, and a folder that cannot be synced holds
// the new name already.
bool isToleratedFailure(const std::string& call) { return call == "setPermissions" || call == "syncFolder"; }

class AccountSaveTest : public ::testing::TestWithParam<Scenario>, public UsersFixture {
public:
    // The program's settings tree over the folder's "Common" and "App" folders.
    void startSettings() {
        m_tree = std::make_shared<AppSettingsTree>(std::make_shared<IdleTimerService>());
        auto provider = std::make_unique<AppSettingsXMLProvider>();
        const auto folder = [&](const char* name) {
            return InternationalString::fromUtf8((m_root / name).string()) + u"/";
        };
        provider->setPath(AppSettings::AppSpecificScope, folder("App").c_str());
        provider->setPath(AppSettings::CommonScope, folder("Common").c_str());
        provider->setBranchSpecificPath(u"settings.config");
        provider->setBranchSpecificPath(VParamKey(UserManager::settingsGroupId), u"pcSpecificSettings.config");
        m_tree->addSettingsProvider(std::move(provider));
        m_tree->addAppSetting(
            std::make_unique<AppSettingsObjectClassInfo>(u"PCSpecificSettings", UserManager::settingsGroupId),
            AppSettings::CommonScope);
        AppModelServices::setAppSettingsManager(m_tree);
    }
    // The program ends normally: its managers go, and the settings write what waits.
    void stopProgram() {
        restart();
        AppModelServices::setAppSettingsManager(std::make_shared<StubAppSettingsManager>());
        m_tree.reset();
    }
    void useFolder(const fs::path& root) {
        m_root = root;
        UserManager::setSettingsDir(InternationalString::fromUtf8(root.string()));
        client.reports.clear();
        client.logons.clear();
        client.recoveryRequests = 0;
    }
    fs::path file(const char* name) const { return m_root / name; }

    bool logOn(const char16_t* user, const char16_t* password) {
        UserSession& session = startSecureSession();
        client.logons.push_back({true, InternationalString(user), InternationalString(password)});
        client.newPasswordAnswer = kNewPassword;  // where the password must be changed first
        return session.logon(AccessLevels::User);
    }
    void setPassword(const char16_t* user, const char16_t* password) {
        UserManager& users = UserManager::getReference();
        InternationalString text(password);
        users.updateUserAccountPassword(*users.getUser(user), text);
    }
    AppSettingsTree& tree() { return *m_tree; }

    // Every file with secrets, and every file on its way to becoming one, is its owner's
    // alone at each step of a save: the accounts, their key and record, and their settings.
    void expectSecretsPrivate() const {
        for (const fs::path& folder : {m_root, m_root / "Common"}) {
            if (!fs::is_directory(folder)) {
                continue;
            }
            for (const auto& entry : fs::directory_iterator(folder)) {
                const std::string name = entry.path().filename().string();
                const bool secret = name.find("UserAccounts.") != std::string::npos ||
                                    name.find("pcSpecificSettings.config") != std::string::npos;
                if (secret && entry.is_regular_file()) {
                    EXPECT_EQ(fs::status(entry.path()).permissions() & (fs::perms::group_all | fs::perms::others_all),
                              fs::perms::none)
                        << name;
                }
            }
        }
    }

    // Builds the folder as it is before the save, once; each run starts from a copy.
    void prepareTemplate() {
        useFolder(m_template.path());
        startSettings();
        GetParam().prepare(*this);
        stopProgram();
    }
    void startFromTemplate(const orv::test::TempDir& work) {
        fs::copy(m_template.path(), work.path(), fs::copy_options::recursive);
        useFolder(work.path());
    }

private:
    ScopedWallClock m_clock{kNow};
    orv::test::TempDir m_template;
    fs::path m_root;
    std::shared_ptr<AppSettingsTree> m_tree;
};

// ---- the scenarios --------------------------------------------------------------------

std::optional<bool> startUpSaved(AccountSaveTest& t) {
    t.startUsers();
    return !t.client.reported(u"Unable to save the user accounts file.") &&
           !t.client.reported(u"Unable to initialise the user manager.");
}

const Scenario kFirstStart{
    "FirstStart",
    [](AccountSaveTest&) {},
    startUpSaved,
    [](AccountSaveTest& t, bool) {
        UserManager& users = t.startUsers();
        EXPECT_EQ(t.client.recoveryRequests, 0);
        EXPECT_EQ(users.getUserIds().size(), 4U);
        EXPECT_TRUE(t.logOn(u"Administrator", SecurityPassword::DEFAULT_PASSWORD));
    },
};

const Scenario kPasswordChange{
    "PasswordChange",
    [](AccountSaveTest& t) {
        t.startUsers();
        t.setPassword(u"Administrator", kOldPassword);
    },
    [](AccountSaveTest& t) -> std::optional<bool> {
        UserAccount& account = *t.startUsers().getUser(u"Administrator");
        InternationalString password(kNewPassword);
        account.setPassword(password);
        return UserManager::getReference().save();
    },
    [](AccountSaveTest& t, bool mustBeNew) {
        t.startUsers();
        EXPECT_EQ(t.client.recoveryRequests, 0);
        EXPECT_TRUE(t.logOn(u"Administrator", kNewPassword) || (!mustBeNew && t.logOn(u"Administrator", kOldPassword)));
    },
};

const Scenario kOlderFileMigration{
    "OlderFileMigration",
    [](AccountSaveTest& t) {
        // An account file as an older version wrote it, with its check of that kind.
        UserManager& users = t.startUsers();
        auto old = users.createAccount();
        old->setParameter(UserAccount::UserId, InternationalString(u"bob"));
        old->setAccessLevel(10);
        old->clearForcePasswordChangeFlag();
        dynamic_cast<RawBufferParam*>(old->getEditableParam(std::uint16_t{UserAccount::Password}))
            ->setBytes(PasswordDigest::legacySha256(kLegacyPassword, u"bob"));
        users.addNewUser(std::move(old));
        const auto document = UserAccountsFile::buildDocument(0, users.getAccounts());
        t.restart();
        fs::remove(t.file("UserAccounts.key"));
        const std::string computerKey = ComputerKey::getReference().getKey();
        const auto legacy = UserAccountsFile::sealLegacy(computerKey, document);
        orv::test::writeFileBytes(t.file("UserAccounts.dat"), std::string(legacy.begin(), legacy.end()));
        dynamic_cast<Key128BitParam*>(
            t.tree().getEditableParam(VParamKey{UserManager::settingsGroupId, UserManager::userDataId}))
            ->setBytes(UserAccountsFile::legacyDataCheck(legacy, InternationalString::fromAscii(computerKey)));
        t.tree().setIntegerSetting(VParamKey{UserManager::settingsGroupId, UserManager::userHashTypeId}, 1);
        ASSERT_TRUE(t.tree().saveSettingChanges());
    },
    startUpSaved,
    [](AccountSaveTest& t, bool mustBeNew) {
        t.startUsers();
        EXPECT_EQ(t.client.recoveryRequests, 0);
        if (mustBeNew) {
            EXPECT_EQ(orv::test::readFileBytes(t.file("UserAccounts.dat")).substr(0, 4), "ORVG");
        }
        EXPECT_TRUE(t.logOn(u"bob", kLegacyPassword));
    },
};

// The fifth wrong password locks logons out: the cleared count and the retry time go
// together, so no state has the count cleared without the lockout.
const Scenario kLockout{
    "Lockout",
    [](AccountSaveTest& t) {
        UserManager& users = t.startUsers();
        t.setPassword(u"User", kOldPassword);
        for (int i = 1; i < SecureUserSession::lockoutFailures; ++i) {
            users.recordFailedLogon(*users.getUser(u"User"));
        }
    },
    [](AccountSaveTest& t) -> std::optional<bool> {
        t.startUsers();
        EXPECT_FALSE(t.logOn(u"User", u"Wrong-Password9"));
        return std::nullopt;
    },
    [](AccountSaveTest& t, bool mustBeNew) {
        UserManager& users = t.startUsers();
        EXPECT_EQ(t.client.recoveryRequests, 0);
        const int failures = users.getUser(u"User")->getFailedLogons();
        const std::int64_t retry = users.getNextLogonTime();
        const bool before = failures == SecureUserSession::lockoutFailures - 1 && retry == 0;
        const bool counted = failures == SecureUserSession::lockoutFailures && retry == 0;
        const bool lockedOut = failures == 0 && retry == kNow + SecureUserSession::lockoutSeconds;
        EXPECT_TRUE(lockedOut || (!mustBeNew && (before || counted))) << failures << " " << retry;
        const ScopedWallClock later(kNow + SecureUserSession::lockoutSeconds + 1);
        EXPECT_TRUE(t.logOn(u"User", kOldPassword));
    },
};

const Scenario kScenarios[] = {kFirstStart, kPasswordChange, kOlderFileMigration, kLockout};

}  // namespace

TEST_P(AccountSaveTest, EachFileCallOfASaveFailingInTurnLeavesAccountsThatLoadAndTheSaveSaysSo) {
    prepareTemplate();
    for (int failing = 1;; ++failing) {
        SCOPED_TRACE("failing call " + std::to_string(failing));
        const orv::test::TempDir work;
        startFromTemplate(work);
        startSettings();
        std::string failed;
        std::optional<bool> saved;
        {
            int calls = 0;
            const orv::posix::ScopedFileCallInterceptor refuse([&](FileCall call, const std::string& path) {
                expectSecretsPrivate();
                if (++calls != failing) {
                    return 0;
                }
                failed = orv::posix::fileCallName(call) + (" " + fs::path(path).filename().string());
                return failing % 2 == 0 ? ENOSPC : EIO;
            });
            saved = GetParam().save(*this);
        }
        SCOPED_TRACE(failed);
        if (!failed.empty() && !isToleratedFailure(failed.substr(0, failed.find(' '))) && saved) {
            EXPECT_FALSE(*saved);
        }
        stopProgram();

        startSettings();
        GetParam().check(*this, failed.empty() || saved.value_or(false));
        stopProgram();
        if (failed.empty()) {
            EXPECT_GT(failing, 5);  // the save made its calls, each failed once
            break;
        }
    }
}

TEST_P(AccountSaveTest, AProcessEndedAtEachFileCallOfASaveLeavesAccountsThatLoadAndLogOn) {
    prepareTemplate();
    for (int ending = 1;; ++ending) {
        SCOPED_TRACE("ended before call " + std::to_string(ending));
        const orv::test::TempDir work;
        startFromTemplate(work);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The program, ended by the system as a crash or a power cut would end it:
            // nothing more is written, not even the settings waiting to be.
            startSettings();
            int calls = 0;
            orv::posix::setFileCallInterceptor([&](FileCall, const std::string&) {
                if (++calls == ending) {
                    ::kill(::getpid(), SIGKILL);
                }
                return 0;
            });
            const std::optional<bool> saved = GetParam().save(*this);
            ::_exit(saved.value_or(true) ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        const bool ended = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        ASSERT_TRUE(ended || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << status;

        startSettings();
        GetParam().check(*this, !ended);
        stopProgram();
        if (!ended) {
            EXPECT_GT(ending, 5);
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Saves, AccountSaveTest, ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });
