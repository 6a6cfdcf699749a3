#pragma once

#include <cstdint>

// A colour reference (red in bits 0-7, green 8-15, blue 16-23, passed to drawing code
// unchanged) with an 8-bit opacity: 255 opaque, 0 fully transparent. Its text and
// settings form is the combined value alpha * 2^24 + (colour & 0xFFFFFF).
class AlphaColor {
public:
    AlphaColor() noexcept = default;
    explicit AlphaColor(std::uint32_t color) noexcept : m_color(color) {}
    AlphaColor(std::uint32_t color, std::uint8_t alpha) noexcept : m_color(color), m_alpha(alpha) {}

    static AlphaColor fromCombined(std::uint32_t combined) noexcept {
        return AlphaColor(combined & 0xFFFFFFU, static_cast<std::uint8_t>(combined >> 24));
    }

    std::uint32_t getColor() const noexcept { return m_color; }
    void setColor(std::uint32_t color) noexcept { m_color = color; }
    std::uint8_t getAlpha() const noexcept { return m_alpha; }
    void setAlpha(std::uint8_t alpha) noexcept { m_alpha = alpha; }

    std::uint32_t getCombined() const noexcept {
        return (static_cast<std::uint32_t>(m_alpha) << 24) | (m_color & 0xFFFFFFU);
    }

    // The nearest whole percentage of the opacity.
    int getOpacityPercent() const noexcept { return (m_alpha * 100 + 127) / 255; }
    // The nearest alpha for a percentage from 0 to 100.
    void setOpacityPercent(int percent) noexcept {
        const int alpha = ((percent & 0xFF) * 255 + 50) / 100;
        m_alpha = static_cast<std::uint8_t>(alpha > 255 ? 255 : alpha);
    }

    bool operator==(const AlphaColor& rhs) const noexcept { return m_color == rhs.m_color && m_alpha == rhs.m_alpha; }
    bool operator!=(const AlphaColor& rhs) const noexcept { return !(*this == rhs); }
    // The colour reference decides first; equal colours order by opacity.
    bool operator<(const AlphaColor& rhs) const noexcept {
        return m_color != rhs.m_color ? m_color < rhs.m_color : m_alpha < rhs.m_alpha;
    }
    bool operator>(const AlphaColor& rhs) const noexcept { return rhs < *this; }
    bool operator<=(const AlphaColor& rhs) const noexcept { return !(rhs < *this); }
    bool operator>=(const AlphaColor& rhs) const noexcept { return !(*this < rhs); }

private:
    std::uint32_t m_color = 0;
    std::uint8_t m_alpha = 255;
};
