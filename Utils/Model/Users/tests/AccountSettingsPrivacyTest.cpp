// The per-computer settings file holds the accounts' data check and the recovery issuers'
// secret: it is its owner's alone, like the accounts file and its key.
#include "Utils/Model/Users/tests/UsersTestSupport.h"

#include "Platform/Posix/AtomicFile.h"
#include "Utils/Model/AppSettings/AppSettingsObjectClassInfo.h"
#include "Utils/Model/AppSettings/AppSettingsScope.h"
#include "Utils/Model/AppSettings/AppSettingsTree.h"
#include "Utils/Model/AppSettings/AppSettingsXMLProvider.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

std::uint32_t modeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

class AccountSettingsPrivacyTest : public ::testing::Test, public UsersFixture {
protected:
    std::shared_ptr<AppSettingsTree> makeTree() {
        auto tree = std::make_shared<AppSettingsTree>(std::make_shared<IdleTimerService>());
        auto provider = std::make_unique<AppSettingsXMLProvider>();
        const auto folder = [](const fs::path& path) { return InternationalString::fromUtf8(path.string()) + u"/"; };
        provider->setPath(AppSettings::AppSpecificScope, folder(appDir).c_str());
        provider->setPath(AppSettings::CommonScope, folder(commonDir).c_str());
        provider->setBranchSpecificPath(u"settings.config");
        provider->setBranchSpecificPath(VParamKey(UserManager::settingsGroupId), u"pcSpecificSettings.config");
        tree->addSettingsProvider(std::move(provider));
        tree->addAppSetting(
            std::make_unique<AppSettingsObjectClassInfo>(u"PCSpecificSettings", UserManager::settingsGroupId),
            AppSettings::CommonScope);
        AppModelServices::setAppSettingsManager(tree);
        return tree;
    }

    fs::path commonDir = dir.path() / "Common";
    fs::path appDir = dir.path() / "App";
};

}  // namespace

TEST_F(AccountSettingsPrivacyTest, TheFileWithTheDataCheckAndTheRecoverySecretIsOwnerOnly) {
    // Folders as a permissive umask would have made them, and a settings file another
    // version left readable by all.
    fs::create_directories(commonDir);
    fs::create_directories(appDir);
    ASSERT_EQ(::chmod(commonDir.c_str(), 0777), 0);
    orv::test::writeFileBytes(commonDir / "pcSpecificSettings.config", "");
    ASSERT_EQ(::chmod((commonDir / "pcSpecificSettings.config").c_str(), 0644), 0);

    auto tree = makeTree();
    startUsers();
    EXPECT_NE(orv::test::readFileBytes(commonDir / "pcSpecificSettings.config").find("UserData"), std::string::npos);
    EXPECT_EQ(modeOf(commonDir / "pcSpecificSettings.config"), 0600U);
    EXPECT_EQ(modeOf(commonDir) & 022, 0U);

    tree->setStringSetting(VParamKey{UserManager::settingsGroupId, UserManager::recoverySecretId}, u"Distributor-2027");
    ASSERT_TRUE(tree->saveSettingChanges());
    EXPECT_NE(orv::test::readFileBytes(commonDir / "pcSpecificSettings.config").find("Distributor-2027"),
              std::string::npos);
    EXPECT_EQ(modeOf(commonDir / "pcSpecificSettings.config"), 0600U);
    // The program's other settings keep the usual permissions.
    EXPECT_EQ(modeOf(appDir / "settings.config"), 0666U & ~orv::posix::processUmask());
    restart();
    AppModelServices::setAppSettingsManager(std::make_shared<StubAppSettingsManager>());
}
