// Once the sealed form of the accounts file has been written, an older form is a
// downgrade, whatever check comes with it and whether or not the key is still there.
#include "Utils/Model/Users/UserAccountsFile.h"
#include "Utils/Model/Users/tests/UsersTestSupport.h"

#include "Utils/Model/Security/ChecksummedFile.h"
#include "Utils/Model/VParam/BaseIntegerParam.h"
#include "Utils/Model/VParam/Kinds/Key128BitParam.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

namespace fs = std::filesystem;

class AccountDowngradeTest : public ::testing::Test, public UsersFixture {
protected:
    std::string computerKey() const { return ComputerKey::getReference().getKey(); }
    InternationalString installation() const { return InternationalString::fromAscii(computerKey()); }
    std::int32_t storedHashType() const {
        const auto* param = dynamic_cast<const BaseIntegerParam*>(
            settings->getParam(VParamKey{UserManager::settingsGroupId, UserManager::userHashTypeId}));
        return param != nullptr ? param->getValueAsLong() : -1;
    }
    void setStoredCheck(const std::vector<std::uint8_t>& bytes) {
        dynamic_cast<Key128BitParam*>(
            settings->getEditableParam(VParamKey{UserManager::settingsGroupId, UserManager::userDataId}))
            ->setBytes(bytes);
    }
};

}  // namespace

TEST_F(AccountDowngradeTest, AnOlderFormWithAMatchingCheckGoesToRecoveryOnceTheSealedFormWasWritten) {
    UserManager& first = startUsers();
    const auto document = UserAccountsFile::buildDocument(0, first.getAccounts());
    ASSERT_EQ(storedHashType(), 2);

    // Someone removes the key and the sealed file and puts an older form with the check
    // of that form where the check lives; the record of the sealed form stays.
    struct Forgery {
        const char* name;
        std::function<void()> place;
    };
    const Forgery forgeries[] = {
        {"plain older file",
         [&] {
             orv::test::writeFileBytes(path("UserAccounts.xml"), std::string(document.begin(), document.end()));
             const auto value = UserAccountsFile::installationValue(installation());
             const InternationalString xml = InternationalString::fromUtf8(path("UserAccounts.xml"));
             ChecksummedFile(xml.c_str(), VParamKey{UserManager::settingsGroupId, UserManager::userDataId},
                             Key128Bit(value.data(), 16))
                 .updateMD5Hash();
         }},
        {"older cipher",
         [&] {
             const auto legacy = UserAccountsFile::sealLegacy(computerKey(), document);
             orv::test::writeFileBytes(path("UserAccounts.dat"), std::string(legacy.begin(), legacy.end()));
             setStoredCheck(UserAccountsFile::legacyDataCheck(legacy, installation()));
         }},
    };
    for (const Forgery& forgery : forgeries) {
        SCOPED_TRACE(forgery.name);
        restart();
        fs::remove(path("UserAccounts.key"));
        fs::remove(path("UserAccounts.dat"));
        forgery.place();
        client.recoveryRequests = 0;
        UserManager& users = startUsers();
        EXPECT_EQ(client.recoveryRequests, 1);  // cancelled
        EXPECT_EQ(users.getUserIds(), std::vector<InternationalString>{u"Noone"});
        fs::remove(path("UserAccounts.xml"));
    }
}

TEST_F(AccountDowngradeTest, ASealedFileWithoutItsKeyIsNotTrusted) {
    startUsers();
    restart();
    fs::remove(path("UserAccounts.key"));
    UserManager& users = startUsers();
    EXPECT_EQ(users.getUserIds(), std::vector<InternationalString>{u"Noone"});
    EXPECT_FALSE(users.save());  // the file stays for an administrator to restore the key
    EXPECT_FALSE(fs::exists(path("UserAccounts.key")));
}

TEST_F(AccountDowngradeTest, RemovingTheKeyTheFileAndTheCheckIsNoFirstStartOnceTheSealedFormWasWritten) {
    startUsers();
    restart();
    fs::remove(path("UserAccounts.key"));
    fs::remove(path("UserAccounts.dat"));
    setStoredCheck({});
    UserManager& users = startUsers();
    EXPECT_EQ(client.recoveryRequests, 1);  // cancelled: no fresh accounts with the built-in password
    EXPECT_EQ(users.getUserIds(), std::vector<InternationalString>{u"Noone"});
}
