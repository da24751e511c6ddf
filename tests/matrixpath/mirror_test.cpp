// The ANSI writer of the real terminal, without a terminal: what it sends for a screen, how
// little it sends for an echoed key, and that a small emulator fed its bytes ends up showing
// exactly the model screen, or on a smaller terminal exactly the part around the cursor.
#include "error_line.h"
#include "matrixpath/console/screen_mirror.h"
#include "matrixpath/console/text_wrap.h"
#include "scripted_keys.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// Just enough of a VT100-style terminal (80 x 25 or smaller) to replay the writer's output:
// CUP, CUF, BS, CR, LF, ED 2, SGR (foreground only), UTF-8 Latin-1 letters, and the deferred
// wrap at the right margin.
struct Emulator {
    int Columns = ScreenColumns;
    int Rows = ScreenRows;
    Screen Shown;
    int Column = 1, Row = 1;
    bool PendingWrap = false;
    int Colour = 7;
    bool Bold = false;
    bool BackgroundSet = false;
    bool AlternateScreen = false;

    void Feed(const std::string& bytes) {
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const auto ch = static_cast<unsigned char>(bytes[i]);
            if (ch == 0x1b) {
                ASSERT_LT(i + 1, bytes.size());
                ASSERT_EQ(bytes[i + 1], '[');
                std::size_t end = i + 2;
                while (end < bytes.size() &&
                       !std::isalpha(static_cast<unsigned char>(bytes[end]))) {
                    ++end;
                }
                ASSERT_LT(end, bytes.size());
                Csi(bytes.substr(i + 2, end - i - 2), bytes[end]);
                i = end;
            } else if (ch == '\b') {
                PendingWrap = false;
                Column = std::max(1, Column - 1);
            } else if (ch == '\r') {
                PendingWrap = false;
                Column = 1;
            } else if (ch == '\n') {
                ASSERT_LT(Row, Rows) << "the writer scrolled the terminal";
                ++Row;
            } else if (ch >= 0xC2 && ch <= 0xC3) {
                ASSERT_LT(i + 1, bytes.size());
                Put(static_cast<std::uint8_t>(((ch & 0x1F) << 6) | (bytes[++i] & 0x3F)));
            } else {
                ASSERT_GE(ch, 32);
                ASSERT_LT(ch, 127);
                Put(ch);
            }
        }
    }

    void Put(std::uint8_t ch) {
        if (PendingWrap) {
            PendingWrap = false;
            Column = 1;
            ASSERT_LT(Row, Rows) << "the writer scrolled the terminal";
            ++Row;
        }
        Shown.Cells[Row - 1][Column - 1] =
            Cell{ch, static_cast<std::uint8_t>(Colour + (Bold && Colour < 8 ? 8 : 0))};
        if (Column == Columns) {
            PendingWrap = true;
        } else {
            ++Column;
        }
    }

    void Csi(const std::string& params, char final) {
        std::vector<int> p;
        std::stringstream list(params);
        for (std::string item; std::getline(list, item, ';');) {
            if (!item.empty() && item[0] == '?') {
                AlternateScreen = true;
                return;
            }
            p.push_back(item.empty() ? 0 : std::stoi(item));
        }
        static constexpr int Pc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
        PendingWrap = false;
        switch (final) {
        case 'H':
            Row = std::min(Rows, p.size() > 0 && p[0] > 0 ? p[0] : 1);
            Column = std::min(Columns, p.size() > 1 && p[1] > 0 ? p[1] : 1);
            break;
        case 'C':
            Column = std::min(Columns, Column + (p.empty() || p[0] == 0 ? 1 : p[0]));
            break;
        case 'J':
            for (auto& row : Shown.Cells) {
                row.fill(Cell{' ', 7});
            }
            break;
        case 'm':
            if (p.empty()) {
                p.push_back(0);
            }
            for (int v : p) {
                if (v == 0) {
                    Colour = 7, Bold = false;
                } else if (v == 1) {
                    Bold = true;
                } else if (v == 22) {
                    Bold = false;
                } else if (v >= 30 && v <= 37) {
                    Colour = Pc[v - 30];
                } else if (v >= 90 && v <= 97) {
                    Colour = Pc[v - 90] + 8;
                } else if (v >= 40) {
                    BackgroundSet = true;
                }
            }
            break;
        default:
            FAIL() << "unexpected sequence " << final;
        }
    }

    // Blanks compare equal whatever their colour, as they look alike on the screen.
    void ExpectShows(const Screen& model) const {
        EXPECT_EQ(ScreenText(Shown), ScreenText(model));
        EXPECT_EQ(ColourMap(Shown), ColourMap(model));
        EXPECT_EQ(Column, model.CursorColumn);
        EXPECT_EQ(Row, model.CursorRow);
        EXPECT_FALSE(BackgroundSet);
        EXPECT_FALSE(AlternateScreen);
    }

    // A terminal smaller than the screen: it shows the part `view` of the model, the cursor
    // at its place in that part, and nothing outside its size.
    void ExpectShowsPart(const Screen& model, const Viewport& view) const {
        Screen part;
        for (int row = 1; row <= view.Rows; ++row) {
            for (int column = 1; column <= view.Columns; ++column) {
                part.Cells[row - 1][column - 1] =
                    model.At(view.Left + column - 1, view.Top + row - 1);
            }
        }
        part.CursorColumn = model.CursorColumn - view.Left + 1;
        part.CursorRow = model.CursorRow - view.Top + 1;
        ExpectShows(part);
    }
};

Screen SampleScreen() {
    return RunProgram("4\n").Shown;
}
Screen MenuScreen() {
    return RunProgram("").Shown;
}

TEST(Mirror, FirstFrameClearsAndDrawsTheWholeScreen) {
    for (bool bold : {false, true}) {
        ScreenMirror mirror(bold);
        const Screen sample = SampleScreen();
        const std::string bytes = mirror.Frame(sample);
        EXPECT_EQ(bytes.substr(0, 11), "\x1b[0m\x1b[H\x1b[2J");
        Emulator terminal;
        terminal.Feed(bytes);
        terminal.ExpectShows(sample);
    }
}

TEST(Mirror, NothingChangedSendsNothing) {
    ScreenMirror mirror(false);
    const Screen menu = MenuScreen();
    mirror.Frame(menu);
    EXPECT_EQ(mirror.Frame(menu), "");
}

TEST(Mirror, BrightColoursAs90To97OrAsBold) {
    Screen screen;
    screen.Cells[0][0] = Cell{'a', 13};
    screen.Cells[0][1] = Cell{'b', 7};
    screen.Cells[0][2] = Cell{'c', 1};
    ScreenMirror sixteen(false);
    const std::string a = sixteen.Frame(screen);
    EXPECT_NE(a.find("\x1b[95ma\x1b[37mb\x1b[34mc"), std::string::npos) << a;
    ScreenMirror eight(true);
    const std::string b = eight.Frame(screen);
    EXPECT_NE(b.find("\x1b[1;35ma\x1b[22;37mb\x1b[34mc"), std::string::npos) << b;
}

TEST(Mirror, EchoOfOneKeyIsAtMost16Bytes) {
    for (bool bold : {false, true}) {
        // The menu, then each key typed at "Pilihan   : " and at the sample table's wait (a
        // colour change), then Backspace and Enter.
        ScriptedKeys keys;
        Console console(keys);
        ScreenMirror mirror(bold);
        Emulator terminal;
        const Screen menu = MenuScreen();
        terminal.Feed(mirror.Frame(menu));
        Screen screen = menu;
        const auto type = [&](int column, std::uint8_t ch, std::uint8_t colour) {
            screen.Cells[screen.CursorRow - 1][column - 1] = Cell{ch, colour};
            screen.CursorColumn = column + 1;
            const std::string bytes = mirror.Frame(screen);
            terminal.Feed(bytes);
            return bytes.size();
        };
        EXPECT_EQ(type(37, '1', 7), 1u);
        EXPECT_LE(type(38, '2', 10), 16u); // another colour
        screen.Cells[17][37] = Cell{' ', 10};
        screen.CursorColumn = 38;
        const std::string backspace = mirror.Frame(screen);
        EXPECT_LE(backspace.size(), 16u);
        terminal.Feed(backspace);
        screen.CursorColumn = 1;
        screen.CursorRow = 19;
        const std::string enter = mirror.Frame(screen);
        EXPECT_LE(enter.size(), 16u);
        terminal.Feed(enter);
        terminal.ExpectShows(screen);
    }
}

TEST(Mirror, ReplayedOnAnEmulatorAnySequenceOfScreensShowsTheModel) {
    std::mt19937 random(20261222);
    for (bool bold : {false, true}) {
        ScreenMirror mirror(bold);
        Emulator terminal;
        Screen screen;
        for (int step = 0; step < 300; ++step) {
            const int changes = static_cast<int>(random() % 40);
            for (int k = 0; k < changes; ++k) {
                const int row = static_cast<int>(random() % ScreenRows);
                const int column = static_cast<int>(random() % ScreenColumns);
                const auto ch = static_cast<std::uint8_t>(
                    random() % 4 == 0
                        ? ' '
                        : (random() % 8 == 0 ? 0xE0 + random() % 32 : 33 + random() % 94));
                screen.Cells[row][column] = Cell{ch, static_cast<std::uint8_t>(random() % 16)};
            }
            if (step % 37 == 0) { // the last column, where the terminal defers its wrap
                screen.Cells[random() % ScreenRows][ScreenColumns - 1] = Cell{'#', 15};
            }
            screen.CursorColumn = 1 + static_cast<int>(random() % ScreenColumns);
            screen.CursorRow = 1 + static_cast<int>(random() % ScreenRows);
            terminal.Feed(mirror.Frame(screen));
            ASSERT_FALSE(testing::Test::HasFailure()) << "step " << step;
        }
        terminal.ExpectShows(screen);
    }
}

TEST(Mirror, ReplayedOnSmallerTerminalsAnySequenceShowsThePartAroundTheCursor) {
    std::mt19937 random(20270112);
    for (auto [columns, rows] : {std::pair{80, 24}, {60, 20}, {20, 5}, {79, 25}, {33, 7}}) {
        ScreenMirror mirror(false);
        mirror.Resize(columns, rows);
        Emulator terminal;
        terminal.Columns = columns;
        terminal.Rows = rows;
        Screen screen;
        for (int step = 0; step < 200; ++step) {
            for (int k = static_cast<int>(random() % 30); k > 0; --k) {
                screen.Cells[random() % ScreenRows][random() % ScreenColumns] =
                    Cell{static_cast<std::uint8_t>(33 + random() % 94),
                         static_cast<std::uint8_t>(random() % 16)};
            }
            screen.CursorColumn = 1 + static_cast<int>(random() % ScreenColumns);
            screen.CursorRow = 1 + static_cast<int>(random() % ScreenRows);
            terminal.Feed(mirror.Frame(screen));
            ASSERT_FALSE(testing::Test::HasFailure())
                << columns << " x " << rows << " step " << step;
            terminal.ExpectShowsPart(
                screen, ViewAround(screen.CursorColumn, screen.CursorRow, columns, rows));
            ASSERT_FALSE(testing::Test::HasFailure())
                << columns << " x " << rows << " step " << step;
        }
    }
}

struct ViewCase {
    int CursorColumn, CursorRow, Columns, Rows;
    Viewport Expected;
};

void PrintTo(const ViewCase& c, std::ostream* os) {
    *os << "cursor " << c.CursorColumn << "," << c.CursorRow << " on " << c.Columns << " x "
        << c.Rows;
}

class Views : public testing::TestWithParam<ViewCase> {};

TEST_P(Views, ShowTheCursorsPartOfTheScreen) {
    const ViewCase& c = GetParam();
    EXPECT_EQ(ViewAround(c.CursorColumn, c.CursorRow, c.Columns, c.Rows), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Views,
    testing::Values(
        ViewCase{37, 18, 80, 25, {1, 1, 80, 25}}, ViewCase{80, 25, 120, 40, {1, 1, 80, 25}},
        // 80 x 24: rows 1-24, or 2-25 while the cursor is on row 25
        ViewCase{37, 18, 80, 24, {1, 1, 80, 24}}, ViewCase{30, 24, 80, 24, {1, 1, 80, 24}},
        ViewCase{30, 25, 80, 24, {1, 2, 80, 24}},
        // 60 x 20: the rows that end with the cursor's; columns beyond 60 by half widths
        ViewCase{37, 18, 60, 20, {1, 1, 60, 20}}, ViewCase{30, 25, 60, 20, {1, 6, 60, 20}},
        ViewCase{60, 1, 60, 20, {1, 1, 60, 20}}, ViewCase{61, 1, 60, 20, {21, 1, 60, 20}},
        ViewCase{80, 1, 60, 20, {21, 1, 60, 20}},
        // the smallest that shows the screen
        ViewCase{21, 5, 20, 5, {11, 1, 20, 5}}, ViewCase{30, 25, 20, 5, {20, 21, 20, 5}},
        ViewCase{80, 25, 20, 5, {61, 21, 20, 5}}));

TEST(Mirror, FinalFrameLeavesTheCursorBelowWhatWasWritten) {
    ScreenMirror mirror(false);
    Screen screen = RunProgram("x\n").Shown; // the menu and the error line on row 19
    const std::string bytes = mirror.Final(screen);
    Emulator terminal;
    terminal.Feed(bytes);
    EXPECT_EQ(ScreenText(terminal.Shown), ScreenText(screen));
    EXPECT_EQ(terminal.Row, 20);
    EXPECT_EQ(terminal.Column, 1);
    EXPECT_EQ(bytes.substr(bytes.size() - 4), "\x1b[0m");
}

TEST(Mirror, BelowTheMinimumANoticeWrappedToTheWidthThenARedrawWhenLargeEnough) {
    ScreenMirror mirror(false);
    const Screen sample = SampleScreen();
    mirror.Resize(19, 6);
    EXPECT_EQ(mirror.Frame(sample), "\x1b[0m\x1b[H\x1b[2J"
                                    "Terminal terlalu\r\n"
                                    "kecil (19 x 6):\r\n"
                                    "minimal 20 x 5.");
    EXPECT_EQ(mirror.Frame(sample), ""); // shown once
    mirror.Resize(10, 3);                // as many lines as fit
    EXPECT_EQ(mirror.Frame(sample), "\x1b[0m\x1b[H\x1b[2JTerminal\r\nterlalu\r\nkecil (10");
    mirror.Resize(120, 40);
    Emulator terminal;
    terminal.Feed(mirror.Frame(sample));
    terminal.ExpectShows(sample);
}

struct WrapCase {
    const char* Text;
    int Width;
    std::vector<std::string> Lines;
};

TEST(Mirror, TextWrapsAtBlanksAndCutsWordsLongerThanALine) {
    for (const WrapCase& c :
         {WrapCase{"ab cd ef", 5, {"ab cd", "ef"}}, WrapCase{"ab cd ef", 8, {"ab cd ef"}},
          WrapCase{"abcdefg h", 3, {"abc", "def", "g h"}}, WrapCase{"ab", 1, {"a", "b"}},
          WrapCase{"", 4, {}}, WrapCase{"a  b", 4, {"a b"}}}) {
        EXPECT_EQ(WrapText(c.Text, c.Width), c.Lines) << c.Text << " in " << c.Width;
    }
}

TEST(Mirror, OnASmallerTerminalTheFinalFrameKeepsTheLastLinesAndGoesBelowThem) {
    // The menu and the error line on row 19, the cursor on row 20. On 30 x 6 the last frame
    // shows rows 14-19 (the last six written) and then goes below them, which scrolls.
    const Screen last = RunProgram("x\n").Shown;
    ScreenMirror mirror(false);
    mirror.Resize(30, 6);
    Emulator terminal;
    terminal.Columns = 30;
    terminal.Rows = 6;
    terminal.Feed(mirror.Frame(last));
    const std::string bytes = mirror.Final(last);
    ASSERT_EQ(bytes.substr(bytes.size() - 5), "\n\x1b[0m");
    terminal.Feed(bytes.substr(0, bytes.size() - 5));
    std::vector<std::string> expected;
    for (int row = 14; row <= 19; ++row) {
        expected.push_back(ScreenText(last)[row - 1].substr(0, 30));
    }
    std::vector<std::string> shown = ScreenText(terminal.Shown);
    shown.resize(6);
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(terminal.Row, 6);
    EXPECT_EQ(terminal.Column, 1);
}

TEST(Mirror, BelowTheMinimumTheFinalFrameIsTheLastRowsThatFitAsPlainLines) {
    ScreenMirror mirror(false);
    mirror.Resize(30, 4);
    const Screen last = RunProgram("x\n").Shown; // the error line on row 19
    const std::string error = ScreenText(last)[18];
    ASSERT_TRUE(IsRuntimeError106(error));
    // Rows 17 to 19, cut to 30 columns, as plain lines after a clear.
    EXPECT_EQ(mirror.Final(last), std::string("\x1b[0m\x1b[H\x1b[2J") +
                                      "\r\n"
                                      "                        Piliha\r\n" +
                                      error.substr(0, 30) + "\r\n");
}

TEST(Mirror, CharactersBeyondAsciiAreLatin1InUtf8AndControlsAQuestionMark) {
    Screen screen;
    screen.Cells[0][0] = Cell{0xE9, 7};
    screen.Cells[0][1] = Cell{0x85, 7};
    screen.Cells[0][2] = Cell{0x7F, 7};
    ScreenMirror mirror(false);
    const std::string bytes = mirror.Frame(screen);
    EXPECT_NE(bytes.find("\xc3\xa9??"), std::string::npos);
}

} // namespace
