// The one encoding of a cell's character on output, shared by the screen writer and the
// transcript.
#pragma once

#include <cstdint>
#include <string>

// 32..126 as they are, 160..255 as their Latin-1 letters in UTF-8, anything else (controls,
// which the console never stores from the keyboard) as "?".
void AppendGlyph(std::string& out, std::uint8_t ch);
