#include "Utils/Model/Users/UserAccountsFile.h"
#include "Utils/Model/Users/UserManagerLog.h"

#include "Utils/Model/VParam/Objects/ParamObjectXMLDeserializer.h"
#include "Utils/Model/VParam/Objects/ParamObjectXMLSerializer.h"
#include "Utils/Model/Users/UserAccount.h"
#include "Utils/Model/Users/UserAccountClassInfo.h"
#include "Utils/Model/Checksums/AESCalculator.h"
#include "Utils/Model/Checksums/Sha256Hash.h"
#include "Utils/Model/CoreUtils/InvalidFileFormatException.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/CoreUtils/VLogger.h"
#include "Utils/Model/Security/AuthenticatedCipher.h"
#include "Utils/Model/Base/Key128Bit.h"
#include "Utils/Model/Base/VersionType.h"
#include "Utils/Model/XML/XMLFileBuilder.h"
#include "Utils/Model/XML/XMLFileWalker.h"
#include "Utils/Model/XML/XMLNode.h"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace {

const VersionType& fileVersion() {
    static const VersionType version(1, 0, 0);
    return version;
}

[[noreturn]] void throwInvalidFormat(int line) {
    throw markThrowPoint(InvalidFileFormatException(), u"UserAccountsFile", line);
}

constexpr const char16_t* kRetryTimeName = u"RetryTime";
constexpr const char16_t* kFailedLogonNamesName = u"FailedLogonNames";

// Collects the root's children: accounts through the parameter-object reader, the
// retry time by hand (a 64-bit decimal, checked), the failed names by their own reader
// (anything unreadable counts as none: they only ever make the lockout stricter).
class DocumentVisitor : public XMLNodeVisitor {
public:
    DocumentVisitor(const UserAccountClassInfo& classInfo, UserAccountsFile::Contents& contents)
        : m_classInfo(classInfo), m_contents(contents), m_infos{&classInfo}, m_reader(m_infos) {}

    bool visitNode(XMLNode& node) override {
        const char16_t* name = node.getAttribute(ParamObjectXMLSerializer::getNameString());
        if (node.getNameStr() != ParamObjectXMLSerializer::getParamString() || name == nullptr) {
            return m_reader.visitNode(node);
        }
        const char16_t* value = node.getAttribute(ParamObjectXMLSerializer::getValueString());
        if (std::u16string_view(name) == kRetryTimeName) {
            if (value != nullptr) {
                if (auto parsed = UserAccountsFile::textToInt64(value)) {
                    m_contents.retryTime = parsed;
                }
            }
            return true;
        }
        if (std::u16string_view(name) == kFailedLogonNamesName) {
            if (value != nullptr) {
                const std::string text = toUtf8(value);
                m_contents.failedLogonNames = FailedLogonNames::fromText(text).value_or(FailedLogonNames());
            }
            return true;
        }
        return m_reader.visitNode(node);
    }

    void collect() {
        for (auto& object : m_reader.takeObjects(m_classInfo)) {
            auto* account = dynamic_cast<UserAccount*>(object.get());
            if (account != nullptr) {
                object.release();
                m_contents.accounts.emplace_back(account);
            }
        }
    }

private:
    const UserAccountClassInfo& m_classInfo;
    UserAccountsFile::Contents& m_contents;
    AbstractParamInfoList m_infos;
    ParamObjectXMLDeserializer m_reader;
};

Key128Bit legacyFileKey(const std::string& computerKey) {
    std::vector<unsigned char> bytes(16, 0);
    std::copy_n(computerKey.begin(), std::min<std::size_t>(computerKey.size(), 16), bytes.begin());
    return Key128Bit(bytes);
}

}  // namespace

UserAccountsFile::Bytes UserAccountsFile::buildDocument(std::int64_t retryTime,
                                                        const std::vector<const UserAccount*>& accounts,
                                                        const FailedLogonNames& failedLogonNames) {
    XMLFileBuilder builder(InternationalString(u""), u"UserData", fileVersion());
    const auto addParam = [&](const char16_t* id, const char16_t* name, const std::string& value) {
        auto param = std::make_unique<XMLNode>(ParamObjectXMLSerializer::getParamString());
        param->setAttribute(ParamObjectXMLSerializer::getIdString(), id);
        param->setAttribute(ParamObjectXMLSerializer::getNameString(), name);
        param->setAttribute(ParamObjectXMLSerializer::getValueString(), InternationalString::fromAscii(value).c_str());
        builder.addNode(std::move(param));
    };
    addParam(u"42020", kRetryTimeName, int64ToText(retryTime));
    if (failedLogonNames.size() != 0) {
        addParam(u"42024", kFailedLogonNamesName, failedLogonNames.toText());
    }
    const ParamObjectXMLSerializer serializer;
    for (const UserAccount* account : accounts) {
        builder.addNode(serializer.serializeParamObject(*account));
    }
    std::ostringstream out;
    builder.close(out);
    const std::string text = out.str();
    return Bytes(text.begin(), text.end());
}

UserAccountsFile::Contents UserAccountsFile::parseDocument(const Bytes& document,
                                                           const UserAccountClassInfo& classInfo) {
    Contents contents;
    try {
        XMLFileWalker walker(document);
        if (walker.hasParseError()) {
            throwInvalidFormat(__LINE__);
        }
        if (!(walker.getFileVersion() == fileVersion())) {
            VAssertDoAssertion(u"UserManager::load", __LINE__, "walker.getFileVersion() == s_xmlFileVersion");
        }
        DocumentVisitor visitor(classInfo, contents);
        walker.walk(visitor);
        visitor.collect();
    } catch (const InvalidFileFormatException&) {
        throw;
    } catch (...) {
        throwInvalidFormat(__LINE__);
    }
    return contents;
}

UserAccountsFile::Bytes UserAccountsFile::seal(const SecretKeyFile::Key& key, const Bytes& document) {
    auto sealed = AuthenticatedCipher::seal(key, document);
    if (!sealed) {
        userManagerLogger()->logImmutable(VLogger::Error, u"UserManager::save", __LINE__, u"Encryption failed");
        throwInvalidFormat(__LINE__);
    }
    return *sealed;
}

UserAccountsFile::Bytes UserAccountsFile::open(const Bytes& stored, const std::optional<SecretKeyFile::Key>& key,
                                               const std::string& computerKey) {
    if (AuthenticatedCipher::looksSealed(stored)) {
        std::optional<Bytes> plain = key ? AuthenticatedCipher::open(*key, stored) : std::nullopt;
        if (!plain) {
            userManagerLogger()->logImmutable(VLogger::Error, u"UserManager::load", __LINE__, u"Encryption failed");
            throwInvalidFormat(__LINE__);
        }
        return *plain;
    }
    if (stored.empty() || stored.size() % 16 != 0) {
        userManagerLogger()->logImmutable(VLogger::Error, u"UserManager::load", __LINE__, u"Encryption failed");
        throwInvalidFormat(__LINE__);
    }
    Bytes plain;
    try {
        plain = AESCalculator::decryptAll(legacyFileKey(computerKey), stored);
    } catch (...) {
        userManagerLogger()->logImmutable(VLogger::Error, u"UserManager::load", __LINE__, u"Encryption failed");
        throwInvalidFormat(__LINE__);
    }
    plain.erase(std::find(plain.begin(), plain.end(), 0), plain.end());
    return plain;
}

UserAccountsFile::Bytes UserAccountsFile::sealLegacy(const std::string& computerKey, const Bytes& document) {
    return AESCalculator::encryptAll(legacyFileKey(computerKey), document);
}

UserAccountsFile::Bytes UserAccountsFile::dataCheck(const SecretKeyFile::Key& key, const Bytes& stored) {
    return hmacSha256(key, stored);
}

UserAccountsFile::Bytes UserAccountsFile::installationValue(const InternationalString& installationId) {
    Bytes value(32, 0);
    std::size_t at = 0;
    for (char16_t unit : installationId) {
        if (at + 2 > value.size()) {
            break;
        }
        value[at++] = static_cast<std::uint8_t>(unit & 0xFF);
        value[at++] = static_cast<std::uint8_t>(unit >> 8);
    }
    return value;
}

UserAccountsFile::Bytes UserAccountsFile::legacyDataCheck(const Bytes& stored,
                                                          const InternationalString& installationId) {
    Bytes digest = Sha256Hash::calculateHash(stored).toVector();
    const Bytes value = installationValue(installationId);
    for (std::size_t i = 0; i < digest.size() && i < value.size(); ++i) {
        digest[i] ^= value[i];
    }
    return digest;
}

std::string UserAccountsFile::int64ToText(std::int64_t value) { return std::to_string(value); }

std::optional<std::int64_t> UserAccountsFile::textToInt64(std::u16string_view text) {
    if (text.empty() || text.size() > 20) {
        return std::nullopt;
    }
    // Narrowed unit by unit; a unit beyond ASCII becomes a character no number holds.
    std::string narrow;
    narrow.reserve(text.size());
    for (char16_t unit : text) {
        narrow.push_back(unit < 0x80 ? static_cast<char>(unit) : '\x7f');
    }
    std::int64_t value = 0;
    const char* const last = narrow.data() + narrow.size();
    const auto [end, error] = std::from_chars(narrow.data(), last, value);
    if (error != std::errc() || end != last) {
        return std::nullopt;
    }
    return value;
}
