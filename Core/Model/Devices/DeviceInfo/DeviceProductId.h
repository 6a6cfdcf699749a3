#pragma once

#include <array>
#include <cstdint>

// The product identifier of a piece of hardware: up to three identifiers and a mask of
// those that are significant. Class infos declare their hardware with it, and devices met
// on a network are recognised by matching their id against the registered ones; a pattern
// that names fewer identifiers (a smaller mask) matches every id that agrees on those.
class DeviceProductId {
public:
    // Index of the product type among the identifiers, and how many identifiers there are.
    static constexpr int ProductTypeBit = 0;
    static constexpr int MaxProductIdentifiers = 3;

    // All zero with an empty mask: an invalid id.
    DeviceProductId() = default;
    // Product type and second identifier, both significant.
    DeviceProductId(std::uint32_t productType, std::uint32_t second);
    DeviceProductId(std::uint32_t first, std::uint32_t second, std::uint32_t third, std::uint8_t mask);

    // The identifier at 0 to 2; another index is a broken precondition and gives 0.
    int getIdentifier(int index) const;
    int getMask() const { return m_mask; }
    bool isValid() const { return m_mask != 0; }

    // Equal masks and equal identifiers wherever the mask says they count.
    bool operator==(const DeviceProductId& other) const;
    // Identifier by identifier, each side's insignificant ones counting as 0, so ids that
    // differ only where they do not count sort together.
    bool operator<(const DeviceProductId& other) const;

    // Whether this id has every identifier the pattern names, with the pattern's values.
    bool isMatch(const DeviceProductId& pattern) const;

private:
    bool isSignificant(int index) const { return (m_mask & (1u << index)) != 0; }
    // The identifier as a comparison sees it: 0 where the mask clears it.
    std::int32_t significantValue(int index) const;

    std::array<std::uint32_t, MaxProductIdentifiers> m_identifiers{};
    std::uint8_t m_mask = 0;
};

// The product id of hardware that reports one 16-bit product code: the high byte is the
// product type and the low byte the second identifier.
class BelcorProductId : public DeviceProductId {
public:
    explicit BelcorProductId(std::uint16_t productCode);
};
