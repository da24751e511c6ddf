#include "matrixpath/console/screen_mirror.h"

#include "matrixpath/console/glyph.h"
#include "matrixpath/console/text_wrap.h"

#include <algorithm>

Viewport ViewAround(int cursorColumn, int cursorRow, int columns, int rows) {
    Viewport view;
    view.Columns = std::clamp(columns, 1, ScreenColumns);
    view.Rows = std::clamp(rows, 1, ScreenRows);
    view.Top = std::max(1, cursorRow - view.Rows + 1);
    if (cursorColumn > view.Columns) {
        view.Left =
            std::clamp(cursorColumn - view.Columns / 2, 1, ScreenColumns + 1 - view.Columns);
    }
    return view;
}

namespace {

constexpr int ColourMask = 15;
constexpr Cell DefaultBlank{' ', TextColour::LightGrey};

// Blanks look alike whatever their colour, since the background is never set.
bool LooksAlike(const Cell& a, const Cell& b) {
    return a.Char == b.Char && (a.Char == ' ' || a.Colour == b.Colour);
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

std::string ScreenMirror::SmallNotice() {
    const std::string notice =
        "Terminal terlalu kecil (" + std::to_string(Columns) + " x " + std::to_string(Rows) +
        "): minimal " + std::to_string(MinimumColumns) + " x " + std::to_string(MinimumRows) + ".";
    // One column short of the width, so that no line leaves the cursor waiting to wrap.
    std::vector<std::string> lines = WrapText(notice, Columns > 1 ? Columns - 1 : 1);
    lines.resize(std::min(lines.size(), static_cast<std::size_t>(std::max(Rows, 1))));
    std::string out;
    Encoder.ResetAndErase(out);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Encoder.Text(out, (i > 0 ? "\r\n" : "") + lines[i]);
    }
    return out;
}

std::string ScreenMirror::Draw(const Screen& screen, const Viewport& view) {
    std::string out;
    if (!Known) {
        Encoder.ResetAndErase(out);
        for (auto& row : Front.Cells) {
            row.fill(DefaultBlank);
        }
        Known = true;
    }
    for (int row = 1; row <= view.Rows; ++row) {
        for (int column = 1; column <= view.Columns; ++column) {
            const Cell& want = screen.At(view.Left + column - 1, view.Top + row - 1);
            Cell& have = Front.Cells[row - 1][column - 1];
            if (LooksAlike(want, have)) {
                continue;
            }
            Encoder.MoveTo(out, column, row);
            if (want.Char != ' ') {
                Encoder.Colour(out, want.Colour & ColourMask);
            }
            Encoder.Put(out, want.Char, view.Columns);
            have = want;
        }
    }
    return out;
}

std::string ScreenMirror::Frame(const Screen& screen) {
    if (TooSmall()) {
        // The program keeps working; only the picture waits for a larger window.
        std::string out;
        if (!NoticeShown) {
            out = SmallNotice();
            NoticeShown = true;
            Known = false;
            Encoder.Forget();
        }
        return out;
    }
    const Viewport view = ViewAround(screen.CursorColumn, screen.CursorRow, Columns, Rows);
    std::string out = Draw(screen, view);
    Encoder.MoveTo(out, screen.CursorColumn - view.Left + 1, screen.CursorRow - view.Top + 1);
    return out;
}

std::string ScreenMirror::Final(const Screen& screen) {
    const int below =
        std::max(screen.CursorRow + (screen.CursorColumn > 1 ? 1 : 0), LastUsedRow(screen) + 1);
    const int last = std::min(below - 1, ScreenRows);
    if (TooSmall()) {
        // The last rows that fit, as plain lines, so that the final message can be read.
        std::string out;
        Encoder.ResetAndErase(out);
        const int first = std::max(1, last - std::max(Rows - 2, 0));
        for (int row = first; row <= last; ++row) {
            std::string line;
            for (int column = 1; column <= std::min(Columns, ScreenColumns); ++column) {
                AppendGlyph(line, screen.Cells[row - 1][column - 1].Char);
            }
            line.erase(line.find_last_not_of(' ') + 1);
            Encoder.Text(out, line + "\r\n");
        }
        return out;
    }
    // From column 1, down to the last written row, but never past the row above the cursor,
    // where the last message (a run-time error, "^C") stands.
    Viewport view = ViewAround(1, 1, Columns, Rows);
    view.Top = std::max(1, std::min(last - view.Rows + 1, screen.CursorRow - 1));
    std::string out = Draw(screen, view);
    const int target = below - view.Top + 1;
    if (target <= view.Rows) {
        Encoder.MoveTo(out, 1, target);
    } else {
        Encoder.MoveTo(out, 1, view.Rows);
        Encoder.Text(out, "\n"); // below the last row: the terminal scrolls if it has no more rows
    }
    Encoder.ResetAttributes(out);
    return out;
}
