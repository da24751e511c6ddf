// 4-bit BMP pictures and the palette operations they use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Draws the picture in the named file with its top-left corner at (x, y) and makes its 16 colours
// the colours of the whole screen. Every failure is silent.
void ShowBmp(std::int16_t x, std::int16_t y, std::string_view fileName);

// The same on bytes already read, so that the reader can be fuzzed and tested without files.
void ShowBmpBytes(std::int16_t x, std::int16_t y, const std::uint8_t* bytes, std::size_t size);

void SetPaletteRegister(std::uint8_t reg, std::uint8_t value);
void SetDacBlock(const std::uint8_t* table, std::uint16_t first, std::uint16_t count);
void ResetPaletteRegisters();
