#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// Table-driven CRC-16 over the CCITT polynomial 0x1021, in the augmented-message form
// the device frames use: no reflection, no final XOR, and the initial value is always
// the caller's (frames chain the CRC over several pieces).
class CRC16Calculator {
public:
    static std::uint16_t calculate(std::int32_t length, const unsigned char* data, std::uint16_t initial);
    static std::uint16_t calculate(const std::vector<unsigned char>& data, std::uint16_t initial);

    // Drops the calculator object; the next getTable creates it again. The tables themselves
    // are built once per process, so a clean-up never races a calculation on another thread.
    static void cleanUp();

    // Runs the chained known-answer cases; true when all give the expected value.
    static bool test();

    static const std::array<std::uint16_t, 256>& getTable();

    ~CRC16Calculator() = default;
    CRC16Calculator(const CRC16Calculator&) = delete;
    CRC16Calculator& operator=(const CRC16Calculator&) { return *this; }
    CRC16Calculator& operator=(CRC16Calculator&&) noexcept { return *this; }

private:
    CRC16Calculator();
    static void buildTable();
    static void ensureTables();
    static const CRC16Calculator& instance();

    static std::array<std::uint16_t, 256> m_CRCTable;
    // Eight bytes per step: ms_sliceTables[k][b] is b * x^(8 * (k + 2)) mod the polynomial,
    // so the bytes of a step are looked up independently of each other.
    static std::array<std::array<std::uint16_t, 256>, 8> ms_sliceTables;
    static std::unique_ptr<CRC16Calculator> ms_theCalculator;
};
