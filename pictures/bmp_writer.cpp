/*
 * Builds a 4-bit BMP in memory, then writes it to disk in one go. StoredRows packs colour numbers
 * into file order, the caller places them with a palette in a BmpFile, and EncodeBmp lays both out
 * behind the header. File and image size are computed from Rows, but Width and Height are written
 * as given, so the caller keeps them in step with Rows.
 */
#include "pictures/bmp_writer.h"

#include "graphpath/graphics/standard_colours.h"

#include <algorithm>
#include <fstream>

namespace {

// 72 / 0.0254 = 2834.6, rounded up.
constexpr std::uint32_t PixelsPerMetre = 2835; // 72 dots per inch

// Stores the low byte first on any host: 2835 (0x0B13) in 4 bytes gives 13 0B 00 00. The range
// must already exist in `out`.
void Put(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

} // namespace

std::array<std::array<std::uint8_t, 3>, 16> StandardPalette() {
    std::array<std::array<std::uint8_t, 3>, 16> palette{};
    for (std::size_t k = 0; k < palette.size(); ++k) {
        palette[k] = {EightBitIntensity(StandardColours[k].Red),
                      EightBitIntensity(StandardColours[k].Green),
                      EightBitIntensity(StandardColours[k].Blue)};
    }
    return palette;
}

std::vector<std::uint8_t> StoredRows(const std::vector<std::vector<std::uint8_t>>& rowsTopFirst) {
    std::vector<std::uint8_t> out;
    for (auto row = rowsTopFirst.rbegin(); row != rowsTopFirst.rend(); ++row) {
        // The zero fill is both the row's padding and the blank that the pixels are ORed into.
        std::vector<std::uint8_t> bytes(
            static_cast<std::size_t>(BmpRowSize(static_cast<std::int64_t>(row->size()))), 0);
        for (std::size_t i = 0; i < row->size(); ++i) {
            // The mask keeps a number above 15 from spilling into the neighbouring pixel.
            const auto colour = static_cast<std::uint8_t>((*row)[i] & 15);
            // The left pixel takes the high half: colours 1, 2, 3 give 0x12, 0x30.
            bytes[i / 2] =
                static_cast<std::uint8_t>(bytes[i / 2] | (i % 2 == 0 ? colour << 4 : colour));
        }
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return out;
}

std::vector<std::uint8_t> EncodeBmp(const BmpFile& picture) {
    // Bytes not set below stay zero, such as the fourth of each palette entry.
    std::vector<std::uint8_t> out(BmpRowsOffset + picture.Rows.size(), 0);
    const auto size = static_cast<std::uint32_t>(out.size());
    Put(out, BmpSignatureOffset, picture.Signature, 2);
    Put(out, BmpFileSizeOffset, size, 4);
    // Changes only the header field; the rows still start at BmpRowsOffset.
    Put(out, BmpDataOffsetOffset, picture.DataOffset, 4);
    Put(out, BmpInfoSizeOffset, BmpInfoSize, 4);
    Put(out, BmpWidthOffset, static_cast<std::uint32_t>(picture.Width), 4);
    Put(out, BmpHeightOffset, static_cast<std::uint32_t>(picture.Height), 4);
    Put(out, BmpPlanesOffset, 1, 2);
    Put(out, BmpBitsPerPixelOffset, picture.BitsPerPixel, 2);
    Put(out, BmpCompressionOffset, picture.Compression, 4);
    Put(out, BmpImageSizeOffset, static_cast<std::uint32_t>(picture.Rows.size()), 4);
    Put(out, BmpResolutionOffset, PixelsPerMetre, 4);
    Put(out, BmpResolutionOffset + 4, PixelsPerMetre, 4);
    Put(out, BmpColoursUsedOffset, 16, 4);
    Put(out, BmpColoursImportantOffset, 16, 4);
    for (std::size_t k = 0; k < 16; ++k) {
        const auto& [red, green, blue] = picture.Palette[k];
        // A palette entry is stored blue first.
        out[BmpPaletteOffset + 4 * k] = blue;
        out[BmpPaletteOffset + 4 * k + 1] = green;
        out[BmpPaletteOffset + 4 * k + 2] = red;
    }
    std::copy(picture.Rows.begin(), picture.Rows.end(), out.begin() + BmpRowsOffset);
    return out;
}

bool WriteFileBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream failed and the write does nothing, so this reports it too.
    return static_cast<bool>(file);
}
