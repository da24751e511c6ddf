// The 80 x 25 text screen as data: its cells (character and colour) and its cursor, and what
// happened to it between two looks (ScreenHistory), for the writers that show it.
#pragma once

#include "matrixpath/console/text_colours.h"

#include <array>
#include <cstdint>
#include <vector>

inline constexpr int ScreenColumns = 80;
inline constexpr int ScreenRows = 25;

struct Cell {
    std::uint8_t Char = ' ';
    std::uint8_t Colour = TextColour::LightGrey;
    friend bool operator==(const Cell&, const Cell&) = default;
};

using ScreenRow = std::array<Cell, ScreenColumns>;

// Positions (column, row) count from 1; Cells is indexed [row - 1][column - 1].
struct Screen {
    std::array<ScreenRow, ScreenRows> Cells{};
    int CursorColumn = 1;
    int CursorRow = 1;

    const Cell& At(int column, int row) const { return Cells[row - 1][column - 1]; }
    friend bool operator==(const Screen&, const Screen&) = default;
};

// How many of the rows that scrolled off the top the history keeps: far more than the program
// writes between two waits for a key (a pass over a 70-node table scrolls about 340 rows), so a
// writer that looks at every wait sees every row. Beyond it the oldest are dropped.
inline constexpr std::uint32_t ScrolledRowsKept = 1024;

// The scroll numbers run on modulo 2^32 (a long run's count wraps), and the ring below is indexed
// by them, so its size divides 2^32.
static_assert((std::uint64_t{1} << 32) % ScrolledRowsKept == 0);

// What happened to the screen since the start, for a writer that sees the screen only at its
// waits: how often it was cleared, and every row that scrolled off its top, in order, as it was
// when it left, with the number of clears before it (the latest ScrolledRowsKept rows are kept).
// Scrolls are numbered in the order they happened, from 0 on a fresh screen, modulo 2^32: two
// numbers are compared by their difference, never by which is larger. A writer remembers the
// count it has seen and reads from FirstUnread(seen) up to Scrolls().
class ScreenHistory {
public:
    // `firstScroll` is the number the first scroll gets; 0 for a fresh screen (another start
    // tries a run whose count wraps, without 2^32 scrolls).
    explicit ScreenHistory(std::uint32_t firstScroll = 0)
        : Kept(ScrolledRowsKept), ScrollCount(firstScroll) {}

    std::uint32_t Clears() const { return ClearCount; }
    std::uint32_t Scrolls() const { return ScrollCount; }
    // The oldest scroll a writer that has seen the scrolls before `seen` still has to read:
    // `seen` itself, or the oldest kept where the history has dropped rows since (a `seen` that
    // is not a count of this history, as one from before it started, reads all it keeps).
    std::uint32_t FirstUnread(std::uint32_t seen) const {
        return ScrollCount - seen > KeptCount ? FirstKept() : seen;
    }
    // The row that left with scroll `n`, and the number of clears before it; nullptr for a
    // scroll that has not happened or whose row is no longer kept.
    const ScreenRow* Row(std::uint32_t n) const;
    std::uint32_t ClearsBefore(std::uint32_t n) const;

    void NoteClear() { ++ClearCount; }
    void NoteScroll(const ScreenRow& row);

private:
    struct ScrolledRow {
        ScreenRow Cells{};
        std::uint32_t ClearsBefore = 0;
    };
    // The number of the oldest scroll whose row is kept (Scrolls() when none is).
    std::uint32_t FirstKept() const { return ScrollCount - KeptCount; }
    // Whether scroll n is one of the last KeptCount.
    bool IsKept(std::uint32_t n) const { return ScrollCount - n - 1 < KeptCount; }

    std::vector<ScrolledRow> Kept; // a ring: scroll n at n % ScrolledRowsKept
    std::uint32_t ClearCount = 0;
    std::uint32_t ScrollCount = 0;
    std::uint32_t KeptCount = 0; // rows kept: the scrolls so far, at most ScrolledRowsKept
};
