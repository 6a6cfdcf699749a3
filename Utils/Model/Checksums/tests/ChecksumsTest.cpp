#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Utils/Model/Checksums/AESCalculator.h"
#include "Utils/Model/Checksums/CRC16Calculator.h"
#include "Utils/Model/Checksums/MD5Calculator.h"
#include "Utils/Model/Checksums/Rijndael.h"
#include "Utils/Model/Checksums/Sha256Hash.h"

namespace {

std::vector<unsigned char> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

std::vector<unsigned char> fromHex(const std::string& hex) {
    std::vector<unsigned char> out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        out.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return out;
}

TEST(CRC16Calculator, CheckValueEmptyDataAndSelfTest) {
    const auto check = bytesOf("123456789");
    EXPECT_EQ(CRC16Calculator::calculate(check, 0xFFFF), 0xA69D);
    EXPECT_EQ(CRC16Calculator::calculate(std::vector<unsigned char>{}, 0x1234), 0x1234);
    EXPECT_EQ(CRC16Calculator::calculate(0, nullptr, 0xBEEF), 0xBEEF);
    EXPECT_TRUE(CRC16Calculator::test());
}

TEST(CRC16Calculator, TableEntriesAndCleanUpKeepResults) {
    EXPECT_EQ(CRC16Calculator::getTable()[1], 0x1021);
    EXPECT_EQ(CRC16Calculator::getTable()[255], 0x1EF0);
    const auto data = bytesOf("message digest");
    const auto before = CRC16Calculator::calculate(data, 0xD278);
    CRC16Calculator::cleanUp();
    EXPECT_EQ(CRC16Calculator::calculate(data, 0xD278), before);
    EXPECT_EQ(before, 0x30B0);
}

TEST(CRC16Calculator, ChainingEqualsOneCall) {
    const auto whole = bytesOf("abcdefghijklmnopqrstuvwxyz");
    const auto first = CRC16Calculator::calculate(10, whole.data(), 0xFFFF);
    const auto chained = CRC16Calculator::calculate(static_cast<std::int32_t>(whole.size() - 10), whole.data() + 10, first);
    EXPECT_EQ(chained, CRC16Calculator::calculate(whole, 0xFFFF));
}

TEST(CRC16Calculator, EightByteStepsMatchTheBytewiseDefinition) {
    // The definition: one table step per byte, the byte entering the low end.
    auto reference = [](const std::vector<unsigned char>& bytes, std::uint16_t crc) {
        for (unsigned char b : bytes) {
            std::uint16_t reg = static_cast<std::uint16_t>((crc >> 8) << 8);
            for (int bit = 0; bit < 8; ++bit) {
                reg = static_cast<std::uint16_t>((reg & 0x8000U) ? (reg << 1) ^ 0x1021U : reg << 1);
            }
            crc = static_cast<std::uint16_t>(reg ^ (crc << 8) ^ b);
        }
        return crc;
    };
    std::uint32_t state = 7;
    for (std::size_t length : {1U, 7U, 8U, 9U, 15U, 16U, 17U, 63U, 64U, 1000U, 4099U}) {
        std::vector<unsigned char> bytes(length);
        for (auto& b : bytes) {
            state = state * 1103515245U + 12345U;
            b = static_cast<unsigned char>(state >> 16);
        }
        for (std::uint16_t initial : {std::uint16_t{0}, std::uint16_t{0xFFFF}, std::uint16_t{0x1D0F}}) {
            SCOPED_TRACE(testing::Message() << length << " bytes, initial value 0x" << std::hex << initial);
            EXPECT_EQ(CRC16Calculator::calculate(bytes, initial), reference(bytes, initial));
        }
    }
}

TEST(MD5Calculator, IncrementalEqualsWholeAndResultIsStable) {
    MD5Calculator whole;
    whole.calculate(bytesOf("abc"));
    MD5Calculator pieces;
    pieces.calculate(bytesOf("a"));
    pieces.calculate(bytesOf("bc"));
    const Key128Bit digest = whole.getResult();
    EXPECT_EQ(digest, pieces.getResult());
    EXPECT_EQ(digest, whole.getResult());
    EXPECT_EQ(whole.getVectorResult(), fromHex("900150983cd24fb0d6963f7d28e17f72"));
    EXPECT_TRUE(MD5Calculator::test());
}

TEST(MD5Calculator, FeedingAfterResultIsRefusedAndDigestUnchanged) {
    MD5Calculator md5;
    md5.calculate(bytesOf("abc"));
    const auto digest = md5.getVectorResult();
    md5.calculate(bytesOf("more"));
    EXPECT_EQ(md5.getVectorResult(), digest);
}

TEST(MD5Calculator, CopyCarriesRunningState) {
    MD5Calculator md5;
    md5.calculate(bytesOf("a"));
    MD5Calculator copy(md5);
    copy.calculate(bytesOf("bc"));
    EXPECT_EQ(copy.getVectorResult(), fromHex("900150983cd24fb0d6963f7d28e17f72"));
}

TEST(Sha256Hash, KnownDigests) {
    const auto abc = Sha256Hash::calculateHash(bytesOf("abc"));
    EXPECT_EQ(abc.toVector(), fromHex("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    const auto empty = Sha256Hash::calculateHash({});
    EXPECT_EQ(empty.toVector(), fromHex("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"));
}

TEST(AESCalculator, FipsVectorAndSelfTest) {
    const Key128Bit key(fromHex("000102030405060708090a0b0c0d0e0f"));
    auto block = fromHex("00112233445566778899aabbccddeeff");
    AESCalculator::encrypt(key, block);
    EXPECT_EQ(block, fromHex("69c4e0d86a7b0430d8cdb78070b4c55a"));
    AESCalculator::decrypt(key, block);
    EXPECT_EQ(block, fromHex("00112233445566778899aabbccddeeff"));
    EXPECT_TRUE(AESCalculator::test());
}

TEST(AESCalculator, WrongBlockSizeIsRefused) {
    std::vector<unsigned char> shortBlock(15, 0);
    try {
        AESCalculator::encrypt(Key128Bit(), shortBlock);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "rijndael: wrong block size in encryption or decryption");
    }
}

TEST(AESCalculator, WholeBuffersAreZeroFilledEcb) {
    const Key128Bit key(std::string("0123456789abcdef"));
    EXPECT_TRUE(AESCalculator::encryptAll(key, {}).empty());
    std::vector<unsigned char> data(17);
    for (std::size_t i = 0; i < data.size(); ++i) {
        data[i] = static_cast<unsigned char>(i + 1);
    }
    const auto encrypted = AESCalculator::encryptAll(key, data);
    ASSERT_EQ(encrypted.size(), 32U);
    std::vector<unsigned char> last(16, 0);
    last[0] = 17;
    AESCalculator::encrypt(key, last);
    EXPECT_EQ(std::vector<unsigned char>(encrypted.begin() + 16, encrypted.end()), last);
    auto expected = data;
    expected.resize(32, 0);
    EXPECT_EQ(AESCalculator::decryptAll(key, encrypted), expected);
}

TEST(Rijndael, LengthsAreChecked) {
    const std::vector<unsigned char> key16(16, 1);
    EXPECT_THROW(Rijndael(128, std::vector<unsigned char>(15, 1)), std::runtime_error);
    EXPECT_THROW(Rijndael(100, key16), std::runtime_error);
    try {
        Rijndael(128, std::vector<unsigned char>(20, 1));
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "rijndael: key must have 128, 192 or 256 bits");
    }
}

TEST(Rijndael, AesKeyLengthsMatchFips197AndWideBlocksRoundTrip) {
    // FIPS-197 C.2 and C.3: the same plaintext under 192- and 256-bit keys.
    const auto plain = fromHex("00112233445566778899aabbccddeeff");
    auto block = plain;
    Rijndael(128, fromHex("000102030405060708090a0b0c0d0e0f1011121314151617")).encrypt(block);
    EXPECT_EQ(block, fromHex("dda97ca4864cdfe06eaf70a0ec0d7191"));
    block = plain;
    const Rijndael aes256(128, fromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f"));
    aes256.encrypt(block);
    EXPECT_EQ(block, fromHex("8ea2b7ca516745bfeafc49904b496089"));
    aes256.decrypt(block);
    EXPECT_EQ(block, plain);

    for (int bits : {192, 256}) {
        SCOPED_TRACE(testing::Message() << bits << "-bit block");
        const Rijndael wide(bits, std::vector<unsigned char>(32, 7));
        std::vector<unsigned char> data(static_cast<std::size_t>(bits / 8));
        for (std::size_t i = 0; i < data.size(); ++i) {
            data[i] = static_cast<unsigned char>(i * 13);
        }
        auto copy = data;
        wide.encrypt(copy);
        EXPECT_NE(copy, data);
        wide.decrypt(copy);
        EXPECT_EQ(copy, data);
    }
}

}  // namespace
