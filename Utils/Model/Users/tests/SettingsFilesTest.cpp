// The accounts' data check and the auto-logoff switch in the real settings tree and its files.
#include "Utils/Model/Users/UserSession.h"
#include "Utils/Model/Users/tests/UsersTestSupport.h"

#include "Utils/Model/AppSettings/AppSettingsObjectClassInfo.h"
#include "Utils/Model/AppSettings/AppSettingsScope.h"
#include "Utils/Model/AppSettings/AppSettingsTree.h"
#include "Utils/Model/AppSettings/AppSettingsXMLProvider.h"
#include "Utils/Model/CoreUtils/Timers/RelativeTimerService.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class SettingsFilesTest : public ::testing::Test, public UsersFixture {
protected:
    std::shared_ptr<AppSettingsTree> makeTree() {
        auto tree = std::make_shared<AppSettingsTree>(std::make_shared<IdleTimerService>());
        auto provider = std::make_unique<AppSettingsXMLProvider>();
        provider->setPath(AppSettings::AppSpecificScope, (InternationalString::fromUtf8(appDir.string()) + u"/").c_str());
        provider->setPath(AppSettings::CommonScope, (InternationalString::fromUtf8(commonDir.string()) + u"/").c_str());
        provider->setBranchSpecificPath(u"settings.config");
        provider->setBranchSpecificPath(VParamKey(UserManager::settingsGroupId), u"pcSpecificSettings.config");
        tree->addSettingsProvider(std::move(provider));
        tree->addAppSetting(std::make_unique<AppSettingsObjectClassInfo>(u"PCSpecificSettings", UserManager::settingsGroupId),
                            AppSettings::CommonScope);
        AppModelServices::setAppSettingsManager(tree);
        return tree;
    }

    std::filesystem::path commonDir = dir.path() / "Common";
    std::filesystem::path appDir = dir.path() / "App";
};

TEST_F(SettingsFilesTest, DataCheckSurvivesARestartThroughThePerComputerFile) {
    std::filesystem::create_directories(commonDir);
    std::filesystem::create_directories(appDir);
    auto tree = makeTree();
    startUsers();
    const std::string pcSettings = orv::test::readFileBytes(commonDir / "pcSpecificSettings.config");
    EXPECT_NE(pcSettings.find("UserData"), std::string::npos);
    EXPECT_NE(pcSettings.find("UserHashType"), std::string::npos);
    EXPECT_TRUE(tree->getBoolSetting(VParamKey{SessionManager::optionsId, SessionManager::autoLogoffEnabledId}));
    restart();
    AppModelServices::setAppSettingsManager(std::make_shared<StubAppSettingsManager>());
    tree.reset();

    makeTree();
    UserManager& users = startUsers();
    EXPECT_EQ(client.recoveryRequests, 0);
    EXPECT_EQ(users.getUserIds().size(), 4u);
}

}  // namespace
