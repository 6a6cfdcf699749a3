#include "Utils/Model/Users/UserAccountsFile.h"
#include "Utils/Model/Users/UserManagerListener.h"
#include "Utils/Model/Users/tests/UsersTestSupport.h"

#include "Utils/Model/Base/WallClock.h"
#include "Utils/Model/Checksums/MD5Calculator.h"
#include "Utils/Model/CoreUtils/CaptureAppender.h"
#include "Utils/Model/CoreUtils/InvalidFileFormatException.h"
#include "Utils/Model/CoreUtils/AssertionLogger.h"
#include "Utils/Model/Security/ChecksummedFile.h"
#include "Utils/Model/Security/PasswordDigest.h"
#include "Utils/Model/Security/QuoteCodeEncryptor.h"
#include "Utils/Model/VParam/BaseIntegerParam.h"
#include "Utils/Model/VParam/Kinds/Key128BitParam.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

namespace {

class RecordingUserListener : public UserManagerListener {
public:
    void newUserCreated(const char16_t* id) override { events.push_back(u"new " + std::u16string(id)); }
    void userDeleted(const char16_t* id) override { events.push_back(u"deleted " + std::u16string(id)); }
    void userDetailsChanged(const char16_t* id) override { events.push_back(u"details " + std::u16string(id)); }
    void userPasswordChanged(const char16_t* id) override { events.push_back(u"password " + std::u16string(id)); }
    void userAccountsRecovered() override { events.push_back(u"recovered"); }
    std::vector<std::u16string> events;
};

class UserManagerTest : public ::testing::Test, public UsersFixture {
protected:
    std::vector<std::uint8_t> storedCheck() const {
        auto* param = dynamic_cast<const Key128BitParam*>(
            settings->getParam(VParamKey{UserManager::settingsGroupId, UserManager::userDataId}));
        return param != nullptr ? param->getBytes() : std::vector<std::uint8_t>{};
    }
    std::int32_t storedHashType() const {
        auto* param = dynamic_cast<const BaseIntegerParam*>(
            settings->getParam(VParamKey{UserManager::settingsGroupId, UserManager::userHashTypeId}));
        return param != nullptr ? param->getValueAsLong() : -1;
    }
    void setStoredCheck(const std::vector<std::uint8_t>& bytes, std::int32_t type) {
        dynamic_cast<Key128BitParam*>(
            settings->getEditableParam(VParamKey{UserManager::settingsGroupId, UserManager::userDataId}))
            ->setBytes(bytes.data(), static_cast<std::int32_t>(bytes.size()));
        settings->setIntegerSetting(VParamKey{UserManager::settingsGroupId, UserManager::userHashTypeId}, type);
    }
    InternationalString correctRecoveryCode() const {
        QuoteCodeEncryptor issuer;
        issuer.setQuoteCode(client.lastQuote);
        return issuer.calculateRecoveryCode();
    }
};

TEST_F(UserManagerTest, FirstStartCreatesBuiltInAccountsFileKeyAndCheck) {
    RecordingUserListener listener;
    SessionManager::getReference().createDefaultSession(client);
    UserManager::getReference().addListener(listener);
    UserManager& users = startUsers();
    UserManager::getReference().removeListener(listener);

    EXPECT_EQ(client.recoveryRequests, 0);
    EXPECT_EQ(users.getUserIds(), (std::vector<InternationalString>{u"Designer", u"Administrator", u"User", u"Noone"}));
    for (const UserAccount* account : users.getAccounts()) {
        EXPECT_TRUE(account->mustPasswordBeChanged());
        EXPECT_TRUE(account->isCorrectPassword(u"582917364150"));
        EXPECT_FALSE(account->hasLegacyPasswordDigest());
    }
    EXPECT_EQ(users.getNooneAccount()->getAccessLevelString(), InternationalString(u"No access"));
    EXPECT_EQ(users.getDesignerAccount()->getAccessLevel(), 50);
    EXPECT_EQ(listener.events, (std::vector<std::u16string>{u"recovered"}));
    struct stat info {};
    ASSERT_EQ(::stat(path("UserAccounts.key").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(path("UserAccounts.dat").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0077, 0u);
    EXPECT_EQ(storedCheck().size(), 32u);
    EXPECT_EQ(storedHashType(), 2);
}

TEST_F(UserManagerTest, DefaultPasswordComesFromItsSetting) {
    SessionManager::getReference();
    UserManager::getReference();
    settings->setStringSetting(VParamKey{UserManager::settingsGroupId, UserManager::defaultPasswordId}, u"Other-Default1");
    UserManager& users = startUsers();
    EXPECT_TRUE(users.getNooneAccount()->isCorrectPassword(u"Other-Default1"));
    EXPECT_FALSE(users.getNooneAccount()->isCorrectPassword(u"582917364150"));
}

TEST_F(UserManagerTest, SavedAccountsAndLargeRetryTimeReadBackInOrder) {
    UserManager& users = startUsers();
    auto extra = users.createAccount();
    extra->setParameter(UserAccount::UserId, InternationalString(u"alice"));
    extra->setAccessLevel(5);
    InternationalString password(u"Alice-pass1");
    extra->setPassword(password);
    EXPECT_EQ(password, InternationalString(u"00000000000"));
    ASSERT_TRUE(users.addNewUser(std::move(extra)));
    const std::int64_t later = (std::int64_t{1} << 33) + 17;  // beyond 32 bits
    users.setNextLogonTime(later);

    restart();
    UserManager& reloaded = startUsers();
    EXPECT_EQ(client.recoveryRequests, 0);
    EXPECT_EQ(reloaded.getUserIds(),
              (std::vector<InternationalString>{u"Designer", u"Administrator", u"User", u"Noone", u"alice"}));
    EXPECT_EQ(reloaded.getNextLogonTime(), later);
    ASSERT_NE(reloaded.getUser(u"ALICE"), nullptr);
    EXPECT_TRUE(reloaded.getUser(u"ALICE")->isCorrectPassword(u"Alice-pass1"));
}

TEST_F(UserManagerTest, ChangedFileDoesNotOpenAndOnlyNooneRemains) {
    startUsers();
    restart();
    auto bytes = orv::test::readFileBytes(path("UserAccounts.dat"));
    bytes[bytes.size() / 2] ^= 0x20;
    orv::test::writeFileBytes(path("UserAccounts.dat"), bytes);
    UserManager& users = startUsers();
    EXPECT_EQ(client.recoveryRequests, 0);  // changed sealed bytes do not decrypt at all
    EXPECT_EQ(users.getUserIds(), (std::vector<InternationalString>{u"Noone"}));
    EXPECT_TRUE(client.reported(u"Unable to initialise the user manager."));
    EXPECT_TRUE(client.reported(u"Only the default account exists.  You will be unable to log onto ORV."));
    EXPECT_FALSE(users.save());  // the unreadable file is kept for the administrator
    EXPECT_EQ(orv::test::readFileBytes(path("UserAccounts.dat")), bytes);
}

TEST_F(UserManagerTest, OversizedFileIsRefusedWithoutBeingReadWhole) {
    const auto small = InternationalString::fromUtf8(path("small.bin"));
    orv::test::writeFileBytes(path("small.bin"), std::string(100, 'x'));
    EXPECT_EQ(UserManager::loadFileAtMost(small, 100).value_or(std::vector<std::uint8_t>{}).size(), 100u);
    EXPECT_FALSE(UserManager::loadFileAtMost(small, 99).has_value());
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
    {
        ScopedLogCapture asserts(getAssertionLogger());
        EXPECT_FALSE(UserManager::loadFileAtMost(InternationalString::fromUtf8(path("pipe")), 100).has_value());
        EXPECT_EQ(asserts.getMessages(), (std::vector<InternationalString>{u"Assertion Failed [ifs.good()]"}));
    }

    startUsers();
    restart();
    // A sparse file far beyond the limit: refused after the limit, the file itself kept.
    std::filesystem::resize_file(path("UserAccounts.dat"), std::uintmax_t{8} << 30);
    UserManager& users = startUsers();
    EXPECT_EQ(users.getUserIds(), (std::vector<InternationalString>{u"Noone"}));
    EXPECT_EQ(std::filesystem::file_size(path("UserAccounts.dat")), std::uintmax_t{8} << 30);
}

TEST_F(UserManagerTest, ReplacedCheckOrEmptyCheckIsNotAccepted) {
    startUsers();
    restart();
    setStoredCheck({}, 2);
    UserManager& users = startUsers();
    EXPECT_EQ(client.recoveryRequests, 1);  // cancelled
    EXPECT_EQ(users.getUserIds().size(), 1u);
}

TEST_F(UserManagerTest, MissingFileWithKeyAndCheckIsTamperingAndRecoveryIsLimited) {
    startUsers();
    restart();
    std::filesystem::remove(path("UserAccounts.dat"));
    client.recoveryCodes = {u"000000", u"111111", u"222222", u"333333", u"444444", u"555555"};
    UserManager& users = startUsers();
    EXPECT_EQ(client.recoveryRequests, RecoveryAttemptLimiter::maximumAttempts);
    EXPECT_EQ(waits, (std::vector<std::int64_t>{1000, 2000, 4000, 8000}));
    EXPECT_EQ(users.getUserIds(), (std::vector<InternationalString>{u"Noone"}));
}

// Answers each recovery request with the code that belongs to the quote shown.
class IssuingClientServices : public ScriptedClientServices {
public:
    bool retrieveRecoveryCode(const InternationalString& quote, InternationalString& code) override {
        ++recoveryRequests;
        QuoteCodeEncryptor issuer;
        issuer.setQuoteCode(quote);
        code = issuer.calculateRecoveryCode();
        return true;
    }
};

TEST_F(UserManagerTest, AcceptedRecoveryKeepsAccountsAndForcesNewPasswords) {
    startUsers();
    UserManager::getReference().getUser(u"Administrator")->clearForcePasswordChangeFlag();
    UserManager::getReference().save();
    restart();
    setStoredCheck(std::vector<std::uint8_t>(32, 7), 2);  // the file no longer matches its check
    IssuingClientServices issuing;
    SessionManager::getReference().createDefaultSession(client);
    UserManager& users = UserManager::getReference();
    users.setRecoveryClientServices([&]() -> ClientServices& { return issuing; });
    users.loadAccounts();
    EXPECT_EQ(issuing.recoveryRequests, 1);
    EXPECT_TRUE(client.reported(u"The accounts file has been recovered."));
    ASSERT_NE(users.getUser(u"Administrator"), nullptr);
    EXPECT_TRUE(users.getUser(u"Administrator")->mustPasswordBeChanged());
    restart();
    EXPECT_EQ(startUsers().getUserIds().size(), 4u);  // a fresh check was stored
    EXPECT_EQ(client.recoveryRequests, 0);
}

TEST_F(UserManagerTest, RecoveryCodesFollowTheIssuingSecretSetting) {
    // Answers with the code that an issuer holding `secret` computes.
    struct SecretIssuer : ScriptedClientServices {
        bool retrieveRecoveryCode(const InternationalString& quote, InternationalString& code) override {
            ++recoveryRequests;
            const std::string inUse = QuoteCodeEncryptor::getIssuingSecret();
            QuoteCodeEncryptor::setIssuingSecret(secret);
            QuoteCodeEncryptor issuer;
            issuer.setQuoteCode(quote);
            code = issuer.calculateRecoveryCode();
            QuoteCodeEncryptor::setIssuingSecret(inUse);
            return true;
        }
        std::string secret;
    } issuer;
    startUsers();
    settings->setStringSetting(VParamKey{UserManager::settingsGroupId, UserManager::recoverySecretId},
                               u"Distributor-2027");
    std::int64_t when = WallClock::nowUtcSeconds();
    for (const char* secret : {QuoteCodeEncryptor::defaultIssuingSecret, "Distributor-2027"}) {
        const ScopedWallClock later(when += 3600);  // wrong codes of the round before make the next wait
        restart();
        setStoredCheck(std::vector<std::uint8_t>(32, 7), 2);
        issuer.secret = secret;
        issuer.recoveryRequests = 0;
        SessionManager::getReference().createDefaultSession(client);
        UserManager& users = UserManager::getReference();
        users.setRecoveryClientServices([&]() -> ClientServices& { return issuer; });
        users.setRecoverySleeper([](std::int64_t) {});
        users.loadAccounts();
        const bool builtIn = std::string(secret) == QuoteCodeEncryptor::defaultIssuingSecret;
        EXPECT_EQ(issuer.recoveryRequests, builtIn ? RecoveryAttemptLimiter::maximumAttempts : 1) << secret;
        EXPECT_EQ(users.getUserIds().size(), builtIn ? 1u : 4u) << secret;
    }
    QuoteCodeEncryptor::setIssuingSecret(QuoteCodeEncryptor::defaultIssuingSecret);
}

TEST_F(UserManagerTest, OlderEncryptedFileWithOlderCheckIsReadAndRewrittenSealed) {
    startUsers();
    UserManager& first = UserManager::getReference();
    // An account as an older version wrote it: SHA-256 digest in "Password", no Argon2id.
    auto old = first.createAccount();
    old->setParameter(UserAccount::UserId, InternationalString(u"bob"));
    old->setAccessLevel(10);
    old->clearForcePasswordChangeFlag();
    const auto sha = PasswordDigest::legacySha256(u"Bob-password1", u"bob");
    dynamic_cast<RawBufferParam*>(old->getEditableParam(std::uint16_t{UserAccount::Password}))->setBytes(sha);
    first.addNewUser(std::move(old));
    const auto document = UserAccountsFile::buildDocument(0, first.getAccounts());
    restart();
    std::filesystem::remove(path("UserAccounts.key"));  // an installation the older version wrote
    const std::string computerKey = ComputerKey::getReference().getKey();
    const auto legacy = UserAccountsFile::sealLegacy(computerKey, document);
    EXPECT_EQ(legacy.size() % 16, 0u);
    orv::test::writeFileBytes(path("UserAccounts.dat"), std::string(legacy.begin(), legacy.end()));
    setStoredCheck(UserAccountsFile::legacyDataCheck(legacy, InternationalString::fromAscii(computerKey)), 1);

    UserManager& users = startUsers();
    EXPECT_EQ(client.recoveryRequests, 0);
    ASSERT_NE(users.getUser(u"bob"), nullptr);
    EXPECT_TRUE(users.getUser(u"bob")->hasLegacyPasswordDigest());
    EXPECT_TRUE(users.getUser(u"bob")->isCorrectPassword(u"Bob-password1"));
    const auto rewritten = orv::test::readFileBytes(path("UserAccounts.dat"));
    EXPECT_EQ(rewritten.substr(0, 4), "ORVG");
    EXPECT_EQ(storedHashType(), 2);

    // The older form may not come back once the stronger check is in place, neither with
    // the stronger check's type nor with its own (a downgrade of the settings too).
    for (const std::int32_t hashType : {2, 1}) {
        restart();
        client.recoveryRequests = 0;
        orv::test::writeFileBytes(path("UserAccounts.dat"), std::string(legacy.begin(), legacy.end()));
        setStoredCheck(UserAccountsFile::legacyDataCheck(legacy, InternationalString::fromAscii(computerKey)), hashType);
        EXPECT_EQ(startUsers().getUserIds().size(), 1u) << hashType;
        EXPECT_EQ(client.recoveryRequests, 1) << hashType;
    }
}

TEST_F(UserManagerTest, OlderPlainFileIsReadOnceAndReplaced) {
    startUsers();
    const auto document = UserAccountsFile::buildDocument(42, UserManager::getReference().getAccounts());
    const auto placeOlderFile = [&] {
        restart();
        std::filesystem::remove(path("UserAccounts.dat"));
        orv::test::writeFileBytes(path("UserAccounts.xml"), std::string(document.begin(), document.end()));
        const auto value =
            UserAccountsFile::installationValue(InternationalString::fromAscii(ComputerKey::getReference().getKey()));
        const InternationalString xmlPath = InternationalString::fromUtf8(path("UserAccounts.xml"));
        ChecksummedFile(xmlPath.c_str(), VParamKey{UserManager::settingsGroupId, UserManager::userDataId},
                        Key128Bit(value.data(), 16))
            .updateMD5Hash();
    };
    // Where the sealed form is already in use, an older file with a matching older check
    // is a downgrade: it is not trusted without recovery, and it is kept, not replaced.
    placeOlderFile();
    EXPECT_EQ(startUsers().getUserIds().size(), 1u);
    EXPECT_EQ(client.recoveryRequests, 1);
    EXPECT_TRUE(std::filesystem::exists(path("UserAccounts.xml")));

    placeOlderFile();
    // An installation the older version wrote: no key, and the older kind of check.
    std::filesystem::remove(path("UserAccounts.key"));
    settings->setIntegerSetting(VParamKey{UserManager::settingsGroupId, UserManager::userHashTypeId}, 1);
    client.recoveryRequests = 0;
    UserManager& users = startUsers();
    EXPECT_EQ(client.recoveryRequests, 0);
    EXPECT_EQ(users.getUserIds().size(), 4u);
    EXPECT_EQ(users.getNextLogonTime(), 42);
    EXPECT_FALSE(std::filesystem::exists(path("UserAccounts.xml")));
    EXPECT_TRUE(std::filesystem::exists(path("UserAccounts.dat")));
}

TEST_F(UserManagerTest, FileFromAnotherComputerKeyDoesNotOpen) {
    startUsers();
    restart();
    std::filesystem::remove(path("UserAccounts.key"));
    SecretKeyFile(InternationalString::fromUtf8(path("UserAccounts.key"))).loadOrCreate();  // a different key
    UserManager& users = startUsers();
    EXPECT_EQ(users.getUserIds().size(), 1u);
    EXPECT_GE(client.recoveryRequests, 0);
}

TEST_F(UserManagerTest, NamesPasswordsAndDigestForms) {
    UserManager& users = startUsers();
    EXPECT_NE(users.getUser(u"ADMINISTRATOR"), nullptr);
    EXPECT_EQ(users.getUser(u"noone"), users.getNooneAccount());
    EXPECT_EQ(users.getUser(u"designer"), users.getDesignerAccount());

    auto account = users.createAccount();
    account->setParameter(UserAccount::UserId, InternationalString(u"carol"));
    InternationalString password(u"Carol-pass1");
    account->setPassword(password);
    EXPECT_TRUE(account->isCorrectPassword(u"Carol-pass1"));
    account->setParameter(UserAccount::UserId, InternationalString(u"carol2"));
    EXPECT_FALSE(account->isCorrectPassword(u"Carol-pass1"));  // the name is part of the digest

    // A 16-byte MD5 digest of an older version verifies; setting the password replaces it.
    auto legacy = users.createAccount();
    legacy->setParameter(UserAccount::UserId, InternationalString(u"dave"));
    MD5Calculator md5;
    md5.calculate(PasswordDigest::utf16LeBytes(u"Dave-pass12", u"dave"));
    dynamic_cast<RawBufferParam*>(legacy->getEditableParam(std::uint16_t{UserAccount::Password}))
        ->setBytes(md5.getVectorResult());
    EXPECT_TRUE(legacy->isCorrectPassword(u"Dave-pass12"));
    UserAccount& dave = *legacy;
    users.addNewUser(std::move(legacy));
    InternationalString next(u"Dave-pass13");
    users.updateUserAccountPassword(dave, next);
    EXPECT_FALSE(dave.hasLegacyPasswordDigest());
    EXPECT_TRUE(dave.isCorrectPassword(u"Dave-pass13"));
}

TEST_F(UserManagerTest, AccountsFromOutsideNeitherReplaceNorBecomeBuiltInOnesNorDesigners) {
    UserManager& users = startUsers();
    for (const char16_t* name : {u"designer", u"NOONE"}) {
        auto impostor = users.createAccount();
        impostor->setParameter(UserAccount::UserId, InternationalString(name));
        EXPECT_FALSE(users.addNewUser(std::move(impostor))) << InternationalString(name).toUtf8();
    }
    auto second = users.createAccount();
    second->setParameter(UserAccount::UserId, InternationalString(u"eve"));
    second->setParameter(UserAccount::UniqueID, UserAccount::DesignerUniqueId);
    EXPECT_FALSE(users.addNewUser(std::move(second)));
    EXPECT_EQ(users.getUserIds(), (std::vector<InternationalString>{u"Designer", u"Administrator", u"User", u"Noone"}));
    EXPECT_EQ(users.getDesignerAccount()->getAccessLevel(), 50);

    // Raising an ordinary account to the designer's level does not hold, when added or edited.
    auto raised = users.createAccount();
    raised->setParameter(UserAccount::UserId, InternationalString(u"mallory"));
    raised->setAccessLevel(50);
    ASSERT_TRUE(users.addNewUser(std::move(raised)));
    UserAccount& mallory = *users.getUser(u"mallory");
    EXPECT_EQ(mallory.getAccessLevel(), 2);
    mallory.setAccessLevel(50);
    users.updateUserAccount(u"mallory", mallory);
    EXPECT_EQ(mallory.getAccessLevel(), 2);
}

TEST_F(UserManagerTest, AddingAnExistingNameReplacesItAndValidationFixesLevels) {
    UserManager& users = startUsers();
    RecordingUserListener listener;
    users.addListener(listener);
    ScopedLogCapture asserts(getAssertionLogger());
    auto replacement = users.createAccount();
    replacement->setParameter(UserAccount::UserId, InternationalString(u"USER"));
    replacement->setAccessLevel(50);
    ASSERT_TRUE(users.addNewUser(std::move(replacement)));
    EXPECT_EQ(users.getUserIds(), (std::vector<InternationalString>{u"Designer", u"Administrator", u"Noone", u"USER"}));
    EXPECT_TRUE(users.validateAccounts());
    EXPECT_EQ(users.getUser(u"user")->getAccessLevel(), 2);
    // The built-in accounts cannot be deleted: logoff falls back to the no-one account.
    EXPECT_FALSE(users.deleteUser(u"Noone"));
    EXPECT_TRUE(users.validateAccounts());
    users.removeListener(listener);
    EXPECT_EQ(listener.events, (std::vector<std::u16string>{u"new USER"}));
}

TEST_F(UserManagerTest, BuiltInAccountsAreRecreatedAndFollowTheLanguage) {
    UserManager& users = startUsers();
    ASSERT_TRUE(users.createDesignerAccount());
    EXPECT_EQ(users.getUserIds(), (std::vector<InternationalString>{u"Administrator", u"User", u"Noone", u"Designer"}));
    auto french = makeUsersStringTable();
    french->setString(1131, u"Personne");
    ScopedStringTable scoped(french);
    EXPECT_TRUE(users.updateDefaultAccounts());
    EXPECT_EQ(users.getNooneAccount()->getUserId(), InternationalString(u"Personne"));
    EXPECT_EQ(users.getUser(u"noone"), users.getNooneAccount());  // the encoding name still finds it
    EXPECT_TRUE(users.getNooneAccount()->isCorrectPassword(u"582917364150"));
    EXPECT_FALSE(users.updateDefaultAccounts());
}

TEST_F(UserManagerTest, ABuiltInNameTakenOverByTheOtherBuiltInAccountRemovesNeither) {
    UserManager& users = startUsers();
    // The new language names the designer what the old one named the no-one account.
    auto other = makeUsersStringTable();
    other->setString(1116, u"Noone");
    other->setString(1131, u"Nobody");
    ScopedStringTable scoped(other);
    EXPECT_TRUE(users.updateDefaultAccounts());
    ASSERT_NE(users.getNooneAccount(), nullptr);
    ASSERT_NE(users.getDesignerAccount(), nullptr);
    EXPECT_EQ(users.getDesignerAccount()->getUserId(), InternationalString(u"Noone"));
    EXPECT_EQ(users.getNooneAccount()->getUserId(), InternationalString(u"Nobody"));
    EXPECT_EQ(users.getUserIds().size(), 4u);
}

TEST_F(UserManagerTest, WithoutHashCheckingNothingIsWritten) {
    SessionManager::getReference().createDefaultSession(client);
    UserManager& users = UserManager::getReference();
    users.setIsHashCheckingEnabled(false);
    users.loadAccounts();
    EXPECT_TRUE(users.save());
    EXPECT_FALSE(std::filesystem::exists(path("UserAccounts.dat")));
}

TEST_F(UserManagerTest, WithoutTheSettingsGroupNoSettingIsAdded) {
    settings = std::make_shared<StubAppSettingsManager>();
    AppModelServices::setAppSettingsManager(settings);
    ScopedLogCapture asserts(getAssertionLogger());
    UserManager::getReference();
    int parentReports = 0;
    for (const auto& message : asserts.getMessages()) {
        parentReports += message.toUtf8().find("pParentInfo != NULL") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(parentReports, 4);  // data check, its kind, the default password and the recovery secret
}

TEST_F(UserManagerTest, DocumentHasItsFixedFormAndReadsBackLastRetryTimeAndLaterAccounts) {
    UserManager& users = startUsers();
    const auto bytes = UserAccountsFile::buildDocument(-5, {users.getNooneAccount()});
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
                         "<UserData serialisationVersion=\"1.00.00\">\n"
                         "\t<param id=\"42020\" name=\"RetryTime\" value=\"-5\"/>\n"
                         "\t<paramObject id=\"0\" name=\"UserAccount\">\n"
                         "\t\t<param id=\"850\" name=\"UserId\" value=\"Noone\"/>\n",
                         0),
              0u);
    EXPECT_NE(text.find("<param id=\"857\" name=\"UniqueID\" value=\"-2\"/>"), std::string::npos);
    EXPECT_EQ(text.find('\r'), std::string::npos);

    // Two retry times and two accounts of one name (in another case): the last of each wins.
    const std::string account = "<paramObject id=\"0\" name=\"UserAccount\"><param id=\"850\" name=\"UserId\" "
                                "value=\"%s\"/><param id=\"852\" name=\"AccessLevel\" value=\"%s\"/></paramObject>";
    auto accountXml = [&](const char* name, const char* level) {
        std::string xml = account;
        xml.replace(xml.find("%s"), 2, name);
        xml.replace(xml.find("%s"), 2, level);
        return xml;
    };
    const std::string handMade = "<?xml version=\"1.0\"?><UserData serialisationVersion=\"2.00.00\">"
                                 "<param id=\"42020\" name=\"RetryTime\" value=\"7\"/>" +
                                 accountXml("carol", "5") +
                                 "<param id=\"42020\" name=\"RetryTime\" value=\"9000000000\"/>" +
                                 accountXml("CAROL", "10") + "</UserData>";
    ScopedLogCapture asserts(getAssertionLogger());
    const auto contents = UserAccountsFile::parseDocument(UserAccountsFile::Bytes(handMade.begin(), handMade.end()),
                                                          users.getUserAccountClassInfo());
    EXPECT_EQ(contents.retryTime, std::optional<std::int64_t>(9000000000));
    ASSERT_EQ(contents.accounts.size(), 2u);  // the manager's addUser keeps the later one
    EXPECT_EQ(contents.accounts[1]->getAccessLevel(), 10);
    ASSERT_EQ(asserts.getMessages().size(), 1u);  // the other version is reported, then read
    EXPECT_EQ(asserts.getMessages()[0],
              InternationalString(u"Assertion Failed [walker.getFileVersion() == s_xmlFileVersion]"));
    EXPECT_THROW(UserAccountsFile::parseDocument(UserAccountsFile::Bytes{'<', 'U'}, users.getUserAccountClassInfo()),
                 InvalidFileFormatException);
}

TEST(UserAccountsFileTest, OlderCipherFillsToSixteenAndReadingCutsTheFill) {
    const UserAccountsFile::Bytes document(17, 'x');
    const auto stored = UserAccountsFile::sealLegacy("0123456789ABCDEF0123", document);
    EXPECT_EQ(stored.size(), 32u);
    EXPECT_EQ(UserAccountsFile::open(stored, std::nullopt, "0123456789ABCDEF0123"), document);
    EXPECT_THROW(UserAccountsFile::open(UserAccountsFile::Bytes(stored.begin(), stored.begin() + 31), std::nullopt,
                                        "0123456789ABCDEF0123"),
                 InvalidFileFormatException);
}

TEST(UserAccountsFileTest, SixtyFourBitTextsAreCheckedStrictly) {
    EXPECT_EQ(UserAccountsFile::textToInt64(u"-9223372036854775808"), INT64_MIN);
    EXPECT_EQ(UserAccountsFile::textToInt64(u"9223372036854775807"), INT64_MAX);
    for (const char16_t* bad : {u"", u"-", u"9223372036854775808", u"12a", u" 1", u"+1"}) {
        SCOPED_TRACE("input \"" + toUtf8(bad) + '"');
        EXPECT_FALSE(UserAccountsFile::textToInt64(bad).has_value());
    }
    const std::vector<std::uint8_t> doc(17, 'a');
    const auto sealed = UserAccountsFile::sealLegacy("0123456789ABCDEF", doc);
    EXPECT_EQ(sealed.size(), 32u);
    EXPECT_EQ(UserAccountsFile::open(sealed, std::nullopt, "0123456789ABCDEF"), doc);
}

}  // namespace

namespace {

class UserManagerFolderTest : public ::testing::Test, public UsersFixture {};

TEST_F(UserManagerFolderTest, MissingFolderIsCreatedClosedToOthers) {
    const auto folder = dir.path() / "common" / "settings";
    UserManager::setSettingsDir(InternationalString::fromUtf8(folder.string()));
    startUsers();
    EXPECT_TRUE(std::filesystem::exists(folder / "UserAccounts.dat"));
    struct stat info {};
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0022, 0u);
}

}  // namespace
