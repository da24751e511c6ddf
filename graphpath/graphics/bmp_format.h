// The 4-bit BMP file as graphpath reads it (bmp.cpp) and writes it (pictures/bmp_writer.cpp):
// where each field lies, little-endian, and the values a picture must have.
#pragma once

#include <cstddef>
#include <cstdint>

// The 54-byte header.
inline constexpr std::size_t BmpSignatureOffset = 0;   // 2 bytes: "BM"
inline constexpr std::size_t BmpFileSizeOffset = 2;    // 4 bytes
inline constexpr std::size_t BmpDataOffsetOffset = 10; // 4 bytes: where the rows start
inline constexpr std::size_t BmpInfoSizeOffset = 14;   // 4 bytes: 40, the information header
inline constexpr std::size_t BmpWidthOffset = 18;      // 4 bytes, signed
inline constexpr std::size_t BmpHeightOffset = 22;     // 4 bytes, signed
inline constexpr std::size_t BmpPlanesOffset = 26;     // 2 bytes: 1
inline constexpr std::size_t BmpBitsPerPixelOffset = 28;
inline constexpr std::size_t BmpCompressionOffset = 30;
inline constexpr std::size_t BmpImageSizeOffset = 34;
inline constexpr std::size_t BmpResolutionOffset = 38; // 4 bytes across, 4 bytes down
inline constexpr std::size_t BmpColoursUsedOffset = 46;
inline constexpr std::size_t BmpColoursImportantOffset = 50;
inline constexpr std::size_t BmpHeaderSize = 54;
inline constexpr std::size_t BmpInfoSize = 40;

// The 16 palette entries (blue, green, red, reserved) right after the header, then the rows,
// bottom row first, two pixels a byte (the left one in the high four bits). The reader takes
// both from these offsets, whatever the header says.
inline constexpr std::size_t BmpPaletteOffset = BmpHeaderSize;
inline constexpr std::size_t BmpPaletteEntries = 16;
inline constexpr std::size_t BmpPaletteEntrySize = 4;
inline constexpr std::size_t BmpPaletteSize = BmpPaletteEntries * BmpPaletteEntrySize;
inline constexpr std::size_t BmpRowsOffset = BmpPaletteOffset + BmpPaletteSize;

inline constexpr std::uint16_t BmpSignature = 'B' | 'M' << 8; // 19778
inline constexpr std::uint16_t BmpBitsPerPixel = 4;
inline constexpr std::uint32_t BmpNoCompression = 0;

// Bytes of one stored row: half the width in whole bytes, padded to a multiple of 4.
constexpr std::int64_t BmpRowSize(std::int64_t width) {
    return width / 8 * 4 + (width % 8 != 0 ? 4 : 0);
}
