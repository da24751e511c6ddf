// A scripted terminal for the model tests: typed bytes go through the real key decoder, and
// when the script runs out the input has ended. Helpers turn a screen into 25 rows of text and a
// colour map, so that tests can state whole screens.
#pragma once

#include "expected_screens.h"
#include "matrixpath/console/console.h"
#include "matrixpath/menu.h"

#include <algorithm>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Thrown when a script that does not end the input runs out: the program is left waiting.
struct ScriptEnded {};

class ScriptedKeys : public KeySource {
public:
    ScriptedKeys() = default;
    explicit ScriptedKeys(std::string_view typed) { Type(typed); }

    void Type(std::string_view typed) {
        for (char ch : typed) {
            if (auto key = Decoder.Feed(static_cast<std::uint8_t>(ch))) {
                Keys.push_back(*key);
            }
        }
    }
    void Press(Key key) { Keys.push_back(key); }

    Key ReadKey(const Screen&, const ScreenHistory&) override {
        ++Reads;
        if (Keys.empty()) {
            if (!EndsInput) {
                throw ScriptEnded{};
            }
            return KeyEndOfInput;
        }
        const Key key = Keys.front();
        Keys.pop_front();
        return key;
    }
    bool TakeBreak() override { return std::exchange(BreakNoted, false); }
    void DiscardPendingKeys() override {
        Discarded += Keys.size();
        Keys.clear();
    }

    bool EndsInput = true; // false: running out leaves the program waiting (ScriptEnded)
    bool BreakNoted = false;
    std::size_t Discarded = 0;
    int Reads = 0;

private:
    KeyDecoder Decoder;
    std::deque<Key> Keys;
};

// Row texts with trailing blanks removed; always 25 of them.
inline std::vector<std::string> ScreenText(const Screen& screen) {
    std::vector<std::string> rows;
    for (const auto& row : screen.Cells) {
        std::string text;
        for (const Cell& cell : row) {
            text.push_back(static_cast<char>(cell.Char));
        }
        text.erase(text.find_last_not_of(' ') + 1);
        rows.push_back(text);
    }
    return rows;
}

// The colour of every non-blank cell as one hex digit, "." for blanks (whose colour cannot be
// seen), trailing dots removed; 25 rows.
inline std::vector<std::string> ColourMap(const Screen& screen) {
    std::vector<std::string> rows;
    for (const auto& row : screen.Cells) {
        std::string map;
        for (const Cell& cell : row) {
            map.push_back(cell.Char == ' ' ? '.' : "0123456789abcdef"[cell.Colour & 15]);
        }
        map.erase(map.find_last_not_of('.') + 1);
        rows.push_back(map);
    }
    return rows;
}

// The colour the console writes in now, as the screen shows it: a mark written at the cursor
// and read back from its cell.
inline int ColourWrittenNext(Console& console) {
    const int column = console.Shown().CursorColumn, row = console.Shown().CursorRow;
    console.WriteText("#");
    return console.Shown().At(column, row).Colour;
}

// The whole program on a script that, when it runs out, leaves the program waiting for the
// next key: how it ended and what the screen showed then.
struct ProgramRun {
    bool Returned = false; // MainMenu returned (choice 6)
    bool Waiting = false;  // the script ran out while the program waited for a key
    int ExitCode = 0;
    Screen Shown;
    ProgramState State;
};

inline ProgramRun RunProgram(std::string_view typed) {
    ScriptedKeys keys(typed);
    keys.EndsInput = false;
    Console console(keys);
    Program program{console};
    ProgramRun run;
    try {
        MainMenu(program);
        run.Returned = true;
    } catch (const ProgramEnd& end) {
        run.ExitCode = end.ExitCode;
    } catch (const ScriptEnded&) {
        run.Waiting = true;
    }
    run.Shown = console.Shown();
    run.State = program.State;
    return run;
}

// A screen written a line at a time as the console writes it: from row 1 down, then on row 25
// with a scroll each, the top row going into the history. Its history numbers its scrolls from
// `firstScroll`, so a test can take the count across its wrap at 2^32 in a few rows.
struct ScrollingScreen {
    explicit ScrollingScreen(std::uint32_t firstScroll) : History(firstScroll) {}

    void Line(const std::string& text) {
        if (Used == ScreenRows) {
            History.NoteScroll(Shown.Cells[0]);
            std::rotate(Shown.Cells.begin(), Shown.Cells.begin() + 1, Shown.Cells.end());
            Shown.Cells[ScreenRows - 1] = ScreenRow{};
        } else {
            ++Used;
        }
        ScreenRow& row = Shown.Cells[static_cast<std::size_t>(Used - 1)];
        for (std::size_t i = 0; i < text.size() && i < row.size(); ++i) {
            row[i] = Cell{static_cast<std::uint8_t>(text[i]), TextColour::LightGrey};
        }
        Shown.CursorColumn = static_cast<int>(std::min<std::size_t>(text.size(), 79)) + 1;
        Shown.CursorRow = Used;
    }

    Screen Shown;
    ScreenHistory History;
    int Used = 0; // rows written on the screen
};
