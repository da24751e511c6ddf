// The 16 standard colours, as the colour tables hold them after InitGraph: DAC intensities of
// 0..63, and the 8-bit values a display shows for them.
#pragma once

#include "graphpath/graphics/graphics.h"

#include <array>
#include <cstdint>

inline constexpr std::array<DacEntry, ColourCount> StandardColours{{
    {0, 0, 0},    // black
    {0, 0, 42},   // blue
    {0, 42, 0},   // green
    {0, 42, 42},  // cyan
    {42, 0, 0},   // red
    {42, 0, 42},  // magenta
    {42, 21, 0},  // brown
    {42, 42, 42}, // light grey
    {21, 21, 21}, // dark grey
    {21, 21, 63}, // light blue
    {21, 63, 21}, // light green
    {21, 63, 63}, // light cyan
    {63, 21, 21}, // light red
    {63, 21, 63}, // light magenta
    {63, 63, 21}, // yellow
    {63, 63, 63}, // white
}};

// A DAC intensity of 0..63 widened to 0..255, the top bits repeated below: 42 gives 170, 63 255.
constexpr std::uint8_t EightBitIntensity(std::uint8_t sixBit) {
    const auto six = static_cast<unsigned>(sixBit & 63);
    return static_cast<std::uint8_t>(six << 2 | six >> 4);
}
