#include "matrixpath/console/screen_mirror.h"

#include "matrixpath/console/glyph.h"
#include "matrixpath/console/text_wrap.h"

#include <algorithm>

namespace {

constexpr int ColourMask = 15;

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

// The cells `left`..`left + columns - 1` of a model row, from the first cell on: the row as a
// view of `columns` columns shows it.
ScreenRow Part(const ScreenRow& row, int left, int columns) {
    ScreenRow part{};
    std::copy_n(row.begin() + (left - 1), columns, part.begin());
    return part;
}

// The first of the `columns` cells where the two rows differ, from 1, or 0.
int FirstDifference(const ScreenRow& want, const ScreenRow& have, int columns) {
    for (int column = 1; column <= columns; ++column) {
        if (!LooksAlike(want[column - 1], have[column - 1])) {
            return column;
        }
    }
    return 0;
}

// Blanks that cost less to write than a step over them ("ESC [ n C").
constexpr int BlanksWrittenOver = 3;

// The cells of `want` that differ from `have`, on terminal row `row`.
void DrawChanged(AnsiEncoder& encoder, std::string& out, const ScreenRow& want,
                 const ScreenRow& have, int columns, int row) {
    for (int column = 1; column <= columns; ++column) {
        const Cell& cell = want[column - 1];
        if (LooksAlike(cell, have[column - 1])) {
            continue;
        }
        // A short run of blanks up to here is written rather than stepped over.
        if (const int at = encoder.ColumnOn(row);
            at > 0 && at < column && column - at <= BlanksWrittenOver &&
            std::all_of(want.begin() + (at - 1), want.begin() + (column - 1),
                        [](const Cell& blank) { return blank.Char == ' '; })) {
            for (int blank = at; blank < column; ++blank) {
                encoder.Put(out, ' ', columns);
            }
        }
        encoder.MoveTo(out, column, row);
        if (cell.Char != ' ') {
            encoder.Colour(out, cell.Colour & ColourMask);
        }
        encoder.Put(out, cell.Char, columns);
    }
}

// One row brought from `have` to `want` by the shorter of two ways: the changed cells, or the
// row erased from its first change (EL) and its cells drawn from there.
void DrawRow(AnsiEncoder& encoder, std::string& out, const ScreenRow& want, const ScreenRow& have,
             int columns, int row) {
    const int first = FirstDifference(want, have, columns);
    if (first == 0) {
        return;
    }
    AnsiEncoder cells = encoder;
    std::string changed;
    DrawChanged(cells, changed, want, have, columns, row);

    AnsiEncoder erasing = encoder;
    std::string erased;
    erasing.MoveTo(erased, first, row);
    erasing.EraseRow(erased);
    ScreenRow rest = have;
    std::fill(rest.begin() + (first - 1), rest.end(), Cell{});
    DrawChanged(erasing, erased, want, rest, columns, row);

    const bool erase = erased.size() < changed.size();
    encoder = erase ? erasing : cells;
    out += erase ? erased : changed;
}

// A model row's characters, as the cells hold them (one byte each), without trailing blanks.
std::string RowCharacters(const Screen& screen, int row, int columns) {
    std::string text;
    for (int column = 1; column <= columns; ++column) {
        text.push_back(static_cast<char>(screen.At(column, row).Char));
    }
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::string Glyphs(const std::string& characters) {
    std::string out;
    for (char ch : characters) {
        AppendGlyph(out, static_cast<std::uint8_t>(ch));
    }
    return out;
}

} // namespace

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

void ScreenMirror::Resize(int columns, int rows) {
    if (columns != Columns || rows != Rows) {
        Columns = columns;
        Rows = rows;
        Known = false;
        NoticeShown = false;
    }
}

void ScreenMirror::SkipScrolled(const ScreenHistory& history) {
    Sent = history.Scrolls();
    ClearsSent = history.Clears();
    Synced = true;
}

// The terminal from the view's first row down is a strip: first the rows that scrolled off
// since the last frame, in order, then the view's rows. Where the strip is longer than the
// terminal's rows from Origin, the terminal scrolls by a line feed on its last row, each time
// with the next row of the strip to draw there, so that what goes out at the top goes into its
// scrollback as it was; the rows already there are brought to what they must show before, by
// their changed cells or by a repaint from the first that changed, whichever is shorter.
void ScreenMirror::Render(std::string& out, const Screen& screen, const ScreenHistory& history,
                          const Viewport& view) {
    const int columns = view.Columns;
    const int rows = view.Rows;
    if (!Known) {
        Encoder.ResetAndErase(out);
        Front.assign(static_cast<std::size_t>(rows), ScreenRow{});
        Origin = 1;
        Known = true;
    }
    if (!Synced) {
        SkipScrolled(history);
    }
    // The rows not sent yet, as far as the history still holds them.
    const std::uint32_t scrolls = history.Scrolls();
    const std::uint32_t first = history.FirstUnread(Sent);
    std::vector<ScreenRow> strip;
    for (std::uint32_t n = first; n != scrolls; ++n) {
        // Rows of the screen shown last and of the one shown now; not of those in between.
        const std::uint32_t clears = history.ClearsBefore(n);
        if (const ScreenRow* row = history.Row(n);
            row != nullptr && (clears == ClearsSent || clears == history.Clears())) {
            strip.push_back(Part(*row, view.Left, columns));
        }
    }
    const int pending = static_cast<int>(strip.size());
    Sent = scrolls;
    ClearsSent = history.Clears();
    strip.reserve(static_cast<std::size_t>(pending + rows));
    for (int row = view.Top; row < view.Top + rows; ++row) {
        strip.push_back(Part(screen.Cells[row - 1], view.Left, columns));
    }
    const int length = static_cast<int>(strip.size());
    const int room = Rows - Origin + 1; // terminal rows from Origin down
    const int inPlace = std::min(length, room);
    const auto want = [&](int q) -> const ScreenRow& { return strip[static_cast<std::size_t>(q)]; };
    const auto have = [&](int q) {
        return q < static_cast<int>(Front.size()) ? Front[static_cast<std::size_t>(q)]
                                                  : ScreenRow{};
    };
    // Where the rows that must leave at the top already show what they must, the terminal
    // scrolls first and every other row is brought up to date in its new place.
    int shift = 0;
    if (const int leaving = length - inPlace; leaving > 0 && leaving <= inPlace) {
        bool unchanged = true;
        for (int q = 0; q < leaving && unchanged; ++q) {
            unchanged = FirstDifference(want(q), have(q), columns) == 0;
        }
        if (unchanged) {
            for (shift = 0; shift < leaving; ++shift) {
                Encoder.ScrollUp(out, Rows);
            }
        }
    }
    const int settled = shift > 0 ? length : inPlace; // strip rows the terminal shows now

    // The rows on the terminal: row by row, or erased from the first change and drawn.
    AnsiEncoder byRows = Encoder;
    std::string rowsOut;
    int firstChange = -1;
    for (int q = shift; q < settled; ++q) {
        const ScreenRow was = have(q);
        if (firstChange < 0 && FirstDifference(want(q), was, columns) != 0) {
            firstChange = q;
        }
        DrawRow(byRows, rowsOut, want(q), was, columns, Origin + q - shift);
    }
    if (firstChange >= 0) {
        AnsiEncoder repaint = Encoder;
        std::string repaintOut;
        repaint.MoveTo(repaintOut, 1, Origin + firstChange - shift);
        repaint.EraseBelow(repaintOut);
        for (int q = firstChange; q < settled; ++q) {
            DrawChanged(repaint, repaintOut, want(q), ScreenRow{}, columns, Origin + q - shift);
        }
        const bool repainted = repaintOut.size() < rowsOut.size();
        Encoder = repainted ? repaint : byRows;
        out += repainted ? repaintOut : rowsOut;
    }

    // The rest of the strip: a line feed on the last row, then the new row drawn there.
    for (int q = settled; q < length; ++q) {
        Encoder.ScrollUp(out, Rows);
        DrawChanged(Encoder, out, want(q), ScreenRow{}, columns, Rows);
    }

    Origin = length <= room ? Origin + pending : Rows - rows + 1;
    Front.assign(strip.end() - rows, strip.end());
}

std::string ScreenMirror::SmallNotice() {
    const std::string minimum =
        std::to_string(MinimumColumns) + " x " + std::to_string(MinimumRows);
    const std::string size = std::to_string(Columns) + " x " + std::to_string(Rows);
    const std::string terminal = "Terminal terlalu kecil";
    // The whole notice where it fits, otherwise without the size, then the minimum alone: what
    // is shown is always whole words, and the minimum goes last.
    const auto lines = FirstThatFits({terminal + " (" + size + "): minimal " + minimum + ".",
                                      terminal + ": minimal " + minimum + ".",
                                      std::string("minimal ") + minimum + ".", minimum},
                                     Columns, Rows);
    std::string out;
    Encoder.ResetAndErase(out);
    if (lines) {
        for (std::size_t i = 0; i < lines->size(); ++i) {
            if (i > 0) {
                Encoder.Text(out, "\r\n");
            }
            Encoder.Text(out, (*lines)[i]);
        }
    }
    Encoder.Forget();
    return out;
}

std::string ScreenMirror::Frame(const Screen& screen, const ScreenHistory& history) {
    std::string out;
    if (TooSmall()) {
        // The program keeps working; only the picture waits for a larger window.
        SkipScrolled(history);
        if (!NoticeShown) {
            out = SmallNotice();
            NoticeShown = true;
            Known = false;
        }
        return out;
    }
    const Viewport view = ViewAround(screen.CursorColumn, screen.CursorRow, Columns, Rows);
    Render(out, screen, history, view);
    Encoder.MoveTo(out, screen.CursorColumn - view.Left + 1, Origin + screen.CursorRow - view.Top);
    return out;
}

std::string ScreenMirror::Final(const Screen& screen, const ScreenHistory& history) {
    const int below =
        std::max(screen.CursorRow + (screen.CursorColumn > 1 ? 1 : 0), LastUsedRow(screen) + 1);
    const int last = std::min(below - 1, ScreenRows);
    std::string out;
    if (TooSmall()) {
        // The last rows that fit, as plain lines, so that the final message can be read: the
        // last row wrapped at its blanks, the rows above it cut to the width.
        SkipScrolled(history);
        Encoder.ResetAndErase(out);
        const int width = std::min(Columns, ScreenColumns);
        std::vector<std::string> lines;
        if (last >= 1) {
            lines = WrapWords(RowCharacters(screen, last, ScreenColumns), width);
            for (int row = last - 1; row >= 1 && static_cast<int>(lines.size()) < Rows; --row) {
                lines.insert(lines.begin(), RowCharacters(screen, row, width));
            }
        }
        // One row is left for the cursor below them.
        const auto room = static_cast<std::size_t>(std::max(Rows - 1, 1));
        for (std::size_t i = lines.size() > room ? lines.size() - room : 0; i < lines.size(); ++i) {
            Encoder.Text(out, Glyphs(lines[i]));
            Encoder.Text(out, "\r\n");
        }
        Known = false;
        return out;
    }
    // From column 1, down to the last written row, but never past the rows the terminal shows
    // around the cursor, where the last message (a run-time error, "^C") stands. Where the rows
    // written run on below those, they come in at the terminal's bottom, each after a line feed
    // on its last row: the rows above them go into its scrollback instead of being lost.
    Viewport view = ViewAround(1, 1, Columns, Rows);
    view.Top =
        std::max(1, std::min(last - view.Rows + 1,
                             ViewAround(screen.CursorColumn, screen.CursorRow, Columns, Rows).Top));
    Render(out, screen, history, view);
    for (; view.Top + view.Rows <= last; ++view.Top) {
        // A view shorter than the screen, so it fills the terminal: its last row is the
        // terminal's.
        Encoder.ScrollUp(out, Rows);
        DrawChanged(Encoder, out, Part(screen.Cells[view.Top + view.Rows - 1], 1, view.Columns),
                    ScreenRow{}, view.Columns, Rows);
    }

    // From terminal row `row` to column 1 of the next: the terminal scrolls on its last row.
    const auto nextRow = [&](int row) {
        if (row < Rows) {
            Encoder.MoveTo(out, 1, row + 1);
            return row + 1;
        }
        Encoder.ScrollUp(out, Rows);
        return Rows;
    };
    const std::string message = last >= 1 ? RowCharacters(screen, last, ScreenColumns) : "";
    int row = 0; // the terminal row the cursor goes below
    if (last >= view.Top && static_cast<int>(message.size()) > view.Columns) {
        row = Origin + last - view.Top;
        Encoder.MoveTo(out, 1, row);
        Encoder.EraseRow(out);
        const std::vector<std::string> lines = WrapWords(message, view.Columns);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i > 0) {
                row = nextRow(row);
            }
            Encoder.Text(out, Glyphs(lines[i]));
        }
    } else {
        row = Origin + below - view.Top - 1;
    }
    nextRow(row); // below the last row: the terminal scrolls if it has no more rows
    Encoder.ResetAttributes(out);
    Known = false;
    return out;
}
