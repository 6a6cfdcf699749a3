#include "Utils/Model/Security/ChecksummedFile.h"

#include "Utils/Model/Checksums/MD5Calculator.h"
#include "Utils/Model/Services/AppSettingsManager.h"
#include "Utils/Model/CoreUtils/Files/FileMethods.h"
#include "Utils/Model/Base/VAssert.h"
#include "Utils/Model/Security/PasswordDigest.h"
#include "Utils/Model/Security/SettingsSaver.h"
#include "Utils/Model/VParam/Kinds/Key128BitParam.h"

ChecksummedFile::ChecksummedFile(const char16_t* filePath, const VParamKeyT<unsigned short, 65535>& settingsKey,
                                 const Key128Bit& additionalHash)
    : m_filePath(filePath != nullptr ? filePath : u""), m_settingsKey(settingsKey), m_additionalHash(additionalHash) {}

bool ChecksummedFile::isMD5HashValid() { return matchesStoredHash(calculateMD5Hash()); }

bool ChecksummedFile::isMD5HashValidFor(std::vector<unsigned char> bytes) {
    return matchesStoredHash(calculateMD5HashOf(bytes));
}

bool ChecksummedFile::matchesStoredHash(const Key128Bit& calculated) {
    const Key128Bit stored = getHashFromRegistry();
    return PasswordDigest::constantTimeEqual(calculated.getData(), stored.getData(), Key128Bit::getSizeInBytes());
}

bool ChecksummedFile::updateMD5Hash() { return storeHashInRegistry(calculateMD5Hash()); }

Key128Bit ChecksummedFile::calculateMD5Hash() {
    std::vector<unsigned char> bytes;
    if (!FileMethods::readFileIntoVector(m_filePath, bytes)) {
        VAssertDoAssertion(u"ChecksummedFile::calculateMD5Hash", __LINE__, "ifs.good()");
    }
    return calculateMD5HashOf(bytes);
}

Key128Bit ChecksummedFile::calculateMD5HashOf(std::vector<unsigned char>& bytes) {
    bytes.push_back(markerByte);
    MD5Calculator md5;
    md5.calculate(bytes);
    return md5.getResult();
}

Key128Bit ChecksummedFile::getHashFromRegistry() {
    const auto* pKey128BitParam =
        dynamic_cast<const Key128BitParam*>(AppModelServices::getAppSettingsManager().getParam(m_settingsKey));
    if (pKey128BitParam == nullptr) {
        VAssertDoAssertion(u"ChecksummedFile::getHashFromRegistry", __LINE__, "pKey128BitParam != NULL");
        return combineWithAdditionalHash(Key128Bit());
    }
    const auto& bytes = pKey128BitParam->getBytes();
    return combineWithAdditionalHash(Key128Bit(bytes.data(), static_cast<std::int32_t>(std::min<std::size_t>(bytes.size(), 16))));
}

bool ChecksummedFile::storeHashInRegistry(const Key128Bit& checksum) {
    auto* pKey128BitParam =
        dynamic_cast<Key128BitParam*>(AppModelServices::getAppSettingsManager().getEditableParam(m_settingsKey));
    if (pKey128BitParam == nullptr) {
        VAssertDoAssertion(u"ChecksummedFile::storeHashInRegistry", __LINE__, "pKey128BitParam != NULL");
        return false;
    }
    const Key128Bit combined = combineWithAdditionalHash(checksum);
    pKey128BitParam->setBytes(combined.getData(), Key128Bit::getSizeInBytes());
    return SettingsSaver::saveSettingChanges();
}

Key128Bit ChecksummedFile::combineWithAdditionalHash(const Key128Bit& checksum) const {
    Key128Bit combined = checksum;
    combined ^= m_additionalHash;
    return combined;
}
