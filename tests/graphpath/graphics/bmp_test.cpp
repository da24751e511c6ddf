// The picture reader on small BMP files made in the test, and the palette operations.
#include "graphpath/graphics/bmp.h"
#include "graphpath/graphics/graphics.h"
#include "graphpath/graphics/palette.h"
#include "pictures/bmp_writer.h"
#include "screen_support.h"

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

struct BmpFields {
    std::int32_t Width = 4, Height = 2;
    std::uint16_t BitsPerPixel = 4;
    std::uint32_t Compression = 0;
    const char* Signature = "BM";
    // Palette entries as (red, green, blue) of 0..255; entry k defaults to a grey of 16 k.
    std::vector<std::array<std::uint8_t, 3>> Palette;
    // Stored rows, in file order (bottom row first), bytes exactly as they go in the file.
    std::vector<std::vector<std::uint8_t>> Rows;
};

std::vector<std::uint8_t> MakeBmp(const BmpFields& fields) {
    BmpFile file;
    file.Width = fields.Width;
    file.Height = fields.Height;
    file.BitsPerPixel = fields.BitsPerPixel;
    file.Compression = fields.Compression;
    file.Signature = static_cast<std::uint16_t>(fields.Signature[0] | fields.Signature[1] << 8);
    file.DataOffset = 0; // a wrong data offset: the reader must not look at it
    for (std::size_t k = 0; k < 16; ++k) {
        const auto grey = static_cast<std::uint8_t>(16 * k);
        file.Palette[k] = k < fields.Palette.size() ? fields.Palette[k]
                                                    : std::array<std::uint8_t, 3>{grey, grey, grey};
    }
    for (const auto& row : fields.Rows) {
        file.Rows.insert(file.Rows.end(), row.begin(), row.end());
    }
    return EncodeBmp(file);
}

void Show(std::int16_t x, std::int16_t y, const std::vector<std::uint8_t>& bytes) {
    ShowBmpBytes(x, y, bytes.data(), bytes.size());
}

// The DAC entries a picture made with the default grey palette gives: 16 k / 4 = 4 k.
ColourTables GreyTables() {
    ColourTables tables;
    for (std::size_t k = 0; k < 16; ++k) {
        tables.PaletteRegisters[k] = static_cast<std::uint8_t>(k);
        const auto v = static_cast<std::uint8_t>(4 * k);
        tables.Dac[k] = {v, v, v};
    }
    return tables;
}

bool SameTables(const ColourTables& a, const ColourTables& b) {
    return a.PaletteRegisters == b.PaletteRegisters && a.Dac == b.Dac;
}

class BmpTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        FillScreen(7); // a background the pictures' pixels stand out from
        Standard = Colours();
    }
    // Pixels of the screen that are not the background, row by row, as colour numbers.
    std::vector<std::vector<int>> Drawn(int left, int top, int width, int height) {
        std::vector<std::vector<int>> rows;
        for (int y = top; y < top + height; ++y) {
            std::vector<int> row;
            for (int x = left; x < left + width; ++x) {
                row.push_back(PixelAt(x, y));
            }
            rows.push_back(row);
        }
        return rows;
    }
    std::size_t ChangedPixels() {
        std::size_t n = 0;
        for (const std::uint8_t p : Screen().Pixels) {
            n += p != 7 ? 1 : 0;
        }
        return n;
    }
    ColourTables Standard;
};

TEST_F(BmpTest, RowsAreDrawnBottomFirstWithTheHighNibbleLeft) {
    BmpFields fields;
    fields.Width = 4;
    fields.Height = 2;
    fields.Rows = {{0x3A, 0x12, 0, 0}, {0x45, 0x6F, 0, 0}}; // bottom row, then top row
    Show(10, 20, MakeBmp(fields));
    EXPECT_EQ(Drawn(10, 20, 4, 2), (std::vector<std::vector<int>>{{4, 5, 6, 15}, {3, 10, 1, 2}}));
    EXPECT_EQ(ChangedPixels(), std::size_t{8});
}

TEST_F(BmpTest, A30PixelWideRowReads16BytesAndDrawsNoPadding) {
    BmpFields fields;
    fields.Width = 30;
    fields.Height = 2;
    std::vector<std::uint8_t> bottom(16, 0x11);
    bottom[15] = 0x99; // pixels 30 and 31: padding, never drawn
    std::vector<std::uint8_t> top(16, 0x22);
    top[15] = 0x2C; // pixel 30 would be 12
    fields.Rows = {bottom, top};
    Show(0, 0, MakeBmp(fields));
    const auto row = [](int colour) {
        std::vector<int> pixels(30, colour);
        pixels.push_back(7); // the background right of the picture
        return pixels;
    };
    EXPECT_EQ(Drawn(0, 0, 31, 2), (std::vector<std::vector<int>>{row(2), row(1)}));
}

TEST_F(BmpTest, RowSizeFollowsTheWidth) {
    // Width -> bytes per stored row; the second row starts right after the first.
    const std::pair<int, std::size_t> cases[] = {{1, 4}, {8, 4}, {9, 8}, {30, 16}, {640, 320}};
    for (const auto& [width, rowSize] : cases) {
        FillScreen(7);
        BmpFields fields;
        fields.Width = width;
        fields.Height = 2;
        fields.Rows = {std::vector<std::uint8_t>(rowSize, 0x33),
                       std::vector<std::uint8_t>(rowSize, 0x55)};
        Show(0, 0, MakeBmp(fields));
        EXPECT_EQ(PixelAt(width - 1, 0), 5) << width;
        EXPECT_EQ(PixelAt(width - 1, 1), 3) << width;
        EXPECT_EQ(ChangedPixels(), static_cast<std::size_t>(2 * width)) << width;
    }
}

TEST_F(BmpTest, PaletteEntriesBecomeDacEntriesOfTheWholeScreen) {
    BmpFields fields;
    fields.Palette.assign(16, {0, 0, 0});
    fields.Palette[5] = {3, 128, 255}; // red 3, green 128, blue 255
    fields.Palette[15] = {255, 255, 255};
    fields.Rows = {{0x55, 0x55, 0, 0}, {0x55, 0x55, 0, 0}};
    SetPaletteRegister(5, 9); // undone by the picture
    Show(0, 0, MakeBmp(fields));
    EXPECT_EQ(Colours().Dac[5], (DacEntry{0, 32, 63}));
    EXPECT_EQ(Colours().Dac[15], (DacEntry{63, 63, 63}));
    EXPECT_EQ(Colours().Dac[7], (DacEntry{0, 0, 0})); // the background's colour changed too
    EXPECT_EQ(Colours().PaletteRegisters[5], 5);
}

// Only a colour that really changes repaints the whole screen: a picture in the colours shown
// already (every icon after the first) marks its own pixels and no more.
TEST_F(BmpTest, APictureInTheColoursShownMarksOnlyItsOwnPixels) {
    BmpFields fields; // the grey palette
    fields.Rows = {{0x12, 0x34, 0, 0}, {0x56, 0x78, 0, 0}};
    Show(0, 0, MakeBmp(fields));
    EXPECT_EQ(TakeChangedArea(), (PixelRect{0, 0, ScreenWidth - 1, ScreenHeight - 1}));
    const std::uint64_t version = ScreenVersion();
    Show(100, 50, MakeBmp(fields));
    EXPECT_EQ(TakeChangedArea(), (PixelRect{100, 50, 103, 51}));
    EXPECT_TRUE(SameTables(Colours(), GreyTables()));
    Show(100, 50, MakeBmp(fields)); // the same pixels again: nothing at all
    EXPECT_TRUE(TakeChangedArea().Empty());
    EXPECT_GT(ScreenVersion(), version); // the second picture's own pixels
    const std::uint64_t unchanged = ScreenVersion();
    Show(100, 50, MakeBmp(fields));
    EXPECT_EQ(ScreenVersion(), unchanged);

    fields.Palette.assign(1, {255, 0, 0}); // colour 0 red, the rest grey as before
    Show(100, 50, MakeBmp(fields));
    EXPECT_EQ(TakeChangedArea(), (PixelRect{0, 0, ScreenWidth - 1, ScreenHeight - 1}));
}

TEST_F(BmpTest, UnsuitableFilesChangeNothing) {
    struct Case {
        const char* What;
        BmpFields Fields;
    };
    BmpFields eightBit;
    eightBit.BitsPerPixel = 8;
    BmpFields trueColour;
    trueColour.BitsPerPixel = 24;
    BmpFields rle;
    rle.Compression = 2;
    BmpFields notBm;
    notBm.Signature = "MB";
    const Case cases[] = {
        {"8-bit", eightBit}, {"24-bit", trueColour}, {"RLE", rle}, {"no BM", notBm}};
    for (const Case& c : cases) {
        BmpFields fields = c.Fields;
        fields.Rows = {{0x12, 0x34, 0, 0}, {0x56, 0x78, 0, 0}};
        const std::uint64_t version = ScreenVersion();
        Show(0, 0, MakeBmp(fields));
        EXPECT_EQ(ChangedPixels(), std::size_t{0}) << c.What;
        EXPECT_TRUE(SameTables(Colours(), Standard)) << c.What;
        EXPECT_EQ(ScreenVersion(), version) << c.What;
    }
}

TEST_F(BmpTest, PicturesWithNothingToDrawStillTakeOverThePalette) {
    const std::pair<int, int> sizes[] = {{4, 0}, {4, -2}, {0, 2}, {-4, 2}, {-2147483647 - 1, 5}};
    for (const auto& [width, height] : sizes) {
        FillScreen(7);
        ResetPaletteRegisters();
        Colours() = Standard;
        BmpFields fields;
        fields.Width = width;
        fields.Height = height;
        fields.Rows = {{0x12, 0x34, 0, 0}, {0x56, 0x78, 0, 0}};
        Show(0, 0, MakeBmp(fields));
        EXPECT_EQ(ChangedPixels(), std::size_t{0}) << width << " x " << height;
        EXPECT_TRUE(SameTables(Colours(), GreyTables())) << width << " x " << height;
    }
}

// Wider than the screen: the leftmost 640 pixels of each row are drawn, the rest of the row's
// bytes are passed over, and the next row starts where it should.
TEST_F(BmpTest, RowsWiderThanTheBuffersAreCutTo640Pixels) {
    BmpFields fields;
    fields.Width = 700;
    fields.Height = 2;
    std::vector<std::uint8_t> bottom(352, 0x11);
    std::vector<std::uint8_t> top(352, 0x22);
    std::fill(top.begin() + 320, top.end(), 0xEE); // pixels 640..699 of the top row
    fields.Rows = {bottom, top};
    Show(-20, 100, MakeBmp(fields));
    EXPECT_EQ(PixelAt(0, 100), 2);
    EXPECT_EQ(PixelAt(619, 100), 2); // pixel 639 of the row
    EXPECT_EQ(PixelAt(620, 100), 7); // pixel 640: cut
    EXPECT_EQ(PixelAt(619, 101), 1);
    EXPECT_EQ(ChangedPixels(), std::size_t{2 * 620});
}

TEST_F(BmpTest, HugeSizesInASmallFileEndQuietly) {
    struct Case {
        int Width, Height;
        std::size_t Changed;
    } const cases[] = {
        {2147483647, 2, 640},        // the first row, cut; its remaining bytes are missing
        {2147483647, 2147483647, 0}, // rows far below the screen
        {4, 2147483647, 0},
        {640, 2147483647, 0},
    };
    for (const Case& c : cases) {
        FillScreen(7);
        BmpFields fields;
        fields.Width = c.Width;
        fields.Height = c.Height;
        fields.Rows = {std::vector<std::uint8_t>(1000, 0x99)};
        Show(0, 0, MakeBmp(fields));
        EXPECT_TRUE(SameTables(Colours(), GreyTables()));
        EXPECT_EQ(ChangedPixels(), c.Changed) << c.Width << " x " << c.Height;
        if (c.Changed > 0) {
            EXPECT_EQ(PixelAt(0, 1), 9); // the first stored row is the lower of two
        }
    }
}

TEST_F(BmpTest, FilesThatEndEarly) {
    BmpFields fields;
    fields.Width = 8;
    fields.Height = 3;
    fields.Rows = {{0x11, 0x11, 0x11, 0x11}, {0x22, 0x22, 0x22, 0x22}, {0x33, 0x33, 0x33, 0x33}};
    const std::vector<std::uint8_t> whole = MakeBmp(fields);
    struct Case {
        const char* What;
        std::size_t Length;
        bool PaletteTaken;
        std::vector<int> RowsDrawn; // screen lines that show their row
    } const cases[] = {
        {"empty", 0, false, {}},
        {"inside the header", 30, false, {}},
        {"inside the palette", 100, false, {}},
        {"before the first row", 118, true, {}},
        {"inside the first row", 120, true, {}},
        {"after one row", 122, true, {2}},
        {"after two rows", 126, true, {2, 1}},
        {"inside the last row", 128, true, {2, 1}},
        {"whole", whole.size(), true, {2, 1, 0}},
    };
    for (const Case& c : cases) {
        FillScreen(7);
        Colours() = Standard;
        const std::vector<std::uint8_t> part(whole.begin(),
                                             whole.begin() + static_cast<std::ptrdiff_t>(c.Length));
        Show(0, 0, part);
        EXPECT_EQ(SameTables(Colours(), GreyTables()), c.PaletteTaken) << c.What;
        EXPECT_EQ(ChangedPixels(), 8 * c.RowsDrawn.size()) << c.What;
        for (const int line : c.RowsDrawn) {
            EXPECT_EQ(PixelAt(0, line), 3 - line) << c.What << ", line " << line;
        }
    }
    ShowBmpBytes(0, 0, nullptr, 100); // no bytes at all
}

TEST_F(BmpTest, PicturesAreClippedAtTheScreenEdges) {
    BmpFields fields;
    fields.Width = 30;
    fields.Height = 2;
    fields.Rows = {std::vector<std::uint8_t>(16, 0x11), std::vector<std::uint8_t>(16, 0x11)};
    Show(630, 479, MakeBmp(fields));
    EXPECT_EQ(ChangedPixels(), std::size_t{10}); // ten columns of the top row only
    Show(-29, -1, MakeBmp(fields));
    EXPECT_EQ(ChangedPixels(), std::size_t{11});
    EXPECT_EQ(PixelAt(0, 0), 1);
}

// Each test its own file, named after the test and the process, so that tests running at the
// same time never share one.
class BmpFileTest : public BmpTest {
protected:
    void SetUp() override {
        BmpTest::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        Path = ::testing::TempDir() + "graphpath_bmp_" + info->name() + "_" +
               std::to_string(getpid()) + ".bmp";
    }
    void TearDown() override {
        std::remove(Path.c_str());
        rmdir(Path.c_str());
        BmpTest::TearDown();
    }
    std::string Path;
};

TEST_F(BmpFileTest, AFileIsReadLikeTheSameBytes) {
    BmpFields fields;
    fields.Width = 9;
    fields.Height = 3;
    fields.Palette.assign(16, {200, 100, 40});
    fields.Rows = {{0x12, 0x34, 0x56, 0x78, 0x90, 0, 0, 0},
                   {0xAB, 0xCD, 0xEF, 0x01, 0x20, 0, 0, 0},
                   {0x11, 0x22, 0x33, 0x44, 0x50, 0, 0, 0}};
    const std::vector<std::uint8_t> bytes = MakeBmp(fields);
    ASSERT_TRUE(WriteFileBytes(Path, bytes));

    ShowBmp(5, 6, Path);
    const Framebuffer fromFile = Screen();
    const ColourTables coloursFromFile = Colours();
    FillScreen(7);
    Colours() = Standard;
    Show(5, 6, bytes);
    EXPECT_EQ(Screen().Pixels, fromFile.Pixels);
    EXPECT_TRUE(SameTables(Colours(), coloursFromFile));
    EXPECT_EQ(PixelAt(13, 6), 5); // top row, pixel 8: the high nibble of its fifth byte
}

TEST_F(BmpFileTest, AMissingFileDoesNothingAtAll) {
    const std::uint64_t version = ScreenVersion();
    ShowBmp(0, 0, ::testing::TempDir() + "no-such-picture.bmp");
    ShowBmp(0, 0, "");
    ShowBmp(0, 0, std::string_view("icon1a.bmp\0x", 12));
    EXPECT_EQ(ScreenVersion(), version);
    EXPECT_TRUE(SameTables(Colours(), Standard));
}

// A picture name that is a pipe with no writer, a folder or a device is a missing picture: it
// neither hangs the program (the open of such a pipe would wait for a writer for good) nor
// changes anything. Each is tried in a child that an alarm ends if it hangs.
TEST_F(BmpFileTest, ANameThatIsNotARegularFileIsAMissingPicture) {
    const struct {
        const char* What;
        std::function<bool(const std::string&)> Make;
    } cases[] = {
        {"a named pipe", [](const std::string& path) { return mkfifo(path.c_str(), 0600) == 0; }},
        {"a folder", [](const std::string& path) { return mkdir(path.c_str(), 0700) == 0; }},
        {"a device",
         [](const std::string& path) { return symlink("/dev/zero", path.c_str()) == 0; }},
    };
    for (const auto& c : cases) {
        std::remove(Path.c_str());
        rmdir(Path.c_str());
        ASSERT_TRUE(c.Make(Path)) << c.What;
        const std::string path = Path;
        const ChildOutcome outcome = RunInChild([path] {
            alarm(10);
            const std::uint64_t version = ScreenVersion();
            ShowBmp(0, 0, path);
            std::fputs(ScreenVersion() == version ? "unchanged" : "changed", stdout);
        });
        EXPECT_TRUE(outcome.Exited) << c.What << ": the picture hung the program";
        EXPECT_EQ(outcome.Output, "unchanged") << c.What;
    }
}

// A picture of a terabyte, nearly all of it a hole in the file: only its top 480 rows, at the
// file's end, reach the screen. They are drawn at once, the rows below the screen passed over
// without being read (reading them would take hours; the alarm ends the child long before).
TEST_F(BmpFileTest, RowsBelowTheScreenAreNotRead) {
    constexpr std::int32_t Height = 1 << 30; // rows of 1024 bytes: a terabyte
    constexpr std::int32_t Width = 2048;
    BmpFields fields;
    fields.Width = Width;
    fields.Height = Height;
    std::vector<std::uint8_t> bytes = MakeBmp(fields);
    const std::int64_t rowSize = Width / 2;
    // The last stored row is the picture's top row, screen line 0: colour 5 throughout; the one
    // before it, line 1, colour 9.
    std::vector<std::uint8_t> topRows(static_cast<std::size_t>(2 * rowSize), 0x99);
    std::fill(topRows.begin() + rowSize, topRows.end(), 0x55);
    const auto topAt = static_cast<off_t>(BmpRowsOffset + (std::int64_t{Height} - 2) * rowSize);
    const int descriptor = open(Path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(descriptor, 0);
    const bool written =
        write(descriptor, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
        pwrite(descriptor, topRows.data(), topRows.size(), topAt) ==
            static_cast<ssize_t>(topRows.size());
    close(descriptor);
    if (!written) {
        GTEST_SKIP() << "this file system holds no file of a terabyte with holes";
    }
    const std::string path = Path;
    const ChildOutcome outcome = RunInChild([path] {
        alarm(20);
        ShowBmp(0, 0, path);
        std::printf("%d %d %d %d", PixelAt(0, 0), PixelAt(639, 0), PixelAt(0, 1), PixelAt(0, 479));
    });
    EXPECT_TRUE(outcome.Exited) << "reading the picture took far too long";
    EXPECT_EQ(outcome.Output, "5 5 9 0"); // line 479 lies in the hole: colour 0
}

TEST_F(BmpTest, ASecondPictureRecoloursTheFirst) {
    BmpFields first;
    first.Palette.assign(16, {0, 0, 0});
    first.Palette[1] = {255, 0, 0};
    first.Rows = {{0x11, 0x11, 0, 0}, {0x11, 0x11, 0, 0}};
    Show(0, 0, MakeBmp(first));
    BmpFields second = first;
    second.Palette[1] = {0, 0, 255};
    second.Rows = {{0x00, 0x00, 0, 0}, {0x00, 0x00, 0, 0}};
    Show(100, 0, MakeBmp(second));
    EXPECT_EQ(PixelAt(0, 0), 1); // the first picture's pixels keep their colour numbers
    EXPECT_EQ(Colours().Dac[1], (DacEntry{0, 0, 63})); // which now show the second's colour
}

TEST(PaletteOperations, AnEntrySetToWhatItHoldsMarksNothing) {
    SetDisplayDevice(nullptr);
    int driver = 9;
    InitGraph(driver, 2, "");
    std::uint8_t standard[3 * 16];
    for (std::size_t k = 0; k < 16; ++k) {
        standard[3 * k] = Colours().Dac[k].Red;
        standard[3 * k + 1] = Colours().Dac[k].Green;
        standard[3 * k + 2] = Colours().Dac[k].Blue;
    }
    const std::uint8_t bright[] = {63, 0, 0};
    const std::uint8_t highBits[] = {64 | 63, 128, 0}; // the same entry in its six low bits
    const struct {
        const char* What;
        std::function<void()> Change;
        bool Marks;
    } cases[] = {
        {"a register as it is", [] { SetPaletteRegister(2, 2); }, false},
        {"registers reset when they are", [] { ResetPaletteRegisters(); }, false},
        {"the DAC entries as they are", [&] { SetDacBlock(standard, 0, 16); }, false},
        {"a register", [] { SetPaletteRegister(2, 9); }, true},
        {"registers reset", [] { ResetPaletteRegisters(); }, true},
        {"one DAC entry", [&] { SetDacBlock(bright, 14, 1); }, true},
        {"an entry in other high bits", [&] { SetDacBlock(highBits, 14, 1); }, false},
        {"the last of a block", [&] { SetDacBlock(standard, 0, 16); }, true},
    };
    constexpr PixelRect Whole{0, 0, ScreenWidth - 1, ScreenHeight - 1};
    TakeChangedArea();
    for (const auto& c : cases) {
        const std::uint64_t version = ScreenVersion();
        c.Change();
        EXPECT_EQ(TakeChangedArea(), c.Marks ? Whole : PixelRect{}) << c.What;
        EXPECT_EQ(ScreenVersion() > version, c.Marks) << c.What;
    }
}

TEST(PaletteOperations, RegistersAndDacEntriesOutsideTheTablesAreIgnored) {
    SetDisplayDevice(nullptr);
    int driver = 9;
    InitGraph(driver, 2, "");
    const ColourTables before = Colours();
    SetPaletteRegister(16, 3);
    SetPaletteRegister(255, 3);
    SetPaletteRegister(2, 16);
    EXPECT_TRUE(SameTables(Colours(), before));

    SetPaletteRegister(2, 9);
    EXPECT_EQ(Colours().PaletteRegisters[2], 9);
    ResetPaletteRegisters();
    EXPECT_EQ(Colours().PaletteRegisters[2], 2);

    const std::uint8_t table[] = {1, 2, 3, 4, 5, 6, 70, 80, 90};
    SetDacBlock(table, 14, 3); // the third entry would be DAC register 16
    EXPECT_EQ(Colours().Dac[14], (DacEntry{1, 2, 3}));
    EXPECT_EQ(Colours().Dac[15], (DacEntry{4, 5, 6}));
    SetDacBlock(table + 6, 0, 1);
    EXPECT_EQ(Colours().Dac[0], (DacEntry{70 & 63, 80 & 63, 90 & 63}));
    SetDacBlock(table, 400, 65535);
    SetDacBlock(nullptr, 0, 16);
    EXPECT_EQ(Colours().Dac[1], before.Dac[1]);
}

} // namespace
