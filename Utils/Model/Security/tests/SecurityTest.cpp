#include "Platform/Dispatch/QueueDispatcher.h"
#include "Utils/Model/Security/AccessLevelManager.h"
#include "Utils/Model/Security/PasswordCheck.h"
#include "Utils/Model/Security/AuthenticatedCipher.h"
#include "Utils/Model/Security/ChecksummedFile.h"
#include "Utils/Model/Security/ComputerKey.h"
#include "Utils/Model/Security/PasswordDigest.h"
#include "Utils/Model/Security/QuoteCodeEncryptor.h"
#include "Utils/Model/Security/SecretKeyFile.h"
#include "Utils/Model/Security/SecurityPassword.h"
#include "Utils/Model/Security/SettingsSaver.h"

#include "Utils/Model/CoreUtils/CaptureAppender.h"
#include "Utils/Model/Services/StubAppSettingsManager.h"
#include "Utils/Model/CoreUtils/Text/StringTable.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/Checksums/MD5Calculator.h"
#include "Utils/Model/VParam/Kinds/StringParamInfo.h"
#include "Utils/Model/VParam/Enum/StringMapper.h"
#include "Utils/Model/VParam/Kinds/Key128BitParam.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

namespace {

struct PasswordCase {
    const char16_t* text;
    bool valid;
};

TEST(SecurityPasswordTest, RulesOfLengthClassesAndRepeats) {
    const std::u16string long128 = u"Aa1" + std::u16string(125, u'x').replace(0, 125, 125, u'b');
    std::u16string mixed128;
    for (int i = 0; i < 128; ++i) {
        mixed128.push_back(u"Ab1c"[i % 4]);
    }
    const std::u16string mixed129 = mixed128 + u"A";
    const PasswordCase cases[] = {
        {u"Abcdefgh12", true},      // one upper, seven lower, two digits
        {u"abcdefgh12", false},     // two classes
        {u"Abcdefg12", false},      // nine characters
        {u"AAAbcdefg12", false},    // three in a row
        {u"AAbcdefg12", true},      // two in a row is fine
        {u"abcdefghi 1", true},     // space counts as "other"
        {mixed128.c_str(), true},
        {mixed129.c_str(), false},
        {SecurityPassword::DEFAULT_PASSWORD, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SecurityPassword::isValidPassword(c.text), c.valid) << InternationalString(c.text).toUtf8();
    }
    EXPECT_FALSE(SecurityPassword::isValidPassword(static_cast<const char16_t*>(nullptr)));
}

TEST(SecurityPasswordTest, ChangeKeepsKeyUnlessOldIsCorrectAndNewIsValid) {
    SecurityPassword password(u"Abcdefgh12");
    EXPECT_TRUE(password.isCorrect(u"Abcdefgh12"));
    EXPECT_FALSE(password.change(u"Wrongpass12", u"Newpass1234"));
    EXPECT_FALSE(password.change(u"Abcdefgh12", u"short"));
    EXPECT_TRUE(password.isCorrect(u"Abcdefgh12"));
    EXPECT_TRUE(password.change(u"Abcdefgh12", u"Newpass1234"));
    EXPECT_TRUE(password.isCorrect(u"Newpass1234"));
    EXPECT_FALSE(password.isCorrect(u"Abcdefgh12"));
}

TEST(SecurityPasswordTest, HelpTextCarriesTheLimits) {
    auto table = makeEnglishCoreStringTable();
    table->setString(448, u"between %1!d! and %2!d! characters");
    ScopedStringTable scoped(table);
    EXPECT_EQ(SecurityPassword::getHelp(), InternationalString(u"between 10 and 128 characters"));
    EXPECT_EQ(SecurityPassword::getSecurityPasswordParamInfo().getId(), 13);
}

TEST(SecurityPasswordTest, WipeOverwritesInPlace) {
    InternationalString text(u"Secret123!");
    SecurityPassword::wipe(text);
    EXPECT_EQ(text, InternationalString(u"0000000000"));
}

TEST(PasswordDigestTest, Argon2idVerifiesOnlyTheSamePasswordAndName) {
    const std::string digest = PasswordDigest::hashArgon2id(u"Abcdefgh12", u"alice");
    ASSERT_EQ(digest.rfind("$argon2id$", 0), 0u);
    EXPECT_NE(digest.find("m=19456"), std::string::npos);
    EXPECT_NE(digest.find("t=2"), std::string::npos);
    EXPECT_TRUE(PasswordDigest::verifyArgon2id(digest, u"Abcdefgh12", u"alice"));
    EXPECT_FALSE(PasswordDigest::verifyArgon2id(digest, u"Abcdefgh13", u"alice"));
    EXPECT_FALSE(PasswordDigest::verifyArgon2id(digest, u"Abcdefgh12", u"bob"));
    EXPECT_NE(digest, PasswordDigest::hashArgon2id(u"Abcdefgh12", u"alice"));  // random salt
    EXPECT_FALSE(PasswordDigest::needsRehash(digest));
    EXPECT_FALSE(PasswordDigest::verifyArgon2id("$argon2i$garbage", u"Abcdefgh12", u"alice"));
    EXPECT_FALSE(PasswordDigest::verifyArgon2id(std::string(500, 'x'), u"Abcdefgh12", u"alice"));
}

TEST(PasswordDigestTest, DigestsAskingForExcessiveCostAreRefusedUnchecked) {
    const std::string digest = PasswordDigest::hashArgon2id(u"Abcdefgh12", u"alice");
    EXPECT_TRUE(PasswordDigest::isWithinCostLimits(digest));
    // Same salt and hash, other costs: a stored digest must not make a logon attempt
    // allocate gigabytes or run for minutes.
    const std::string tail = digest.substr(digest.find(",p=1$"));
    const std::string rest = tail.substr(4);
    for (const char* head : {"$argon2id$v=19$m=4194304,t=2", "$argon2id$v=19$m=19456,t=4000000",
                             "$argon2id$v=19$m=19456,t=2,p=8", "$argon2id$v=16$m=19456,t=2", "$argon2id$v=19$m=,t=2"}) {
        const std::string forged = std::string(head) + (std::string(head).find(",p=") == std::string::npos ? tail : "$" + rest);
        EXPECT_FALSE(PasswordDigest::isWithinCostLimits(forged)) << forged;
        EXPECT_FALSE(PasswordDigest::verifyArgon2id(forged, u"Abcdefgh12", u"alice")) << forged;
    }
}

TEST(PasswordDigestTest, LegacyDigestsStillVerify) {
    const auto sha = PasswordDigest::legacySha256(u"Abcdefgh12", u"alice");
    ASSERT_EQ(sha.size(), 32u);
    EXPECT_TRUE(PasswordDigest::verifyLegacy(sha, u"Abcdefgh12", u"alice"));
    EXPECT_FALSE(PasswordDigest::verifyLegacy(sha, u"Abcdefgh12", u"bob"));
    const auto bytes = PasswordDigest::utf16LeBytes(u"Abcdefgh12", u"alice");
    ASSERT_EQ(bytes.size(), 30u);
    EXPECT_EQ(bytes[0], 'A');
    EXPECT_EQ(bytes[1], 0);
    MD5Calculator md5;
    md5.calculate(bytes);
    EXPECT_TRUE(PasswordDigest::verifyLegacy(md5.getVectorResult(), u"Abcdefgh12", u"alice"));
    EXPECT_FALSE(PasswordDigest::verifyLegacy({}, u"Abcdefgh12", u"alice"));
}

TEST(PasswordCheckTest, RunsOnAWorkerWhileTheUiQueueIsServed) {
    const PasswordCheck check(PasswordDigest::hashArgon2id(u"Abcdefgh12", u"alice"), {}, InternationalString(u"alice"));
    auto dispatcher = orv::dispatch::QueueDispatcher::createForCurrentThread();
    orv::dispatch::Dispatcher::install(dispatcher);
    bool served = false;
    dispatcher->post([&] { served = true; });
    EXPECT_TRUE(check.matchesOffThread(InternationalString(u"Abcdefgh12")));
    EXPECT_TRUE(served);
    EXPECT_FALSE(check.matchesOffThread(InternationalString(u"Abcdefgh13")));
    orv::dispatch::Dispatcher::install(nullptr);
    EXPECT_FALSE(PasswordCheck::decoy().matches(u"Abcdefgh12"));
    const PasswordCheck legacy({}, PasswordDigest::legacySha256(u"Abcdefgh12", u"alice"), InternationalString(u"alice"));
    EXPECT_TRUE(legacy.matchesOffThread(InternationalString(u"Abcdefgh12")));
}

TEST(AccessLevelManagerTest, NextLevelsOnStandardAndFiveLevelLists) {
    auto& manager = AccessLevelManager::getReference();
    manager.resetToStandardLevels();
    EXPECT_EQ(manager.getNextLeastPrivilegedAccessLevel(0), 2);
    EXPECT_EQ(manager.getNextLeastPrivilegedAccessLevel(5), 10);
    EXPECT_EQ(manager.getNextLeastPrivilegedAccessLevel(10), 10);
    EXPECT_EQ(manager.getNextLeastPrivilegedAccessLevel(7), -1);
    auto table = makeEnglishCoreStringTable();
    table->setString(1116, u"Designer");
    table->setString(33583, u"Basic");
    ScopedStringTable scoped(table);
    std::vector<int> names{32071, 33583, 33533, 33534, 1116};
    manager.setAccessLevels({0, 2, 5, 10, 50}, names);
    EXPECT_EQ(manager.getNextLeastPrivilegedAccessLevel(10), 50);
    EXPECT_EQ(manager.getAvailableAccessLevels().back(), 50);
    EXPECT_EQ(manager.getAccessLevelMapper().getString(50), InternationalString(u"Designer"));
    EXPECT_EQ(manager.getAccessLevelMapper().getString(2), InternationalString(u"Basic"));
    manager.resetToStandardLevels();
}

class ChecksummedFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto stub = std::make_shared<StubAppSettingsManager>();
        stub->addSettingsClass(VParamKey(42015));
        stub->addChildAppSetting(m_info, VParamKey(42015), 0);
        AppModelServices::setAppSettingsManager(stub);
        SettingsSaver::setSaveFunction([this] { ++m_saves; });
        m_file = (m_dir / "UserAccounts.xml").string();
        orv::test::writeFileBytes(m_file, "<UserData/>");
    }
    void TearDown() override {
        SettingsSaver::setSaveFunction(nullptr);
        AppModelServices::setAppSettingsManager(std::make_shared<StubAppSettingsManager>());
    }

    Key128BitParamInfo m_info{42017, 0, 0, u"UserData", false, false};
    orv::test::TempDir m_dir;
    std::string m_file;
    int m_saves = 0;
};

TEST_F(ChecksummedFileTest, DetectsChangedFileAndOtherAdditionalHash) {
    const Key128Bit extra(std::string("0123456789abcdef"));
    const InternationalString path = InternationalString::fromUtf8(m_file);
    ChecksummedFile file(path.c_str(), VParamKey{42015, 42017}, extra);
    file.updateMD5Hash();
    EXPECT_EQ(m_saves, 1);
    EXPECT_TRUE(file.isMD5HashValid());
    EXPECT_FALSE(ChecksummedFile(path.c_str(), VParamKey{42015, 42017}, Key128Bit()).isMD5HashValid());
    orv::test::writeFileBytes(m_file, "<UserData/>!");
    EXPECT_FALSE(file.isMD5HashValid());
}

TEST(ComputerKeyTest, KeyFromInputsIsHexOfAddressAndNameUnderTheMask) {
    ComputerKeyInputs inputs;
    inputs.adapterAddress = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55};
    inputs.computerName = "host";
    const std::string plain = ComputerKey::buildKey(inputs);
    EXPECT_EQ(plain, "001122334455686F7374");
    inputs.volumeSerial = 0x000000FF;
    const std::string masked = ComputerKey::buildKey(inputs);
    EXPECT_EQ(masked.size(), 12u + 2u * 4u);
    EXPECT_EQ(masked.substr(0, 4), "FF11");  // byte 0 and byte 4 take the mask's low byte
    EXPECT_EQ(masked.substr(8, 2), "BB");
    EXPECT_EQ(ComputerKeyInputs::serialFromMachineId("0a1b2c3d4e5f"), 0x0a1b2c3du);
}

TEST(ComputerKeyTest, InjectedInputsAndTheRunningComputerGiveStableHex) {
    ComputerKey::setInputSource([] {
        ComputerKeyInputs inputs;
        inputs.computerName = "ab";
        return inputs;
    });
    ComputerKey::reset();
    EXPECT_EQ(ComputerKey::getReference().getKey(), "6162");
    ComputerKey::setInputSource(nullptr);
    ComputerKey::reset();
    const std::string real = ComputerKey::getReference().getKey();
    EXPECT_EQ(real.size() % 2, 0u);
    EXPECT_EQ(real.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    EXPECT_EQ(real, ComputerKey::buildKey(ComputerKeyInputs::readFromSystem()));
    ComputerKey::reset();
}

TEST(QuoteCodeEncryptorTest, CodesHaveTheirFormAndOnlyTheMatchingCodeIsAccepted) {
    QuoteCodeEncryptor encryptor;
    encryptor.generateQuoteCode();
    const InternationalString quote = encryptor.getQuoteCode();
    ASSERT_EQ(quote.size(), 8u);
    EXPECT_EQ(quote.find_first_not_of(u"0123456789"), std::u16string::npos);
    const InternationalString code = encryptor.calculateRecoveryCode();
    ASSERT_EQ(code.size(), 6u);
    EXPECT_TRUE(encryptor.validateRecoveryCode(code));
    InternationalString wrong = code;
    wrong[5] = wrong[5] == u'9' ? u'0' : static_cast<char16_t>(wrong[5] + 1);
    for (const InternationalString& text : {wrong, InternationalString(code + u" "), InternationalString(u"")}) {
        SCOPED_TRACE("code " + testing::PrintToString(text));
        EXPECT_FALSE(encryptor.validateRecoveryCode(text));
    }
    QuoteCodeEncryptor issuer;
    issuer.setQuoteCode(quote);
    EXPECT_EQ(issuer.calculateRecoveryCode(), code);  // the issuing side computes the same
    EXPECT_EQ(QuoteCodeEncryptor::getQuoteCodeStringParamInfo().getId(), 13);
}

TEST(QuoteCodeEncryptorTest, LimiterBacksOffAndStops) {
    std::vector<std::int64_t> waits;
    RecoveryAttemptLimiter limiter([&](std::int64_t ms) { waits.push_back(ms); });
    for (int i = 1; i < RecoveryAttemptLimiter::maximumAttempts; ++i) {
        EXPECT_TRUE(limiter.recordFailureAndWait());
    }
    EXPECT_FALSE(limiter.recordFailureAndWait());
    EXPECT_EQ(waits, (std::vector<std::int64_t>{1000, 2000, 4000, 8000}));
}

TEST(SecretKeyFileTest, CreatedOwnerOnlyAndReadBack) {
    orv::test::TempDir dir;
    const auto path = InternationalString::fromUtf8((dir / "UserAccounts.key").string());
    SecretKeyFile file(path);
    EXPECT_FALSE(file.exists());
    const auto created = file.loadOrCreate();
    ASSERT_TRUE(created.has_value());
    struct stat info {};
    ASSERT_EQ(::stat(path.toUtf8().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(file.load(), created);
    EXPECT_EQ(file.loadOrCreate(), created);
    ::chmod(path.toUtf8().c_str(), 0644);
    EXPECT_FALSE(file.load().has_value());  // readable by others: refused
    orv::test::writeFileBytes((dir / "short.key"), "abc");
    ::chmod((dir / "short.key").c_str(), 0600);
    EXPECT_FALSE(SecretKeyFile(InternationalString::fromUtf8((dir / "short.key").string())).load().has_value());
}

TEST(SecretKeyFileTest, CreationNeverReplacesAKeyThatAppearedAndLeavesNoTemporaryFile) {
    orv::test::TempDir dir;
    const auto path = InternationalString::fromUtf8((dir / "UserAccounts.key").string());
    // Another writer's key is already in place (as if it won a race with this one).
    SecretKeyFile::Key theirs{};
    theirs.fill(0x5A);
    orv::test::writeFileBytes((dir / "UserAccounts.key"), std::string(theirs.begin(), theirs.end()));
    ::chmod((dir / "UserAccounts.key").c_str(), 0600);
    EXPECT_EQ(SecretKeyFile(path).loadOrCreate(), theirs);
    // A fresh key is complete and alone in the folder once created.
    std::filesystem::remove(dir / "UserAccounts.key");
    ASSERT_TRUE(SecretKeyFile(path).loadOrCreate().has_value());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
    EXPECT_EQ(std::filesystem::file_size(dir / "UserAccounts.key"), SecretKeyFile::keyBytes);
    // A symbolic link in place of the key is never followed.
    std::filesystem::remove(dir / "UserAccounts.key");
    std::filesystem::create_symlink(dir / "elsewhere.key", dir / "UserAccounts.key");
    EXPECT_FALSE(SecretKeyFile(path).loadOrCreate().has_value());
    EXPECT_FALSE(std::filesystem::exists(dir / "elsewhere.key"));
    // Nor is a pipe in its place waited on.
    std::filesystem::remove(dir / "UserAccounts.key");
    ASSERT_EQ(::mkfifo((dir / "UserAccounts.key").c_str(), 0600), 0);
    EXPECT_FALSE(SecretKeyFile(path).loadOrCreate().has_value());
}

TEST(SecretKeyFileTest, NewFoldersAreNeverWritableByOthers) {
    orv::test::TempDir dir;
    const mode_t previous = ::umask(0);
    const auto folder = InternationalString::fromUtf8((dir / "a" / "b").string());
    const bool created = SecretKeyFile::createPrivateFolder(folder);
    ::umask(previous);
    ASSERT_TRUE(created);
    for (const auto& level : {dir / "a", dir / "a" / "b"}) {
        SCOPED_TRACE("folder " + level.string());
        struct stat info {};
        ASSERT_EQ(::stat(level.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0022, 0u);
    }
}

TEST(SecretKeyFileTest, FolderLosesWriteForOthers) {
    orv::test::TempDir dir;
    ::chmod(dir.path().c_str(), 0777);
    EXPECT_TRUE(SecretKeyFile::restrictFolder(InternationalString::fromUtf8(dir.path().string())));
    struct stat info {};
    ::stat(dir.path().c_str(), &info);
    EXPECT_EQ(info.st_mode & 0022, 0u);
}

TEST(AuthenticatedCipherTest, SealOpenAndRefuseChanges) {
    SecretKeyFile::Key key{};
    key[0] = 1;
    const std::vector<std::uint8_t> plain{'<', 'x', '/', '>'};
    const auto sealed = AuthenticatedCipher::seal(key, plain);
    ASSERT_TRUE(sealed.has_value());
    EXPECT_EQ(sealed->size(), plain.size() + 33u);
    EXPECT_TRUE(AuthenticatedCipher::looksSealed(*sealed));
    EXPECT_EQ(AuthenticatedCipher::open(key, *sealed), plain);
    for (std::size_t i = 0; i < sealed->size(); ++i) {
        auto damaged = *sealed;
        damaged[i] ^= 0x01;
        EXPECT_FALSE(AuthenticatedCipher::open(key, damaged).has_value()) << i;
    }
    SecretKeyFile::Key other = key;
    other[31] = 9;
    EXPECT_FALSE(AuthenticatedCipher::open(other, *sealed).has_value());
    EXPECT_FALSE(AuthenticatedCipher::open(key, std::vector<std::uint8_t>(sealed->begin(), sealed->begin() + 20)));
    EXPECT_EQ(hmacSha256(key, plain).size(), 32u);
    EXPECT_NE(hmacSha256(key, plain), hmacSha256(other, plain));
}

}  // namespace
