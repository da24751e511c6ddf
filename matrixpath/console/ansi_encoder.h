// The escape encoder: the ANSI (ECMA-48) sequences the screen writer sends, each the shortest
// for the state of the terminal that it keeps (where the cursor is, the colour it writes in).
// Pure: it appends bytes to a string and touches no terminal. It is a small value, so a writer
// can try two ways of sending a change on copies and keep the shorter.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class AnsiEncoder {
public:
    // `brightAsBold`: bright colours (8..15) as bold plus 30..37, for terminals of 8 colours.
    explicit AnsiEncoder(bool brightAsBold) : BrightAsBold(brightAsBold) {}

    // Attributes to the terminal's default, the cursor home, the screen erased (no alternate
    // screen): what a terminal shows is then known.
    void ResetAndErase(std::string& out);
    void ResetAttributes(std::string& out);
    // The cursor to (column, row) of the terminal, a row it has, by the shortest of BS, CR,
    // CR LF, a step right and an absolute move.
    void MoveTo(std::string& out, int column, int row);
    // The colour written from now on, 0..15 in the PC palette's numbers.
    void Colour(std::string& out, int colour);
    // A character at the cursor, which moves right. At `columns`, the last column written to, a
    // terminal of that width holds the cursor at its margin and a wider one moves on: the row is
    // still known, the column is not.
    void Put(std::string& out, std::uint8_t ch, int columns);
    // Blanks from the cursor to the end of its row (EL), or of the screen (ED); the cursor stays.
    void EraseRow(std::string& out) { out += "\x1b[K"; }
    void EraseBelow(std::string& out) { out += "\x1b[J"; }
    // Scrolls the terminal up by one row with a line feed on its last row, `lastRow`: its top row
    // goes into the terminal's scrollback, and the cursor stands at column 1 of the new last row.
    void ScrollUp(std::string& out, int lastRow);
    // Plain text from the cursor, after which the cursor's place is not known.
    void Text(std::string& out, std::string_view text);
    // The next write must place the cursor absolutely and set its colour.
    void Forget();
    // The cursor's column where it is known to be on `row`, otherwise 0.
    int ColumnOn(int row) const {
        return RowKnown && ColumnKnown && row == CursorRow ? CursorColumn : 0;
    }

private:
    bool BrightAsBold;
    bool RowKnown = false;
    bool ColumnKnown = false;
    int CursorColumn = 1, CursorRow = 1;
    int Sgr = -1; // the colour the terminal writes in, -1 for its default
};
