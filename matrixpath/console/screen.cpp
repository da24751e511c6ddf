/*
 * Rows leaving the screen go into a ring, and readers fetch them by scroll number while they are
 * kept.
 */
#include "matrixpath/console/screen.h"

const ScreenRow* ScreenHistory::Row(std::uint32_t n) const {
    return IsKept(n) ? &Kept[n % ScrolledRowsKept].Cells : nullptr;
}

std::uint32_t ScreenHistory::ClearsBefore(std::uint32_t n) const {
    return IsKept(n) ? Kept[n % ScrolledRowsKept].ClearsBefore : ClearCount;
}

void ScreenHistory::NoteScroll(const ScreenRow& row) {
    // Scroll 1024 takes slot 0, replacing scroll 0.
    Kept[ScrollCount % ScrolledRowsKept] = ScrolledRow{row, ClearCount};
    ++ScrollCount;
    if (KeptCount < ScrolledRowsKept) {
        ++KeptCount;
    }
}
