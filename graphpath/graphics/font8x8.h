// Our own 8 x 8 font for the printable characters 32..126.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int GlyphWidth = 8;
inline constexpr int GlyphHeight = 8;

// One glyph: eight rows, top first; bit 7 of a row is its leftmost pixel.
using Glyph = std::array<std::uint8_t, GlyphHeight>;

// The glyph of a printable character, or nullptr for any other character.
const Glyph* GlyphFor(char c);

inline bool GlyphPixel(const Glyph& glyph, int row, int column) {
    return ((glyph[static_cast<std::size_t>(row)] >> (7 - column)) & 1) != 0;
}
