// The escape encoder: the ANSI (ECMA-48) sequences the screen writer sends, each the shortest
// for the state of the terminal that it keeps (where the cursor is, the colour it writes in).
// Pure: it appends bytes to a string and touches no terminal.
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
    // The cursor to (column, row) of the terminal, by the shortest of BS, CR, CR LF, a relative
    // step right and an absolute move.
    void MoveTo(std::string& out, int column, int row);
    // The colour written from now on, 0..15 in the PC palette's numbers.
    void Colour(std::string& out, int colour);
    // A character at the cursor, which moves right; at `columns`, the terminal's last column, a
    // terminal holds the cursor at its margin (or, wider, moves on), so the next move is made
    // absolute.
    void Put(std::string& out, std::uint8_t ch, int columns);
    // Plain text from the cursor, after which the cursor's place is not known.
    void Text(std::string& out, std::string_view text);
    // The next write must place the cursor absolutely and set its colour.
    void Forget();

private:
    bool BrightAsBold;
    bool CursorKnown = false;
    int CursorColumn = 1, CursorRow = 1;
    int Sgr = -1; // the colour the terminal writes in, -1 for its default
};
