// The picture reader in three steps over any byte source: read the bytes, check the header (and
// take the picture's palette), draw the rows one at a time. Only what can be drawn is read: rows
// below the screen are passed over by seeking, reading ends with the last row that reaches the
// screen, and a name that is not a regular file (a pipe, a device, a folder) counts as missing,
// so no picture file can hang the program or hold it up longer than drawing it takes.
#include "graphpath/graphics/bmp.h"

#include "graphpath/graphics/bmp_format.h"
#include "graphpath/graphics/graphics.h"
#include "graphpath/graphics/palette.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t PaletteBytes = BmpPaletteSize;
constexpr int MaxWidth = ScreenWidth;            // the widest row the buffers hold
constexpr std::size_t MaxRowSize = MaxWidth / 2; // bytes of such a row

// The two tables the module keeps for the whole run: the raw palette of the last picture and
// its DAC entries (red, green, blue of 0..63 each).
std::uint8_t RawPalette[PaletteBytes];
std::uint8_t DacTable[BmpPaletteEntries * 3];

// The row buffers, reused for every row of every picture.
std::uint8_t RowBytes[MaxRowSize];
std::uint8_t RowPixels[MaxWidth];

// Where the bytes come from. Read answers how many bytes it could deliver; fewer than asked
// means the source has ended.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual std::size_t Read(std::uint8_t* into, std::size_t count) = 0;
    // Passes over count bytes; false when the source ends first.
    virtual bool Skip(std::uint64_t count) = 0;
};

// A regular file: passing over bytes is a seek, however many they are. A seek past the end
// succeeds; the next read then finds nothing, which ends the picture there.
class FileSource final : public ByteSource {
public:
    explicit FileSource(std::FILE* file) : File(file) {}
    std::size_t Read(std::uint8_t* into, std::size_t count) override {
        return std::fread(into, 1, count, File);
    }
    bool Skip(std::uint64_t count) override {
        const off_t at = ftello(File);
        constexpr auto Furthest = static_cast<std::uint64_t>(std::numeric_limits<off_t>::max());
        if (at < 0 || count > Furthest - static_cast<std::uint64_t>(at)) {
            return false;
        }
        return fseeko(File, static_cast<off_t>(count), SEEK_CUR) == 0;
    }

private:
    std::FILE* File;
};

class MemorySource final : public ByteSource {
public:
    MemorySource(const std::uint8_t* bytes, std::size_t size) : Bytes(bytes), Size(size) {}
    std::size_t Read(std::uint8_t* into, std::size_t count) override {
        const std::size_t n = std::min(count, Size - Offset);
        if (n > 0) {
            std::memcpy(into, Bytes + Offset, n);
        }
        Offset += n;
        return n;
    }
    bool Skip(std::uint64_t count) override {
        if (count > Size - Offset) {
            Offset = Size;
            return false;
        }
        Offset += static_cast<std::size_t>(count);
        return true;
    }

private:
    const std::uint8_t* Bytes;
    std::size_t Size;
    std::size_t Offset = 0;
};

std::uint16_t Little16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
std::uint32_t Little32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// The fields of a header that passed the checks.
struct PictureHeader {
    std::int32_t Width = 0, Height = 0;
};

// Checking the header: a source that ends inside it, or a header that is not a 4-bit
// uncompressed BMP, is refused; nothing is drawn and the palette stays as it is.
bool ReadHeader(ByteSource& source, PictureHeader& picture) {
    std::uint8_t header[BmpHeaderSize];
    if (source.Read(header, BmpHeaderSize) != BmpHeaderSize) {
        return false;
    }
    if (Little16(header + BmpSignatureOffset) != BmpSignature ||
        Little16(header + BmpBitsPerPixelOffset) != BmpBitsPerPixel ||
        Little32(header + BmpCompressionOffset) != BmpNoCompression) {
        return false;
    }
    picture.Width = static_cast<std::int32_t>(Little32(header + BmpWidthOffset));
    picture.Height = static_cast<std::int32_t>(Little32(header + BmpHeightOffset));
    return true;
}

// The picture's 16 colours become the screen's: each 8-bit intensity divided by 4. A source
// that ends inside the palette is refused like a failed header check.
bool TakePalette(ByteSource& source) {
    std::uint8_t palette[PaletteBytes];
    if (source.Read(palette, PaletteBytes) != PaletteBytes) {
        return false;
    }
    std::memcpy(RawPalette, palette, PaletteBytes);
    for (std::size_t k = 0; k < BmpPaletteEntries; ++k) {
        const std::uint8_t* entry = RawPalette + BmpPaletteEntrySize * k; // blue, green, red
        DacTable[3 * k + 0] = static_cast<std::uint8_t>(entry[2] / 4);
        DacTable[3 * k + 1] = static_cast<std::uint8_t>(entry[1] / 4);
        DacTable[3 * k + 2] = static_cast<std::uint8_t>(entry[0] / 4);
    }
    ResetPaletteRegisters();
    SetDacBlock(DacTable, 0, ColourCount);
    return true;
}

// Drawing the rows, one at a time. A negative width draws nothing, like width 0; a width above
// the buffers' 640 draws the leftmost 640 pixels of each row and passes over the rest of the
// row's bytes. A picture entirely left or right of the screen has nothing to draw. A source that
// ends inside the rows keeps the rows read in full and draws no further.
void DrawRows(std::int16_t x, std::int16_t y, const PictureHeader& picture, ByteSource& source) {
    const std::int32_t width = picture.Width;
    if (width <= 0 || x >= ScreenWidth || std::int64_t{x} + width <= 0) {
        return;
    }
    const std::int64_t rowSize = BmpRowSize(width);
    const auto keptBytes = static_cast<std::size_t>(std::min<std::int64_t>(rowSize, MaxRowSize));
    const auto skippedBytes =
        static_cast<std::uint64_t>(rowSize - static_cast<std::int64_t>(keptBytes));
    const int drawnWidth = std::min(width, MaxWidth);

    // Row r goes on screen line y + r, the rows stored from the last one up. Those below the
    // screen are passed over at once; once a row lies above the screen, so do all after it.
    std::int64_t row = std::int64_t{picture.Height} - 1;
    const std::int64_t lowestOnScreen = ScreenHeight - 1 - std::int64_t{y};
    if (row > lowestOnScreen) {
        const std::int64_t below = row - std::max<std::int64_t>(lowestOnScreen, -1);
        if (!source.Skip(static_cast<std::uint64_t>(below) * static_cast<std::uint64_t>(rowSize))) {
            return;
        }
        row -= below;
    }
    for (; row >= 0 && y + row >= 0; --row) {
        if (source.Read(RowBytes, keptBytes) != keptBytes) {
            return;
        }
        for (std::size_t j = 0; j < keptBytes; ++j) {
            RowPixels[2 * j] = static_cast<std::uint8_t>(RowBytes[j] >> 4);
            RowPixels[2 * j + 1] = static_cast<std::uint8_t>(RowBytes[j] & ColourMask);
        }
        const auto line = static_cast<int>(y + row);
        for (int i = 0; i < drawnWidth; ++i) {
            PutPixel(x + i, line, RowPixels[i]);
        }
        if (skippedBytes > 0 && !source.Skip(skippedBytes)) {
            return;
        }
    }
}

void DrawBmp(std::int16_t x, std::int16_t y, ByteSource& source) {
    PictureHeader picture;
    if (ReadHeader(source, picture) && TakePalette(source)) {
        DrawRows(x, y, picture, source);
    }
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

// Opened without blocking (a pipe with no writer would block the open for good) and looked at
// before anything is read: only a regular file is a picture.
void ShowBmp(std::int16_t x, std::int16_t y, std::string_view fileName) {
    const std::string name(fileName);
    if (name.find('\0') != std::string::npos) {
        return; // no file has such a name
    }
    const int descriptor = open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        return;
    }
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(descriptor);
        return;
    }
    const std::unique_ptr<std::FILE, FileCloser> file(fdopen(descriptor, "rb"));
    if (!file) {
        close(descriptor);
        return;
    }
    FileSource source(file.get());
    DrawBmp(x, y, source);
}

void ShowBmpBytes(std::int16_t x, std::int16_t y, const std::uint8_t* bytes, std::size_t size) {
    if (bytes == nullptr) {
        size = 0;
    }
    MemorySource source(bytes, size);
    DrawBmp(x, y, source);
}
