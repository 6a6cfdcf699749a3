#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Utils/Model/Base/VAssert.h"

// A fixed-size opaque byte key (hashes, checked-file check values, password keys).
// S is the byte count. Copied by value; no virtual functions and no state beyond the
// bytes, so a key costs exactly S bytes wherever it is kept.
template <std::size_t S>
class KeySBit {
public:
    static constexpr std::size_t getSizeInBytes() { return S; }
    static constexpr std::size_t getSizeInBits() { return S * 8; }

    KeySBit() noexcept : m_data{} {}
    KeySBit(const KeySBit&) noexcept = default;
    KeySBit(KeySBit&&) noexcept = default;
    KeySBit& operator=(const KeySBit&) noexcept = default;
    KeySBit& operator=(KeySBit&&) noexcept = default;
    ~KeySBit() = default;

    // The first S bytes of the text; a shorter text is copied whole and zero-filled.
    explicit KeySBit(const std::string& narrow) : m_data{} {
        copyFrom(reinterpret_cast<const unsigned char*>(narrow.data()), narrow.size());
    }
    explicit KeySBit(const std::vector<unsigned char>& bytes) : m_data{} {
        copyFrom(bytes.data(), bytes.size());
    }
    // A length below S copies that many bytes and zero-fills; a negative length counts
    // as large (the first S bytes are taken), as callers pass whole buffers that way.
    KeySBit(const unsigned char* data, std::int32_t length) : m_data{} {
        if (data == nullptr) {
            if (length != 0) {
                VAssertDoAssertion(u"KeySBit::KeySBit", __LINE__, "data != NULL");
            }
            return;
        }
        copyFrom(data, static_cast<std::uint32_t>(length));
    }

    bool operator==(const KeySBit& rhs) const noexcept { return m_data == rhs.m_data; }
    bool operator!=(const KeySBit& rhs) const noexcept { return !(*this == rhs); }

    // Byte-wise exclusive-or; safe when rhs is this very key.
    KeySBit& operator^=(const KeySBit& rhs) noexcept {
        const std::array<unsigned char, S> other = rhs.m_data;
        for (std::size_t i = 0; i < S; ++i) {
            m_data[i] = static_cast<unsigned char>(m_data[i] ^ other[i]);
        }
        return *this;
    }

    const unsigned char* getData() const noexcept { return m_data.data(); }
    std::vector<unsigned char> toVector() const { return {m_data.begin(), m_data.end()}; }

    void writeData(unsigned char* pDest) const {
        if (pDest == nullptr) {
            VAssertDoAssertion(writeDataFunctionName(), __LINE__, "pDest != NULL");
            return;
        }
        std::memcpy(pDest, m_data.data(), S);
    }

private:
    void copyFrom(const unsigned char* data, std::size_t length) {
        const std::size_t n = length < S ? length : S;
        if (n > 0) {
            std::memcpy(m_data.data(), data, n);
        }
    }

    static constexpr const char16_t* writeDataFunctionName() {
        if constexpr (S == 16) {
            return u"KeySBit<16>::writeData";
        } else if constexpr (S == 32) {
            return u"KeySBit<32>::writeData";
        } else {
            return u"KeySBit::writeData";
        }
    }

    std::array<unsigned char, S> m_data;
};

// The 16-byte key of checked XML files, checksums, AES and password keys.
class Key128Bit : public KeySBit<16> {
public:
    using KeySBit<16>::KeySBit;
    Key128Bit() noexcept = default;
    Key128Bit(const KeySBit<16>& other) noexcept : KeySBit<16>(other) {}  // NOLINT(google-explicit-constructor)
};

inline Key128Bit operator^(const Key128Bit& lhs, const Key128Bit& rhs) {
    Key128Bit result(lhs);
    result ^= rhs;
    return result;
}
