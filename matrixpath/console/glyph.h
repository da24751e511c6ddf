// The one encoding of a cell's character on output, shared by the screen writer and the
// transcript.
#pragma once

#include <cstdint>
#include <string>

// 32..126 as they are, 160..255 as their Latin-1 letters in UTF-8, anything else (controls,
// which the console never stores from the keyboard) as "?".
inline void AppendGlyph(std::string& out, std::uint8_t ch) {
    constexpr std::uint8_t Blank = 0x20, Delete = 0x7F, FirstLatin1Letter = 0xA0;
    if (ch >= Blank && ch < Delete) {
        out.push_back(static_cast<char>(ch));
    } else if (ch >= FirstLatin1Letter) {
        // U+0080..U+07FF in UTF-8: 110xxxxx 10xxxxxx.
        out.push_back(static_cast<char>(0xC0 | (ch >> 6)));
        out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
    } else {
        out.push_back('?');
    }
}
