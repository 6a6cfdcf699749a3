#include "Utils/Model/Checksums/AESCalculator.h"

#include <algorithm>

#include "Utils/Model/Checksums/Rijndael.h"

namespace {

constexpr int kBlockBits = 128;
constexpr std::size_t kBlockBytes = 16;

Rijndael makeCipher(const Key128Bit& key) {
    return Rijndael(kBlockBits, key.getData(), Key128Bit::getSizeInBytes());
}

std::vector<unsigned char> processAll(const Key128Bit& key, const std::vector<unsigned char>& data, bool encrypting) {
    const Rijndael cipher = makeCipher(key);
    std::vector<unsigned char> result;
    result.reserve((data.size() + kBlockBytes - 1) / kBlockBytes * kBlockBytes);
    std::vector<unsigned char> block(kBlockBytes);
    for (std::size_t offset = 0; offset < data.size(); offset += kBlockBytes) {
        const std::size_t n = std::min(kBlockBytes, data.size() - offset);
        std::fill(block.begin(), block.end(), 0);
        std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(offset), n, block.begin());
        if (encrypting) {
            cipher.encrypt(block);
        } else {
            cipher.decrypt(block);
        }
        result.insert(result.end(), block.begin(), block.end());
    }
    return result;
}

}  // namespace

void AESCalculator::encrypt(const Key128Bit& key, std::vector<unsigned char>& block) { makeCipher(key).encrypt(block); }

void AESCalculator::decrypt(const Key128Bit& key, std::vector<unsigned char>& block) { makeCipher(key).decrypt(block); }

std::vector<unsigned char> AESCalculator::encryptAll(const Key128Bit& key, const std::vector<unsigned char>& data) {
    return processAll(key, data, true);
}

std::vector<unsigned char> AESCalculator::decryptAll(const Key128Bit& key, const std::vector<unsigned char>& data) {
    return processAll(key, data, false);
}

bool AESCalculator::test() {
    struct Case {
        unsigned char key[16];
        unsigned char plain[16];
        unsigned char cipher[16];
    };
    static const Case kCases[] = {
        // FIPS-197 appendix B
        {{0x2b, 0x7e, 0x15, 0x16, 0x28, 0xae, 0xd2, 0xa6, 0xab, 0xf7, 0x15, 0x88, 0x09, 0xcf, 0x4f, 0x3c},
         {0x32, 0x43, 0xf6, 0xa8, 0x88, 0x5a, 0x30, 0x8d, 0x31, 0x31, 0x98, 0xa2, 0xe0, 0x37, 0x07, 0x34},
         {0x39, 0x25, 0x84, 0x1d, 0x02, 0xdc, 0x09, 0xfb, 0xdc, 0x11, 0x85, 0x97, 0x19, 0x6a, 0x0b, 0x32}},
        // FIPS-197 appendix C.1
        {{0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e, 0x0f},
         {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff},
         {0x69, 0xc4, 0xe0, 0xd8, 0x6a, 0x7b, 0x04, 0x30, 0xd8, 0xcd, 0xb7, 0x80, 0x70, 0xb4, 0xc5, 0x5a}},
        // SP 800-38A F.1.1, ECB-AES128 block 1
        {{0x2b, 0x7e, 0x15, 0x16, 0x28, 0xae, 0xd2, 0xa6, 0xab, 0xf7, 0x15, 0x88, 0x09, 0xcf, 0x4f, 0x3c},
         {0x6b, 0xc1, 0xbe, 0xe2, 0x2e, 0x40, 0x9f, 0x96, 0xe9, 0x3d, 0x7e, 0x11, 0x73, 0x93, 0x17, 0x2a},
         {0x3a, 0xd7, 0x7b, 0xb4, 0x0d, 0x7a, 0x36, 0x60, 0xa8, 0x9e, 0xca, 0xf3, 0x24, 0x66, 0xef, 0x97}},
    };
    for (const Case& c : kCases) {
        const Key128Bit key(c.key, 16);
        std::vector<unsigned char> block(c.plain, c.plain + 16);
        encrypt(key, block);
        if (block != std::vector<unsigned char>(c.cipher, c.cipher + 16)) {
            return false;
        }
        decrypt(key, block);
        if (block != std::vector<unsigned char>(c.plain, c.plain + 16)) {
            return false;
        }
    }
    return true;
}
