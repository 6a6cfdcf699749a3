#pragma once

#include "Utils/Model/Base/InternationalString.h"
#include "Utils/Model/Base/Key128Bit.h"
#include "Utils/Model/Base/VParamKey.h"

#include <vector>

// The MD5 checksum of a file, kept (combined with an owner's value) in a 128-bit key
// setting, so that changes made outside the program can be noticed.
class ChecksummedFile {
public:
    // Appended to the file's bytes before hashing, so an empty file and a missing one
    // still have a digest of their own.
    static constexpr unsigned char markerByte = 0x5A;

    ChecksummedFile(const char16_t* filePath, const VParamKeyT<unsigned short, 65535>& settingsKey,
                    const Key128Bit& additionalHash);
    ChecksummedFile(const ChecksummedFile&) = default;
    ChecksummedFile(ChecksummedFile&&) = default;
    ChecksummedFile& operator=(const ChecksummedFile&) = default;
    ChecksummedFile& operator=(ChecksummedFile&&) = default;
    ~ChecksummedFile() = default;

    bool isMD5HashValid();
    // The same check over bytes already read from the file, so that what was checked is
    // what the caller uses.
    bool isMD5HashValidFor(std::vector<unsigned char> bytes);
    // Stores the file's check and writes the settings now; false when either failed.
    bool updateMD5Hash();

protected:
    Key128Bit calculateMD5Hash();
    Key128Bit getHashFromRegistry();
    bool storeHashInRegistry(const Key128Bit& checksum);
    Key128Bit combineWithAdditionalHash(const Key128Bit& checksum) const;

private:
    bool matchesStoredHash(const Key128Bit& calculated);
    static Key128Bit calculateMD5HashOf(std::vector<unsigned char>& bytes);

    InternationalString m_filePath;
    VParamKeyT<unsigned short, 65535> m_settingsKey;
    Key128Bit m_additionalHash;
};
