#include "matrixpath/console/screen_mirror.h"

#include <algorithm>

bool BrightColoursAsBold(std::string_view term) {
    if (term.find("256color") != std::string_view::npos ||
        term.find("direct") != std::string_view::npos) {
        return false;
    }
    for (std::string_view eight : {"linux", "screen", "vt", "ansi", "cons", "dumb", "sun"}) {
        if (term.substr(0, eight.size()) == eight) {
            return true;
        }
    }
    return term.empty();
}

namespace {

// Blanks look alike whatever their colour, since the background is never set.
bool LooksAlike(const Cell& a, const Cell& b) {
    return a.Char == b.Char && (a.Char == ' ' || a.Colour == b.Colour);
}

// Characters 32..126 as they are, 160..255 as their Latin-1 letters in UTF-8, anything else
// (controls, which the console never stores from the keyboard) as "?".
void Glyph(std::string& out, std::uint8_t ch) {
    if (ch >= 32 && ch < 127) {
        out.push_back(static_cast<char>(ch));
    } else if (ch >= 160) {
        out.push_back(static_cast<char>(0xC0 | (ch >> 6)));
        out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
    } else {
        out.push_back('?');
    }
}

int LastUsedRow(const Screen& screen) {
    for (int row = ScreenRows; row >= 1; --row) {
        for (const Cell& cell : screen.Cells[row - 1]) {
            if (cell.Char != ' ') {
                return row;
            }
        }
    }
    return 0;
}

} // namespace

void ScreenMirror::Resize(int columns, int rows) {
    if (columns != Columns || rows != Rows) {
        Columns = columns;
        Rows = rows;
        Known = false;
        NoticeShown = false;
    }
}

void ScreenMirror::MoveTo(std::string& out, int column, int row) {
    if (CursorKnown && row == CursorRow && column == CursorColumn) {
        return;
    }
    if (CursorKnown && row == CursorRow && column == CursorColumn - 1) {
        out += '\b';
    } else if (CursorKnown && row == CursorRow && column > CursorColumn) {
        out += "\x1b[" + std::to_string(column - CursorColumn) + "C";
    } else if (CursorKnown && column == 1 && row == CursorRow) {
        out += '\r';
    } else if (CursorKnown && column == 1 && row == CursorRow + 1) {
        out += "\r\n"; // row <= 25 <= Rows, so this never scrolls
    } else if (column == 1) {
        out += "\x1b[" + std::to_string(row) + "H";
    } else {
        out += "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
    }
    CursorKnown = true;
    CursorColumn = column;
    CursorRow = row;
}

void ScreenMirror::Colour(std::string& out, int colour) {
    if (colour == Sgr) {
        return;
    }
    // The console's numbers are the PC text palette (1 blue, 4 red, 6 brown ...); ANSI orders
    // the same eight the other way round in the red and blue bits.
    static constexpr int Ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    const int base = Ansi[colour & 7];
    if (!BrightAsBold) {
        out += "\x1b[" + std::to_string(colour < 8 ? 30 + base : 90 + base) + "m";
    } else {
        const bool bold = colour >= 8;
        const bool boldNow = Sgr >= 8;
        out += bold == boldNow ? "\x1b[" : bold ? "\x1b[1;" : "\x1b[22;"; // 22: bold off
        out += std::to_string(30 + base) + "m";
    }
    Sgr = colour;
}

std::string ScreenMirror::SmallNotice() const {
    std::string notice = "Jendela terminal terlalu kecil (" + std::to_string(Columns) + " x " +
                         std::to_string(Rows) + "): perbesar sampai 80 x 25.";
    if (Columns > 0 && static_cast<int>(notice.size()) >= Columns) {
        notice.resize(static_cast<std::size_t>(Columns - 1));
    }
    return "\x1b[0m\x1b[H\x1b[2J" + notice;
}

std::string ScreenMirror::Frame(const Screen& screen) {
    std::string out;
    if (TooSmall()) {
        // The program keeps working; only the picture waits for a larger window.
        if (!NoticeShown) {
            out = SmallNotice();
            NoticeShown = true;
            Known = false;
            CursorKnown = false;
            Sgr = -1;
        }
        return out;
    }
    if (!Known) {
        out += "\x1b[0m\x1b[H\x1b[2J"; // attributes to default, home, erase: no alternate screen
        for (auto& row : Front.Cells) {
            row.fill(Cell{' ', 7});
        }
        Known = true;
        CursorKnown = true;
        CursorColumn = 1;
        CursorRow = 1;
        Sgr = -1;
    }
    for (int row = 1; row <= ScreenRows; ++row) {
        for (int column = 1; column <= ScreenColumns; ++column) {
            const Cell& want = screen.Cells[row - 1][column - 1];
            Cell& have = Front.Cells[row - 1][column - 1];
            if (LooksAlike(want, have)) {
                continue;
            }
            MoveTo(out, column, row);
            if (want.Char != ' ') {
                Colour(out, want.Colour & 15);
            }
            Glyph(out, want.Char);
            have = want;
            // After column 80 a terminal holds the cursor at the margin (or, wider, moves on):
            // either way the next move is made absolute.
            if (++CursorColumn > ScreenColumns) {
                CursorKnown = false;
            }
        }
    }
    MoveTo(out, screen.CursorColumn, screen.CursorRow);
    return out;
}

std::string ScreenMirror::Final(const Screen& screen) {
    const int below =
        std::max(screen.CursorRow + (screen.CursorColumn > 1 ? 1 : 0), LastUsedRow(screen) + 1);
    if (TooSmall()) {
        // The last rows that fit, as plain lines, so that the final message can be read.
        std::string out = "\x1b[0m\x1b[H\x1b[2J";
        const int last = std::min(below - 1, ScreenRows);
        const int first = std::max(1, last - std::max(Rows - 2, 0));
        for (int row = first; row <= last; ++row) {
            std::string line;
            for (int column = 1; column <= std::min(Columns, ScreenColumns); ++column) {
                Glyph(line, screen.Cells[row - 1][column - 1].Char);
            }
            line.erase(line.find_last_not_of(' ') + 1);
            out += line + "\r\n";
        }
        return out;
    }
    std::string out = Frame(screen);
    if (below <= ScreenRows) {
        MoveTo(out, 1, below);
    } else {
        MoveTo(out, 1, ScreenRows);
        out += "\n"; // below the last row: the terminal scrolls if it has no more rows
    }
    out += "\x1b[0m";
    Sgr = -1;
    return out;
}

std::string PlainText(const Screen& screen) {
    std::string out;
    const int last = LastUsedRow(screen);
    for (int row = 1; row <= last; ++row) {
        std::string line;
        for (const Cell& cell : screen.Cells[row - 1]) {
            Glyph(line, cell.Char);
        }
        line.erase(line.find_last_not_of(' ') + 1);
        out += line + "\n";
    }
    return out;
}
