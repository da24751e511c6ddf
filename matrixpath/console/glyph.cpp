/*
 * Turns one cell character into one or two UTF-8 bytes at the end of the caller's string.
 */
#include "matrixpath/console/glyph.h"

void AppendGlyph(std::string& out, std::uint8_t ch) {
    constexpr std::uint8_t FirstPrintable = 0x20, Delete = 0x7F, FirstLatin1Letter = 0xA0;
    if (ch >= FirstPrintable && ch < Delete) {
        out.push_back(static_cast<char>(ch));
    } else if (ch >= FirstLatin1Letter) {
        // U+0080..U+07FF in UTF-8: 110xxxxx 10xxxxxx.
        out.push_back(static_cast<char>(0xC0 | (ch >> 6)));
        // The low six bits: 0xE9 goes out as C3 A9.
        out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
    } else {
        out.push_back('?');
    }
}
