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
    CursorKnown = true;
    CursorColumn = 1;
    CursorRow = 1;
    Sgr = -1;
}

void AnsiEncoder::ResetAttributes(std::string& out) {
    out += "\x1b[0m";
    Sgr = -1;
}

void AnsiEncoder::MoveTo(std::string& out, int column, int row) {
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
        out += "\r\n"; // rows are those of the viewport, within the terminal: this never scrolls
    } else if (column == 1) {
        out += "\x1b[" + std::to_string(row) + "H";
    } else {
        out += "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
    }
    CursorKnown = true;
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
        CursorKnown = false;
    }
}

void AnsiEncoder::Text(std::string& out, std::string_view text) {
    out += text;
    CursorKnown = false;
}

void AnsiEncoder::Forget() {
    CursorKnown = false;
    Sgr = -1;
}
