#include "matrixpath/console/transcript.h"

#include "matrixpath/console/glyph.h"

#include <algorithm>
#include <array>

namespace {

// Columns `from`..`to` of a row as text; with `trim`, without trailing blanks.
std::string Text(const Screen& screen, int row, int from, int to, bool trim) {
    std::string text;
    for (int column = from; column <= to; ++column) {
        AppendGlyph(text, screen.At(column, row).Char);
    }
    if (trim) {
        text.erase(text.find_last_not_of(' ') + 1);
    }
    return text;
}

std::string RowText(const Screen& screen, int row) {
    return Text(screen, row, 1, ScreenColumns, true);
}

// Rows moved up by `shift` since `before`: the row now at `row` stood at row + shift then.
int Shifted(int row, int shift) {
    return row - shift >= 1 ? row - shift : 0;
}

} // namespace

std::string Transcript::BeforeKey(const Screen& screen) {
    std::string out;
    if (LineStart) {
        LineStart = false;
        out = CloseAnswer(Latest, true);
        out += Changes(screen, false);
    }
    Latest = screen;
    return out;
}

std::string Transcript::Final(const Screen& screen) {
    // After Enter (or the end of the input) the answer is the one the last key finished; ended
    // within a line (Ctrl-C, a signal), it is what the line shows now ("^C" included).
    std::string out = LineStart ? CloseAnswer(Latest, true) : CloseAnswer(screen, false);
    out += Changes(screen, true);
    return out;
}

void Transcript::Line(std::string& out, int row, const std::string& text, bool end) {
    if (Started && (WrittenRow == 0 || row != WrittenRow + 1)) {
        out += '\n';
    }
    out += text;
    if (end) {
        out += '\n';
    }
    Started = true;
    WrittenRow = row;
}

std::string Transcript::CloseAnswer(const Screen& source, bool lineEnded) {
    if (!Open) {
        return "";
    }
    Open = false;
    std::string out;
    // The typed text runs from the prompt's end to the cursor, over the next rows if it wrapped
    // (rows typed past row 25 have moved the prompt up).
    int row = Shifted(OpenRow, static_cast<int>(source.Scrolls - Seen.Scrolls));
    int column = OpenColumn;
    if (row == 0 || source.Clears != Seen.Clears) {
        row = 1, column = 1;
    }
    int endRow = source.CursorRow;
    int endColumn = source.CursorColumn; // the first cell after the answer
    if (endRow < row || (endRow == row && endColumn < column)) {
        endRow = row, endColumn = column;
    }
    const int lastRow = endColumn == 1 && endRow > row ? endRow - 1 : endRow;
    if (!InputShown) {
        for (int r = row; r <= lastRow; ++r) {
            const int to = r == endRow ? endColumn - 1 : ScreenColumns;
            out += Text(source, r, r == row ? column : 1, to, true) + "\n";
        }
    } else if (!lineEnded) {
        out += "\n"; // the terminal showed the typed text, but no line end came
    }
    Seen = source;
    AnswerFirst = row;
    AnswerLast = lastRow;
    WrittenRow = lastRow;
    return out;
}

std::string Transcript::Changes(const Screen& screen, bool final) {
    const bool fresh = screen.Clears != Seen.Clears;
    const int shift =
        fresh
            ? 0
            : static_cast<int>(std::min<std::uint32_t>(screen.Scrolls - Seen.Scrolls, ScreenRows));
    if (fresh) {
        WrittenRow = AnswerFirst = AnswerLast = 0;
    } else {
        WrittenRow = Shifted(WrittenRow, shift);
        AnswerFirst = Shifted(AnswerFirst, shift);
        AnswerLast = Shifted(AnswerLast, shift);
    }

    std::array<std::string, ScreenRows + 1> now;
    std::array<bool, ScreenRows + 2> stop{}; // rows a block does not cross
    for (int row = 1; row <= ScreenRows; ++row) {
        now[row] = RowText(screen, row);
        stop[row] = now[row].empty() || (!final && row == screen.CursorRow) ||
                    (AnswerFirst > 0 && row >= AnswerFirst && row <= AnswerLast);
    }
    stop[0] = stop[ScreenRows + 1] = true;

    std::array<bool, ScreenRows + 2> write{};
    for (int row = 1; row <= ScreenRows; ++row) {
        if (now[row].empty() || (!final && row == screen.CursorRow)) {
            continue;
        }
        const bool moved = !fresh && row + shift <= ScreenRows;
        if (moved && now[row] == RowText(Seen, row + shift)) {
            continue;
        }
        write[row] = true;
        for (int up = row - 1; !stop[up]; --up) {
            write[up] = true;
        }
        for (int down = row + 1; !stop[down]; ++down) {
            write[down] = true;
        }
    }

    std::string out;
    for (int row = 1; row <= ScreenRows; ++row) {
        if (write[row]) {
            Line(out, row, now[row], true);
        }
    }
    if (!final) {
        Line(out, screen.CursorRow,
             Text(screen, screen.CursorRow, 1, screen.CursorColumn - 1, false), false);
        Open = true;
        OpenRow = screen.CursorRow;
        OpenColumn = screen.CursorColumn;
    }
    Seen = screen;
    return out;
}
