// 4-bit BMP pictures: drawn at a place on the screen, their 16 colours made the screen's through
// the palette operations (palette.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Draws the picture in the named file with its top-left corner at (x, y) and makes its 16 colours
// the colours of the whole screen. Every failure is silent.
void ShowBmp(std::int16_t x, std::int16_t y, std::string_view fileName);

// The same on bytes already read, so that the reader can be fuzzed and tested without files.
void ShowBmpBytes(std::int16_t x, std::int16_t y, const std::uint8_t* bytes, std::size_t size);
