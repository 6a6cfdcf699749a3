#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The anchor of the field benchmarks: the 40 fields of a sample device message as plain
// members, with little-endian helpers that a hand-written encoder and decoder use. Each
// benchmark lays the fields out the way its own message does.
namespace handwritten {

struct PlainMessage {
    std::array<std::uint16_t, 16> counts{};
    std::array<std::int32_t, 8> levels{};
    std::array<bool, 8> flags{};
    std::array<double, 4> values{};
    std::array<std::string, 4> names;
};

template <class T>
void put(std::vector<std::uint8_t>& out, T value) {
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        out.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i)));
    }
}

template <class T>
T get(const std::uint8_t*& at) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        value |= static_cast<std::uint64_t>(at[i]) << (8 * i);
    }
    at += sizeof(T);
    return static_cast<T>(value);
}

// The values every field benchmark fills its message with.
inline void fillSample(PlainMessage& message) {
    for (std::size_t i = 0; i < message.counts.size(); ++i) {
        message.counts[i] = static_cast<std::uint16_t>(i * 4000);
    }
    for (std::size_t i = 0; i < message.levels.size(); ++i) {
        message.levels[i] = -static_cast<std::int32_t>(i) * 123457;
    }
    for (std::size_t i = 0; i < message.flags.size(); ++i) {
        message.flags[i] = i % 3 == 0;
    }
    for (std::size_t i = 0; i < message.values.size(); ++i) {
        message.values[i] = 1.25 * static_cast<double>(i) - 3.5;
    }
    for (std::size_t i = 0; i < message.names.size(); ++i) {
        message.names[i] = "Detector " + std::string(1, static_cast<char>('A' + i));
    }
}

}  // namespace handwritten
