#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Utils/Model/Base/Key128Bit.h"

namespace {

TEST(Key128Bit, ConstructionTakesFirstSixteenBytesAndZeroFills) {
    const Key128Bit fromText(std::string("abc"));
    std::vector<unsigned char> expected(16, 0);
    expected[0] = 'a';
    expected[1] = 'b';
    expected[2] = 'c';
    EXPECT_EQ(fromText.toVector(), expected);

    std::vector<unsigned char> twenty(20);
    for (std::size_t i = 0; i < twenty.size(); ++i) {
        twenty[i] = static_cast<unsigned char>(i + 1);
    }
    const Key128Bit fromList(twenty);
    EXPECT_EQ(fromList.toVector(), std::vector<unsigned char>(twenty.begin(), twenty.begin() + 16));
    // A negative length counts as large: the first 16 bytes are taken.
    EXPECT_EQ(Key128Bit(twenty.data(), -1), fromList);
    EXPECT_EQ(Key128Bit(twenty.data(), 2).toVector()[2], 0);
    EXPECT_EQ(Key128Bit().toVector(), std::vector<unsigned char>(16, 0));
    EXPECT_EQ(Key128Bit::getSizeInBytes(), 16U);
    EXPECT_EQ(Key128Bit::getSizeInBits(), 128U);
}

TEST(Key128Bit, ExclusiveOrWithItselfAndOperandsUnchanged) {
    Key128Bit a(std::string("0123456789abcdef"));
    const Key128Bit b(std::string("fedcba9876543210"));
    const Key128Bit aBefore = a;
    const Key128Bit c = a ^ b;
    EXPECT_EQ(a, aBefore);
    EXPECT_NE(c, a);
    EXPECT_EQ(c ^ b, a);
    a ^= a;
    EXPECT_EQ(a, Key128Bit());
}

TEST(Key128Bit, WriteDataCopiesAndRefusesNull) {
    const Key128Bit key(std::string("0123456789abcdef"));
    unsigned char out[16] = {};
    key.writeData(out);
    EXPECT_EQ(std::vector<unsigned char>(out, out + 16), key.toVector());
    key.writeData(nullptr);  // reported, nothing written
}

TEST(KeySBit, ThirtyTwoByteForm) {
    EXPECT_EQ(KeySBit<32>::getSizeInBytes(), 32U);
    const KeySBit<32> k(std::string(40, 'x'));
    EXPECT_EQ(k.toVector(), std::vector<unsigned char>(32, 'x'));
}

}  // namespace
