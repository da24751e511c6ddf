// The one writer of 4-bit BMP files: for the tool that makes graphpath's pictures and for the
// tests' pictures. Every header field can be set, so that tests can also write the files a
// reader must refuse.
#pragma once

#include "graphpath/graphics/bmp_format.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct BmpFile {
    std::int32_t Width = 0, Height = 0;
    std::uint16_t Signature = BmpSignature;
    std::uint16_t BitsPerPixel = BmpBitsPerPixel;
    std::uint32_t Compression = BmpNoCompression;
    std::uint32_t DataOffset = BmpRowsOffset;
    // Red, green and blue of 0..255 for colour numbers 0..15.
    std::array<std::array<std::uint8_t, 3>, 16> Palette{};
    // The stored rows, bottom row first, exactly as they go into the file.
    std::vector<std::uint8_t> Rows;
};

// The 16 standard colours in 8 bits, as a picture carries them.
std::array<std::array<std::uint8_t, 3>, 16> StandardPalette();

// Pixel rows given top row first as colour numbers 0..15, all of one width, as a file stores
// them: bottom row first, two pixels a byte, each row padded to BmpRowSize(width).
std::vector<std::uint8_t> StoredRows(const std::vector<std::vector<std::uint8_t>>& rowsTopFirst);

// The file's bytes: the header (with the file size, a 40-byte information header, one plane,
// the image size, 72 dots per inch and 16 colours), the palette, then the rows.
std::vector<std::uint8_t> EncodeBmp(const BmpFile& picture);

// Writes the bytes to the named file; false when it cannot be written.
bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
