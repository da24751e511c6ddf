// The ANSI writer of the real terminal, without a terminal: what it sends for a screen, how
// little it sends for an echoed key, a scroll or a new screen, and that a small emulator fed its
// bytes ends up showing exactly the model screen (or on a smaller terminal exactly the part
// around the cursor), with every row that scrolled off the model in its scrollback, in order.
#include "error_line.h"
#include "matrixpath/console/screen_mirror.h"
#include "matrixpath/console/text_wrap.h"
#include "scripted_keys.h"
#include "test_networks.h"

#include <gtest/gtest.h>
#include <random>
#include <sstream>

namespace {

// The history of a screen that never scrolled.
const ScreenHistory NoScrolls;

using Grid = std::vector<std::vector<Cell>>;

// Just enough of a VT100-style terminal of any size to replay the writer's output: CUP, CUF, BS,
// CR, LF (which on the last row scrolls the screen, its top row going to the scrollback), ED 0
// and 2, EL, SGR (foreground only), UTF-8 Latin-1 letters, and the deferred wrap at the right
// margin.
struct Emulator {
    int Columns, Rows;
    Grid Shown;
    Grid Scrollback;
    int Column = 1, Row = 1;
    bool PendingWrap = false;
    int Colour = 7;
    bool Bold = false;
    bool BackgroundSet = false;
    bool OtherSequence = false; // anything else: an alternate screen, a scroll region ...

    explicit Emulator(int columns = ScreenColumns, int rows = ScreenRows)
        : Columns(columns), Rows(rows),
          Shown(static_cast<std::size_t>(rows),
                std::vector<Cell>(static_cast<std::size_t>(columns))) {}

    Cell& At(int column, int row) {
        return Shown[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)];
    }

    void LineFeed() {
        if (Row < Rows) {
            ++Row;
            return;
        }
        Scrollback.push_back(Shown.front());
        Shown.erase(Shown.begin());
        Shown.emplace_back(static_cast<std::size_t>(Columns));
    }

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
                PendingWrap = false;
                LineFeed();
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
            LineFeed();
        }
        At(Column, Row) =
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
            if (!item.empty() && !std::isdigit(static_cast<unsigned char>(item[0]))) {
                OtherSequence = true;
                return;
            }
            p.push_back(item.empty() ? 0 : std::stoi(item));
        }
        const int first = p.empty() ? 0 : p[0];
        static constexpr int Pc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
        PendingWrap = false;
        switch (final) {
        case 'H':
            Row = std::min(Rows, first > 0 ? first : 1);
            Column = std::min(Columns, p.size() > 1 && p[1] > 0 ? p[1] : 1);
            break;
        case 'C':
            Column = std::min(Columns, Column + (first == 0 ? 1 : first));
            break;
        case 'K':
            ASSERT_EQ(first, 0);
            std::fill(Shown[static_cast<std::size_t>(Row - 1)].begin() + (Column - 1),
                      Shown[static_cast<std::size_t>(Row - 1)].end(), Cell{});
            break;
        case 'J':
            ASSERT_TRUE(first == 0 || first == 2);
            for (int row = first == 2 ? 1 : Row; row <= Rows; ++row) {
                for (int column = row == Row && first == 0 ? Column : 1; column <= Columns;
                     ++column) {
                    At(column, row) = Cell{};
                }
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
            OtherSequence = true;
        }
    }

    // Rows `first`.. of the terminal as a screen: the model's rows, cursor relative to them.
    Screen Part(int first) const {
        Screen part;
        for (int row = 0; row < ScreenRows && first + row <= Rows; ++row) {
            for (int column = 0; column < ScreenColumns && column < Columns; ++column) {
                part.Cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] =
                    Shown[static_cast<std::size_t>(first + row - 1)]
                         [static_cast<std::size_t>(column)];
            }
        }
        part.CursorColumn = Column;
        part.CursorRow = Row - first + 1;
        return part;
    }

    // Blanks compare equal whatever their colour, as they look alike on the screen.
    void ExpectShows(const Screen& model, int first = 1) const {
        const Screen part = Part(first);
        EXPECT_EQ(ScreenText(part), ScreenText(model));
        EXPECT_EQ(ColourMap(part), ColourMap(model));
        EXPECT_EQ(part.CursorColumn, model.CursorColumn);
        EXPECT_EQ(part.CursorRow, model.CursorRow);
        EXPECT_FALSE(BackgroundSet);
        EXPECT_FALSE(OtherSequence);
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

// A row's characters without trailing blanks, and its colour map ("." for blanks).
std::string RowText(const std::vector<Cell>& row, std::size_t columns = ScreenColumns) {
    std::string text;
    for (std::size_t column = 0; column < columns && column < row.size(); ++column) {
        text.push_back(static_cast<char>(row[column].Char));
    }
    return text.erase(text.find_last_not_of(' ') + 1);
}

std::string RowColours(const std::vector<Cell>& row, std::size_t columns = ScreenColumns) {
    std::string map;
    for (std::size_t column = 0; column < columns && column < row.size(); ++column) {
        map.push_back(row[column].Char == ' ' ? '.' : "0123456789abcdef"[row[column].Colour & 15]);
    }
    return map.erase(map.find_last_not_of('.') + 1);
}

std::vector<Cell> AsCells(const ScreenRow& row) {
    return {row.begin(), row.end()};
}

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
        const std::string bytes = mirror.Frame(sample, NoScrolls);
        EXPECT_EQ(bytes.substr(0, 11), "\x1b[0m\x1b[H\x1b[2J");
        Emulator terminal;
        terminal.Feed(bytes);
        terminal.ExpectShows(sample);
    }
}

TEST(Mirror, NothingChangedSendsNothing) {
    ScreenMirror mirror(false);
    const Screen menu = MenuScreen();
    mirror.Frame(menu, NoScrolls);
    EXPECT_EQ(mirror.Frame(menu, NoScrolls), "");
}

TEST(Mirror, BrightColoursAs90To97OrAsBold) {
    Screen screen;
    screen.Cells[0][0] = Cell{'a', 13};
    screen.Cells[0][1] = Cell{'b', 7};
    screen.Cells[0][2] = Cell{'c', 1};
    ScreenMirror sixteen(false);
    const std::string a = sixteen.Frame(screen, NoScrolls);
    EXPECT_NE(a.find("\x1b[95ma\x1b[37mb\x1b[34mc"), std::string::npos) << a;
    ScreenMirror eight(true);
    const std::string b = eight.Frame(screen, NoScrolls);
    EXPECT_NE(b.find("\x1b[1;35ma\x1b[22;37mb\x1b[34mc"), std::string::npos) << b;
}

TEST(Mirror, EchoOfOneKeyIsAtMost16Bytes) {
    for (bool bold : {false, true}) {
        // The menu, then each key typed at "Pilihan   : " and at the sample table's wait (a
        // colour change), then Backspace and Enter.
        ScreenMirror mirror(bold);
        Emulator terminal;
        const Screen menu = MenuScreen();
        terminal.Feed(mirror.Frame(menu, NoScrolls));
        Screen screen = menu;
        const auto type = [&](int column, std::uint8_t ch, std::uint8_t colour) {
            screen.Cells[screen.CursorRow - 1][column - 1] = Cell{ch, colour};
            screen.CursorColumn = column + 1;
            const std::string bytes = mirror.Frame(screen, NoScrolls);
            terminal.Feed(bytes);
            return bytes.size();
        };
        EXPECT_EQ(type(37, '1', 7), 1u);
        EXPECT_LE(type(38, '2', 10), 16u); // another colour
        screen.Cells[17][37] = Cell{' ', 10};
        screen.CursorColumn = 38;
        const std::string backspace = mirror.Frame(screen, NoScrolls);
        EXPECT_LE(backspace.size(), 16u);
        terminal.Feed(backspace);
        screen.CursorColumn = 1;
        screen.CursorRow = 19;
        const std::string enter = mirror.Frame(screen, NoScrolls);
        EXPECT_LE(enter.size(), 16u);
        terminal.Feed(enter);
        terminal.ExpectShows(screen);
    }
}

// Random changes, no scrolling: the emulator always shows the model, and no frame is longer
// than a repaint of the screen from blank.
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
            if (step % 23 == 0) { // rows erased, from some column on
                const int row = static_cast<int>(random() % ScreenRows);
                std::fill(screen.Cells[row].begin() + random() % ScreenColumns,
                          screen.Cells[row].end(), Cell{});
            }
            screen.CursorColumn = 1 + static_cast<int>(random() % ScreenColumns);
            screen.CursorRow = 1 + static_cast<int>(random() % ScreenRows);
            const std::string bytes = mirror.Frame(screen, NoScrolls);
            ScreenMirror fresh(bold);
            EXPECT_LE(bytes.size(), fresh.Frame(screen, NoScrolls).size()) << "step " << step;
            terminal.Feed(bytes);
            terminal.ExpectShows(screen);
            ASSERT_FALSE(testing::Test::HasFailure()) << "step " << step;
        }
    }
}

TEST(Mirror, ReplayedOnSmallerTerminalsAnySequenceShowsThePartAroundTheCursor) {
    std::mt19937 random(20270112);
    for (auto [columns, rows] : {std::pair{80, 24}, {60, 20}, {20, 5}, {79, 25}, {33, 7}}) {
        ScreenMirror mirror(false);
        mirror.Resize(columns, rows);
        Emulator terminal(columns, rows);
        Screen screen;
        for (int step = 0; step < 200; ++step) {
            for (int k = static_cast<int>(random() % 30); k > 0; --k) {
                screen.Cells[random() % ScreenRows][random() % ScreenColumns] =
                    Cell{static_cast<std::uint8_t>(33 + random() % 94),
                         static_cast<std::uint8_t>(random() % 16)};
            }
            screen.CursorColumn = 1 + static_cast<int>(random() % ScreenColumns);
            screen.CursorRow = 1 + static_cast<int>(random() % ScreenRows);
            terminal.Feed(mirror.Frame(screen, NoScrolls));
            terminal.ExpectShowsPart(
                screen, ViewAround(screen.CursorColumn, screen.CursorRow, columns, rows));
            ASSERT_FALSE(testing::Test::HasFailure())
                << columns << " x " << rows << " step " << step;
        }
    }
}

// ---- scrolling: the program's own sessions, mirrored before every key as the terminal does

// The program on scripted keys, its screen mirrored before every read of a key onto an emulator
// of the given size; it keeps every row that scrolled off the model and what each frame sent.
class MirroredSession : public ScriptedKeys {
public:
    MirroredSession(std::string_view typed, int columns, int rows)
        : ScriptedKeys(typed), Terminal(columns, rows), Mirror(false) {
        Mirror.Resize(columns, rows);
    }

    Key ReadKey(const Screen& shown, const ScreenHistory& history) override {
        for (; Taken != history.Scrolls(); ++Taken) {
            Gone.push_back(AsCells(*history.Row(Taken)));
        }
        const std::string bytes = Mirror.Frame(shown, history);
        Frames.push_back(bytes.size());
        Terminal.Feed(bytes);
        ExpectFlow(shown);
        return ScriptedKeys::ReadKey(shown, history);
    }

    // Scrollback and screen together hold every row that scrolled off, in order, then the
    // model (on fewer than 25 rows, the scrollback every row that scrolled off, the screen the
    // part around the cursor); below them only blank rows.
    void ExpectFlow(const Screen& model) {
        const auto columns = static_cast<std::size_t>(std::min(Terminal.Columns, ScreenColumns));
        if (Terminal.Rows < ScreenRows) {
            ASSERT_EQ(Terminal.Scrollback.size(), Gone.size());
            for (std::size_t i = 0; i < Gone.size(); ++i) {
                ASSERT_EQ(RowText(Terminal.Scrollback[i]), RowText(Gone[i], columns))
                    << "row " << i;
                ASSERT_EQ(RowColours(Terminal.Scrollback[i]), RowColours(Gone[i], columns));
            }
            Terminal.ExpectShowsPart(model, ViewAround(model.CursorColumn, model.CursorRow,
                                                       Terminal.Columns, Terminal.Rows));
            return;
        }
        Grid all = Terminal.Scrollback;
        all.insert(all.end(), Terminal.Shown.begin(), Terminal.Shown.end());
        ASSERT_GE(all.size(), Gone.size() + ScreenRows);
        for (std::size_t i = 0; i < Gone.size(); ++i) {
            ASSERT_EQ(RowText(all[i]), RowText(Gone[i])) << "row " << i << " of " << Gone.size();
            ASSERT_EQ(RowColours(all[i]), RowColours(Gone[i])) << "row " << i;
        }
        const int origin = static_cast<int>(Gone.size() - Terminal.Scrollback.size()) + 1;
        Terminal.ExpectShows(model, origin);
        for (std::size_t i = Gone.size() + ScreenRows; i < all.size(); ++i) {
            ASSERT_EQ(RowText(all[i]), "") << "below the screen, row " << i;
        }
    }

    Emulator Terminal;
    ScreenMirror Mirror;
    std::vector<std::vector<Cell>> Gone;
    std::uint32_t Taken = 0;
    std::vector<std::size_t> Frames; // bytes each frame sent
};

ProgramState SeventyNodeChain() {
    return Chain(70);
}

struct SessionRun {
    std::vector<std::size_t> Frames;
    int Scrolled = 0;
};

SessionRun Mirrored(const std::string& typed, int columns, int rows, const ProgramState& start) {
    MirroredSession keys(typed, columns, rows);
    keys.EndsInput = false;
    Console console(keys);
    Program program{console, start};
    try {
        MainMenu(program);
    } catch (const ScriptEnded&) {
    } catch (const ProgramEnd&) {
    }
    EXPECT_FALSE(testing::Test::HasFailure()) << columns << " x " << rows << ", " << typed;
    return SessionRun{keys.Frames, static_cast<int>(keys.Gone.size())};
}

struct ScrollCase {
    const char* Name;
    std::string Typed;
    ProgramState (*Network)();
};

using ScrollParam = std::tuple<ScrollCase, std::pair<int, int>>;

class Scrolling : public testing::TestWithParam<ScrollParam> {};

std::string ScrollName(const testing::TestParamInfo<ScrollParam>& info) {
    const ScrollCase& session = std::get<0>(info.param);
    const std::pair<int, int> size = std::get<1>(info.param);
    return std::string(session.Name) + "_" + std::to_string(size.first) + "x" +
           std::to_string(size.second);
}

TEST_P(Scrolling, EveryRowThatLeftTheScreenIsInTheScrollbackInOrderAndTheScreenAsTheModel) {
    const ScrollCase& session = std::get<0>(GetParam());
    const std::pair<int, int> size = std::get<1>(GetParam());
    const SessionRun run = Mirrored(session.Typed, size.first, size.second, session.Network());
    EXPECT_GT(run.Scrolled, 300); // the table ran on
}

INSTANTIATE_TEST_SUITE_P(
    Table, Scrolling,
    testing::Combine(testing::Values(
                         // the view, back to the menu, a route query twice, back to the menu
                         ScrollCase{"DenseNetwork", "3\n\n2\n1\n70\n\n5\n6\nT\n", DenseNetwork},
                         // the chain's route of 70 nodes, and its table as the view
                         ScrollCase{"Chain", "2\n1\n70\nT\n3\n", SeventyNodeChain}),
                     testing::Values(std::pair{80, 25}, std::pair{100, 40}, std::pair{80, 60},
                                     std::pair{80, 24}, std::pair{80, 10})),
    ScrollName);

// What a step of a session sends on 80 x 25: the step's keys are typed, the frame that follows
// is measured.
std::size_t StepBytes(const std::string& before, const std::string& step,
                      const ProgramState& start) {
    const std::size_t frames = Mirrored(before, 80, 25, start).Frames.size();
    const SessionRun run = Mirrored(before + step, 80, 25, start);
    EXPECT_GT(run.Frames.size(), frames);
    return run.Frames.back();
}

// A repaint: what the writer sends to show `screen` on a terminal that shows nothing.
std::size_t Repaint(const Screen& screen) {
    ScreenMirror fresh(false);
    return fresh.Frame(screen, NoScrolls).size();
}

TEST(Mirror, AOneRowScrollCostsAboutOneRowAndANewScreenIsErasedNotBlanked) {
    // The route query over the dense network: its table has scrolled, the start node is
    // answered, and "Masukkan tujuan : " comes in on row 25 as everything moves up one row.
    const ProgramState dense = DenseNetwork();
    const std::size_t scroll = StepBytes("2\n", "1\n", dense);
    Screen row;
    for (char ch : std::string("Masukkan tujuan : ")) {
        row.Cells[0][static_cast<std::size_t>(row.CursorColumn++ - 1)] =
            Cell{static_cast<std::uint8_t>(ch), 7};
    }
    const std::size_t oneRow = Repaint(row) - 11; // without the first frame's reset and erase
    EXPECT_LE(scroll, 2 * oneRow);

    // Back to the menu from the sample table and from the dense table: erased, then drawn.
    const std::size_t menu = Repaint(MenuScreen());
    EXPECT_LE(StepBytes("4\n", "\n", ProgramState{}), menu);
    EXPECT_LE(StepBytes("3\n", "\n", dense), menu);
}

// Keys typed ahead: between two frames the program showed screens that nobody saw. The
// scrollback gets what scrolled off the screen shown last and the start of the screen shown now,
// not the screens in between.
TEST(Mirror, ScreensThatCameAndWentBetweenTwoFramesLeaveNothingInTheScrollback) {
    ScriptedKeys none;
    Console console(none);
    ScreenMirror mirror(false);
    Emulator terminal;
    const auto page = [&](const std::string& name) {
        for (int line = 1; line <= 27; ++line) { // three rows scroll away
            console.WriteText(name + " " + std::to_string(line));
            console.WriteLineEnd();
        }
    };
    page("a");
    terminal.Feed(mirror.Frame(console.Shown(), console.History()));
    console.WriteText("more of a");
    console.WriteLineEnd(); // a row of a scrolls away after the frame
    console.ClearScreen();
    page("b");
    console.ClearScreen();
    page("c");
    terminal.Feed(mirror.Frame(console.Shown(), console.History()));
    terminal.ExpectShows(console.Shown());
    std::vector<std::string> kept;
    for (const auto& row : terminal.Scrollback) {
        kept.push_back(RowText(row));
    }
    // The first frame takes the history as it stands, so "a 1" to "a 3" were never sent.
    EXPECT_EQ(kept, (std::vector<std::string>{"a 4", "c 1", "c 2", "c 3"}));
}

TEST(Mirror, RowsThatScrolledWhileTheTerminalWasTooSmallAreNotSentAndTheScreenComesBackWhole) {
    ScriptedKeys none;
    Console console(none);
    ScreenMirror mirror(false);
    Emulator terminal;
    terminal.Feed(mirror.Frame(console.Shown(), console.History()));
    mirror.Resize(10, 3);
    for (int line = 0; line < 40; ++line) {
        console.WriteText("line " + std::to_string(line));
        console.WriteLineEnd();
    }
    terminal.Feed(mirror.Frame(console.Shown(), console.History())); // the notice
    mirror.Resize(80, 25);
    terminal.Feed(mirror.Frame(console.Shown(), console.History()));
    terminal.ExpectShows(console.Shown());
    EXPECT_TRUE(terminal.Scrollback.empty());
}

TEST(Mirror, BeyondTheRowsTheHistoryKeepsTheOldestAreDroppedAndTheRestStillSent) {
    ScriptedKeys none;
    Console console(none);
    ScreenMirror mirror(false);
    Emulator terminal;
    terminal.Feed(mirror.Frame(console.Shown(), console.History()));
    const int lines = static_cast<int>(ScrolledRowsKept) + 100 + ScreenRows - 1;
    for (int line = 0; line < lines; ++line) {
        console.WriteText("line " + std::to_string(line));
        console.WriteLineEnd();
    }
    ASSERT_EQ(console.History().Scrolls(), ScrolledRowsKept + 100);
    EXPECT_EQ(console.History().Row(99), nullptr);
    terminal.Feed(mirror.Frame(console.Shown(), console.History()));
    terminal.ExpectShows(console.Shown());
    ASSERT_EQ(terminal.Scrollback.size(), ScrolledRowsKept);
    EXPECT_EQ(RowText(terminal.Scrollback.front()), "line 100");
    EXPECT_EQ(RowText(terminal.Scrollback.back()), "line " + std::to_string(ScrolledRowsKept + 99));
}

// Rows that scrolled off while the history's scroll count wrapped at 2^32 all reach the
// scrollback, in order.
TEST(Mirror, RowsThatScrollAcrossTheWrapOfTheScrollCountAllReachTheScrollback) {
    ScrollingScreen screen(0xFFFFFFFFu - 29);
    std::vector<std::string> left;
    for (int line = 0; line < ScreenRows; ++line) {
        screen.Line("line " + std::to_string(line));
    }
    ScreenMirror mirror(false);
    Emulator terminal;
    terminal.Feed(mirror.Frame(screen.Shown, screen.History));
    for (int line = ScreenRows; line < ScreenRows + 60; ++line) {
        screen.Line("line " + std::to_string(line));
        left.push_back("line " + std::to_string(line - ScreenRows));
    }
    ASSERT_LT(screen.History.Scrolls(), 60u); // the count wrapped
    terminal.Feed(mirror.Frame(screen.Shown, screen.History));
    terminal.ExpectShows(screen.Shown);
    std::vector<std::string> scrollback;
    for (const auto& row : terminal.Scrollback) {
        scrollback.push_back(RowText(row));
    }
    EXPECT_EQ(scrollback, left);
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
    const std::string bytes = mirror.Final(screen, NoScrolls);
    Emulator terminal;
    terminal.Feed(bytes);
    EXPECT_EQ(ScreenText(terminal.Part(1)), ScreenText(screen));
    EXPECT_EQ(terminal.Row, 20);
    EXPECT_EQ(terminal.Column, 1);
    EXPECT_EQ(bytes.substr(bytes.size() - 4), "\x1b[0m");
}

// The notice below the minimum size: whole words only, the minimum kept to the last.
struct NoticeCase {
    int Columns, Rows;
    std::vector<std::string> Lines;
};

class Notices : public testing::TestWithParam<NoticeCase> {};

TEST_P(Notices, AreWholeWordsAndAlwaysTheMinimumWhereItFits) {
    const NoticeCase& c = GetParam();
    ScreenMirror mirror(false);
    mirror.Resize(c.Columns, c.Rows);
    Emulator terminal(c.Columns, c.Rows);
    terminal.Feed(mirror.Frame(SampleScreen(), NoScrolls));
    EXPECT_FALSE(terminal.OtherSequence);
    std::vector<std::string> shown;
    for (const auto& row : terminal.Shown) {
        shown.push_back(RowText(row));
    }
    EXPECT_TRUE(terminal.Scrollback.empty()) << "the notice scrolled";
    shown.resize(c.Lines.size());
    EXPECT_EQ(shown, c.Lines);
    for (std::size_t row = c.Lines.size(); row < terminal.Shown.size(); ++row) {
        EXPECT_EQ(RowText(terminal.Shown[row]), "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, Notices,
    testing::Values(NoticeCase{19, 6, {"Terminal terlalu", "kecil (19 x 6):", "minimal 20 x 5."}},
                    NoticeCase{79, 4, {"Terminal terlalu kecil (79 x 4): minimal 20 x 5."}},
                    NoticeCase{
                        15, 4, {"Terminal", "terlalu kecil", "(15 x 4):", "minimal 20 x 5."}},
                    NoticeCase{24, 2, {"Terminal terlalu kecil:", "minimal 20 x 5."}},
                    NoticeCase{10, 3, {"minimal 20", "x 5."}},
                    NoticeCase{7, 2, {"minimal", "20 x 5."}}, NoticeCase{6, 1, {"20 x 5"}},
                    NoticeCase{3, 2, {"20", "x 5"}}, NoticeCase{2, 3, {"20", "x", "5"}},
                    NoticeCase{2, 2, {}}, NoticeCase{1, 1, {}}),
    [](const testing::TestParamInfo<NoticeCase>& notice) {
        return std::to_string(notice.param.Columns) + "x" + std::to_string(notice.param.Rows);
    });

TEST(Mirror, ANoticeIsShownOnceThenTheScreenComesBackWhenLargeEnough) {
    ScreenMirror mirror(false);
    const Screen sample = SampleScreen();
    mirror.Resize(19, 6);
    EXPECT_NE(mirror.Frame(sample, NoScrolls), "");
    EXPECT_EQ(mirror.Frame(sample, NoScrolls), "");
    mirror.Resize(120, 40);
    Emulator terminal(120, 40);
    terminal.Feed(mirror.Frame(sample, NoScrolls));
    terminal.ExpectShows(sample);
}

struct WrapCase {
    const char* Text;
    int Width;
    std::vector<std::string> Lines;
    bool Complete;
};

TEST(Mirror, MessagesWrapAtBlanksAndAfterAColonAndAWordTooWideIsLeftOutWhole) {
    for (const WrapCase& c : {
             WrapCase{"ab cd ef", 5, {"ab cd", "ef"}, true},
             WrapCase{"ab cd ef", 8, {"ab cd ef"}, true},
             WrapCase{"abcdefg h", 3, {"h"}, false},
             WrapCase{"a  b", 4, {"a  b"}, true}, // blanks within a line stay
             WrapCase{"a   b", 3, {"a", "b"}, true},
             WrapCase{"  ab", 4, {"  ab"}, true}, // an indent that fits
             WrapCase{"   ab", 4, {"ab"}, true},
             WrapCase{"", 4, {}, true},
             WrapCase{"at 1A2B:0042.", 10, {"at 1A2B:", "0042."}, true},
             WrapCase{"at 1A2B:0042.", 4, {"at"}, false},
             WrapCase{"x", 0, {}, false},
         }) {
        bool complete = !c.Complete;
        EXPECT_EQ(WrapWords(c.Text, c.Width, &complete), c.Lines) << c.Text << " in " << c.Width;
        EXPECT_EQ(complete, c.Complete) << c.Text << " in " << c.Width;
    }
}

// The run-time error line at exit on terminals narrower than it: wrapped to the width, the
// cursor below it, and of its words only whole ones, the location always among them (on a
// terminal below the minimum size, as many of its last lines as fit above the cursor).
class ErrorLines : public testing::TestWithParam<std::pair<int, int>> {};

TEST_P(ErrorLines, KeepTheirLocationWhole) {
    const auto [columns, rows] = GetParam();
    const Screen last = RunProgram("x\n").Shown; // the error line on row 19
    const std::string error = ScreenText(last)[18];
    ASSERT_TRUE(IsRuntimeError106(error));
    ScreenMirror mirror(false);
    mirror.Resize(columns, rows);
    Emulator terminal(columns, rows);
    terminal.Feed(mirror.Frame(last, NoScrolls));
    terminal.Feed(mirror.Final(last, NoScrolls));
    Grid all = terminal.Scrollback;
    all.insert(all.end(), terminal.Shown.begin(), terminal.Shown.end());
    std::vector<std::string> lines = WrapWords(error, std::min(columns, ScreenColumns));
    if (mirror.TooSmall() && static_cast<int>(lines.size()) > rows - 1) {
        lines.erase(lines.begin(), lines.end() - (rows - 1));
    }
    const std::size_t cursor =
        terminal.Scrollback.size() + static_cast<std::size_t>(terminal.Row) - 1;
    ASSERT_GE(cursor, lines.size());
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(RowText(all[cursor - lines.size() + i]), lines[i]);
        EXPECT_LE(lines[i].size(), static_cast<std::size_t>(columns));
        joined += lines[i];
    }
    EXPECT_EQ(terminal.Column, 1);
    EXPECT_EQ(RowText(all[cursor]), "");
    EXPECT_NE(joined.find(error.substr(21)), std::string::npos) << "the location, in " << joined;
}

INSTANTIATE_TEST_SUITE_P(Table, ErrorLines,
                         testing::Values(std::pair{20, 5}, std::pair{30, 6}, std::pair{19, 4},
                                         std::pair{12, 6}, std::pair{10, 4}, std::pair{5, 3},
                                         std::pair{31, 25}),
                         [](const testing::TestParamInfo<std::pair<int, int>>& size) {
                             return std::to_string(size.param.first) + "x" +
                                    std::to_string(size.param.second);
                         });

TEST(Mirror, OnASmallerTerminalTheFinalFrameKeepsTheLastLinesAndGoesBelowThem) {
    // The menu and the error line on row 19, the cursor on row 20. On 40 x 6 the last frame
    // shows rows 14-19 (the last six written) and then goes below them, which scrolls.
    const Screen last = RunProgram("x\n").Shown;
    ScreenMirror mirror(false);
    mirror.Resize(40, 6);
    Emulator terminal(40, 6);
    terminal.Feed(mirror.Frame(last, NoScrolls));
    terminal.Feed(mirror.Final(last, NoScrolls));
    ASSERT_EQ(terminal.Scrollback.size(), 1u); // the frame went below the last row
    Grid all = terminal.Scrollback;
    all.insert(all.end(), terminal.Shown.begin(), terminal.Shown.end());
    for (int row = 14; row <= 19; ++row) {
        EXPECT_EQ(RowText(all[static_cast<std::size_t>(row - 14)]),
                  ScreenText(last)[row - 1].substr(0, 40));
    }
    EXPECT_EQ(terminal.Row, 6);
    EXPECT_EQ(terminal.Column, 1);
}

// Text down to row 25 with the cursor near the top (a terminal of fewer rows shows rows 1 to its
// height around the cursor): the last frame still sends every row down to row 25 before it goes
// below them, the rows that no longer fit going into the scrollback in order, and a last row
// wider than the terminal wrapped.
struct TallFinalCase {
    int Columns, Rows, CursorColumn, CursorRow;
    std::string LastRow;
};

void PrintTo(const TallFinalCase& c, std::ostream* os) {
    *os << c.Columns << " x " << c.Rows << ", cursor " << c.CursorColumn << ", " << c.CursorRow;
}

class TallFinal : public testing::TestWithParam<TallFinalCase> {};

TEST_P(TallFinal, SendsEveryRowDownToTheLastWrittenThenGoesBelowIt) {
    const TallFinalCase& c = GetParam();
    Screen screen;
    for (int row = 1; row < ScreenRows; ++row) {
        const std::string text = "baris " + std::to_string(row);
        for (std::size_t i = 0; i < text.size(); ++i) {
            screen.Cells[row - 1][i] = Cell{static_cast<std::uint8_t>(text[i]), 7};
        }
    }
    for (std::size_t i = 0; i < c.LastRow.size(); ++i) {
        screen.Cells[ScreenRows - 1][i] = Cell{static_cast<std::uint8_t>(c.LastRow[i]), 12};
    }
    screen.CursorColumn = c.CursorColumn;
    screen.CursorRow = c.CursorRow;
    ScreenMirror mirror(false);
    mirror.Resize(c.Columns, c.Rows);
    Emulator terminal(c.Columns, c.Rows);
    terminal.Feed(mirror.Frame(screen, NoScrolls));
    terminal.Feed(mirror.Final(screen, NoScrolls));
    EXPECT_FALSE(terminal.OtherSequence);

    std::vector<std::string> expected;
    for (int row = 1; row < ScreenRows; ++row) {
        expected.push_back("baris " + std::to_string(row));
    }
    for (const std::string& line : WrapWords(c.LastRow, c.Columns)) {
        expected.push_back(line);
    }
    Grid all = terminal.Scrollback;
    all.insert(all.end(), terminal.Shown.begin(), terminal.Shown.end());
    const std::size_t cursor =
        terminal.Scrollback.size() + static_cast<std::size_t>(terminal.Row) - 1;
    ASSERT_EQ(cursor, expected.size()) << "the cursor is not right below the rows written";
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(RowText(all[i]), expected[i]) << "record row " << i + 1;
    }
    EXPECT_EQ(RowText(all[cursor]), "");
    EXPECT_EQ(terminal.Column, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TallFinal,
    testing::Values(TallFinalCase{80, 24, 1, 1, "akhir"}, TallFinalCase{80, 24, 9, 1, "akhir"},
                    TallFinalCase{80, 24, 1, 2, "akhir"}, TallFinalCase{80, 24, 9, 2, "akhir"},
                    TallFinalCase{80, 20, 1, 3, "akhir"},
                    TallFinalCase{40, 6, 1, 1, "Runtime error 106 at 0000:0042 pada baris akhir."}),
    [](const testing::TestParamInfo<TallFinalCase>& c) {
        return std::to_string(c.param.Columns) + "x" + std::to_string(c.param.Rows) + "_at_" +
               std::to_string(c.param.CursorColumn) + "_" + std::to_string(c.param.CursorRow);
    });

TEST(Mirror, BelowTheMinimumTheFinalFrameIsTheLastRowsThatFitAsPlainLines) {
    ScreenMirror mirror(false);
    mirror.Resize(19, 4);
    const Screen last = RunProgram("x\n").Shown; // the error line on row 19
    const std::string error = ScreenText(last)[18];
    ASSERT_TRUE(IsRuntimeError106(error));
    // The error line wrapped to 19 columns ("Runtime error 106", "at XXXX:XXXX."), the row above
    // it cut, as plain lines after a clear: three lines and the cursor below them.
    EXPECT_EQ(mirror.Final(last, NoScrolls), std::string("\x1b[0m\x1b[H\x1b[2J") +
                                                 "\r\n"
                                                 "Runtime error 106\r\n" +
                                                 error.substr(18) + "\r\n");
}

TEST(Mirror, CharactersBeyondAsciiAreLatin1InUtf8AndControlsAQuestionMark) {
    Screen screen;
    screen.Cells[0][0] = Cell{0xE9, 7};
    screen.Cells[0][1] = Cell{0x85, 7};
    screen.Cells[0][2] = Cell{0x7F, 7};
    ScreenMirror mirror(false);
    const std::string bytes = mirror.Frame(screen, NoScrolls);
    EXPECT_NE(bytes.find("\xc3\xa9??"), std::string::npos);
}

} // namespace
