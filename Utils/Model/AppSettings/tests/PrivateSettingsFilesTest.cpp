// Settings files that hold secrets are their owner's alone, from the first byte of every
// save, in a folder no one else may write to; the other files keep their permissions.
#include "Utils/Model/AppSettings/tests/AppSettingsTestSupport.h"

#include "Platform/Posix/FileCallInterceptor.h"
#include "Utils/Model/VParam/IntegerParamInfo.h"
#include "Utils/Model/VParam/Kinds/StringParamInfo.h"
#include "Platform/Posix/AtomicFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace fs = std::filesystem;
using namespace settings_test;

namespace {

constexpr std::uint16_t kSecretId = 42023;
constexpr std::uint16_t kVolumeId = 1;
constexpr std::uint16_t kCounterId = 42021;

std::uint32_t modeOf(const fs::path& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

class PrivateSettingsFilesTest : public SettingsFilesTest {
protected:
    std::unique_ptr<AppSettingsTree> start(bool declareSecret = true) {
        auto settings = makeSettings(m_folders, m_timer);
        settings->addChildAppSetting(
            std::make_unique<IntegerParamInfo>(kVolumeId, 0, 0, -1, u"Volume", false, false, -100, 100),
            VParamKey(kMainOptions), 0);
        settings->addChildAppSetting(std::make_unique<IntegerParamInfo>(kCounterId, 0, 0, 0, u"Counter", false, false,
                                                                        -100, 100),
                                     VParamKey(kPcSpecific), 0);
        if (declareSecret) {
            settings->addChildAppSetting(
                std::make_unique<InitialStringParamInfo>(kSecretId, u"", 0, 0, u"Secret", false, false),
                VParamKey(kPcSpecific), 0);
            settings->keepSettingPrivate(VParamKey{kPcSpecific, kSecretId});
        }
        return settings;
    }

    fs::path pcSpecific() const { return m_folders.common / "pcSpecificSettings.config"; }
    fs::path common() const { return m_folders.common / "settings.config"; }
};

}  // namespace

TEST_F(PrivateSettingsFilesTest, TheFileWithASecretIsPrivateFromItsFirstByteAndTheOthersAreNot) {
    // Settings files another version wrote readable by all, in a folder the group may write.
    ASSERT_EQ(::chmod(m_folders.common.c_str(), 0775), 0);
    orv::test::writeFileBytes(pcSpecific(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                            "<paramObject name=\"Settings\"><paramObject name=\"PCSpecificSettings\">"
                                            "<param name=\"Secret\" value=\"old-secret\"/></paramObject></paramObject>\n");
    ASSERT_EQ(::chmod(pcSpecific().c_str(), 0644), 0);

    auto settings = start();
    EXPECT_EQ(settings->getStringSetting(VParamKey{kPcSpecific, kSecretId}), InternationalString(u"old-secret"));
    settings->setStringSetting(VParamKey{kPcSpecific, kSecretId}, u"new-secret");
    settings->setIntegerSetting(VParamKey{kMainOptions, kVolumeId}, 7);

    // Every file the save makes beside the private one, looked at before each of its calls.
    std::uint32_t widestTemporary = 0;
    {
        const orv::posix::ScopedFileCallInterceptor watch([&](orv::posix::FileCall, const std::string&) {
            for (const auto& entry : fs::directory_iterator(m_folders.common)) {
                if (entry.path().filename().string().rfind(".pcSpecificSettings.config.", 0) == 0) {
                    widestTemporary |= modeOf(entry.path());
                }
            }
            return 0;
        });
        ASSERT_TRUE(settings->saveSettingChanges());
    }
    EXPECT_EQ(widestTemporary, 0600U);
    EXPECT_EQ(modeOf(pcSpecific()), 0600U);
    EXPECT_NE(orv::test::readFileBytes(pcSpecific()).find("new-secret"), std::string::npos);
    EXPECT_EQ(modeOf(m_folders.common) & 022, 0U);
    // Files without secrets are as they were: the default for a new one.
    EXPECT_EQ(modeOf(common()), 0666U & ~orv::posix::processUmask());
}

TEST_F(PrivateSettingsFilesTest, APrivateFileStaysPrivateWhenNoSecretIsWrittenAgain) {
    {
        auto settings = start();
        settings->setStringSetting(VParamKey{kPcSpecific, kSecretId}, u"secret");
        ASSERT_TRUE(settings->saveSettingChanges());
    }
    ASSERT_EQ(modeOf(pcSpecific()), 0600U);
    // A run that does not declare the secret still writes the file with it inside.
    auto settings = start(false);
    settings->setIntegerSetting(VParamKey{kPcSpecific, kCounterId}, 3);
    ASSERT_TRUE(settings->saveSettingChanges());
    EXPECT_NE(orv::test::readFileBytes(pcSpecific()).find("secret"), std::string::npos);
    EXPECT_EQ(modeOf(pcSpecific()), 0600U);
}

TEST_F(PrivateSettingsFilesTest, AMissingFolderOfAPrivateFileIsMadeClosedToOthers) {
    fs::remove_all(m_folders.common);
    auto settings = start();
    settings->setStringSetting(VParamKey{kPcSpecific, kSecretId}, u"secret");
    ASSERT_TRUE(settings->saveSettingChanges());
    EXPECT_EQ(modeOf(pcSpecific()), 0600U);
    EXPECT_EQ(modeOf(m_folders.common) & 022, 0U);
}
