#include "matrixpath/console/ansi_encoder.h"

#include "matrixpath/console/glyph.h"

namespace {

// SGR foregrounds: 30..37 the eight colours, 90..97 their bright forms; 1 bold, 22 bold off.
constexpr int SgrColours = 30, SgrBrightColours = 90;
// The console's colours 0..15: the eight base colours, then from 8 on their bright forms.
constexpr int BaseMask = 7, FirstBright = 8;

} // namespace

void AnsiEncoder::ResetAndErase(std::string& out) {
    out += "\x1b[0m\x1b[H\x1b[2J";
    RowKnown = ColumnKnown = true;
    CursorColumn = 1;
    CursorRow = 1;
    Sgr = -1;
}

void AnsiEncoder::ResetAttributes(std::string& out) {
    out += "\x1b[0m";
    Sgr = -1;
}

namespace {

// `before`, then a step of `columns` to the right ("ESC [ C" is one column).
std::string Right(std::string before, int columns) {
    if (columns == 1) {
        before += "\x1b[C";
    } else if (columns > 1) {
        before += "\x1b[";
        before += std::to_string(columns);
        before += 'C';
    }
    return before;
}

void Keep(std::string& best, std::string candidate) {
    if (candidate.size() < best.size()) {
        best = std::move(candidate);
    }
}

} // namespace

void AnsiEncoder::MoveTo(std::string& out, int column, int row) {
    if (RowKnown && ColumnKnown && row == CursorRow && column == CursorColumn) {
        return;
    }
    std::string best = column == 1
                           ? "\x1b[" + std::to_string(row) + "H"
                           : "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
    if (RowKnown && row == CursorRow) {
        // CR is column 1 whether the cursor waits at the margin or stands past the last column
        // written; BS and a step right need the column.
        Keep(best, Right("\r", column - 1));
        if (ColumnKnown && column == CursorColumn - 1) {
            Keep(best, "\b");
        }
        if (ColumnKnown && column > CursorColumn) {
            Keep(best, Right("", column - CursorColumn));
        }
    } else if (RowKnown && row == CursorRow + 1) {
        Keep(best, Right("\r\n", column - 1)); // a row the terminal has: this never scrolls
    }
    out += best;
    RowKnown = ColumnKnown = true;
    CursorColumn = column;
    CursorRow = row;
}

void AnsiEncoder::Colour(std::string& out, int colour) {
    if (colour == Sgr) {
        return;
    }
    // The console's numbers are the PC text palette (1 blue, 4 red, 6 brown ...); ANSI orders
    // the same eight the other way round in the red and blue bits.
    static constexpr int Ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    const int base = Ansi[colour & BaseMask];
    if (!BrightAsBold) {
        const int sgr = (colour < FirstBright ? SgrColours : SgrBrightColours) + base;
        out += "\x1b[" + std::to_string(sgr) + "m";
    } else {
        const bool bold = colour >= FirstBright;
        const bool boldNow = Sgr >= FirstBright;
        out += bold == boldNow ? "\x1b[" : bold ? "\x1b[1;" : "\x1b[22;";
        out += std::to_string(SgrColours + base) + "m";
    }
    Sgr = colour;
}

void AnsiEncoder::Put(std::string& out, std::uint8_t ch, int columns) {
    AppendGlyph(out, ch);
    if (++CursorColumn > columns) {
        ColumnKnown = false;
    }
}

void AnsiEncoder::ScrollUp(std::string& out, int lastRow) {
    MoveTo(out, 1, lastRow);
    out += '\n'; // at column 1 the terminal's own line-end mapping changes nothing
}

void AnsiEncoder::Text(std::string& out, std::string_view text) {
    out += text;
    RowKnown = ColumnKnown = false;
}

void AnsiEncoder::Forget() {
    RowKnown = ColumnKnown = false;
    Sgr = -1;
}
