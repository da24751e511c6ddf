// The ANSI writer of the real terminal, without a terminal: what it sends for a screen, how
// little it sends for an echoed key, and that a small emulator fed its bytes ends up showing
// exactly the model screen.
#include "error_line.h"
#include "matrixpath/console/screen_mirror.h"
#include "scripted_keys.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// Just enough of a VT100-style terminal of 80 x 25 to replay the writer's output: CUP, CUF,
// BS, CR, LF, ED 2, SGR (foreground only), UTF-8 Latin-1 letters, and the deferred wrap at the
// right margin.
struct Emulator {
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
                ASSERT_LT(Row, ScreenRows) << "the writer scrolled the terminal";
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
            ASSERT_LT(Row, ScreenRows) << "the writer scrolled the terminal";
            ++Row;
        }
        Shown.Cells[Row - 1][Column - 1] =
            Cell{ch, static_cast<std::uint8_t>(Colour + (Bold && Colour < 8 ? 8 : 0))};
        if (Column == ScreenColumns) {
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
            Row = p.size() > 0 && p[0] > 0 ? p[0] : 1;
            Column = p.size() > 1 && p[1] > 0 ? p[1] : 1;
            break;
        case 'C':
            Column = std::min(ScreenColumns, Column + (p.empty() || p[0] == 0 ? 1 : p[0]));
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

TEST(Mirror, TooSmallATerminalShowsANoticeThenRedrawsWhenLargeEnough) {
    ScreenMirror mirror(false);
    const Screen sample = SampleScreen();
    mirror.Resize(60, 20);
    const std::string notice = mirror.Frame(sample);
    EXPECT_NE(notice.find("terlalu kecil (60 x 20)"), std::string::npos);
    EXPECT_EQ(mirror.Frame(sample), ""); // shown once
    mirror.Resize(120, 40);
    Emulator terminal;
    terminal.Feed(mirror.Frame(sample));
    terminal.ExpectShows(sample);
}

TEST(Mirror, TooSmallATerminalAtExitShowsTheLastRowsThatFit) {
    ScreenMirror mirror(false);
    mirror.Resize(30, 6);
    const Screen last = RunProgram("x\n").Shown; // the error line on row 19
    const std::string error = ScreenText(last)[18];
    ASSERT_TRUE(IsRuntimeError106(error));
    // Rows 15 to 19, cut to 30 columns, as plain lines after a clear.
    EXPECT_EQ(mirror.Final(last), std::string("\x1b[0m\x1b[H\x1b[2J") +
                                      "                        5.  Ab\r\n"
                                      "                        6.  Ke\r\n"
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

TEST(Mirror, PlainTextForAnOutputThatIsNoTerminal) {
    EXPECT_EQ(PlainText(RunProgram("3\n").Shown), "            Matrik Keterhubungan\n");
}

struct TermCase {
    const char* Term;
    bool Bold;
};

TEST(Mirror, EightColourTerminalsGetBold) {
    for (TermCase c :
         {TermCase{"xterm", false}, TermCase{"xterm-256color", false},
          TermCase{"tmux-256color", false}, TermCase{"screen-256color", false},
          TermCase{"rxvt-unicode", false}, TermCase{"screen", true}, TermCase{"screen.xterm", true},
          TermCase{"linux", true}, TermCase{"vt100", true}, TermCase{"", true}}) {
        EXPECT_EQ(BrightColoursAsBold(c.Term), c.Bold) << c.Term;
    }
}

} // namespace
