#include "matrixpath/console/transcript.h"

#include "matrixpath/console/glyph.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <unordered_map>

namespace {

// Columns `from`..`to` of a row as text; with `trim`, without trailing blanks.
std::string Text(const ScreenRow& row, int from, int to, bool trim) {
    if (trim) {
        while (to >= from && row[static_cast<std::size_t>(to - 1)].Char == ' ') {
            --to;
        }
    }
    std::string text;
    text.reserve(static_cast<std::size_t>(std::max(to - from + 1, 0)));
    for (int column = from; column <= to; ++column) {
        AppendGlyph(text, row[static_cast<std::size_t>(column - 1)].Char);
    }
    return text;
}

std::string RowText(const ScreenRow& row) {
    return Text(row, 1, ScreenColumns, true);
}

// Which rows of `now` the reader has seen: the empty ones; those it has at the same place
// (`samePlace` gives the reader's row there, or nullptr); and of the others, as many of each
// text as the reader has of it elsewhere on its page (`known`), in order, so that rows that moved
// (a table drawn again further down) count as seen, while a row that now stands once more often
// than before does not.
template <typename SamePlace>
std::vector<bool> SeenRows(const std::vector<std::string_view>& known,
                           const std::vector<std::string>& now, SamePlace samePlace) {
    std::unordered_map<std::string_view, int> left;
    left.reserve(known.size());
    for (std::string_view row : known) {
        if (!row.empty()) {
            ++left[row];
        }
    }
    std::vector<bool> seen(now.size(), false);
    const auto take = [&](std::size_t i) {
        const auto found = left.find(std::string_view(now[i]));
        if (found != left.end() && found->second > 0) {
            --found->second;
            seen[i] = true;
        }
    };
    for (std::size_t i = 0; i < now.size(); ++i) {
        const std::string* there = samePlace(i);
        if (now[i].empty()) {
            seen[i] = true;
        } else if (there != nullptr && *there == now[i]) {
            take(i);
            seen[i] = true;
        }
    }
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (!seen[i]) {
            take(i);
        }
    }
    return seen;
}

} // namespace

std::string Transcript::BeforeKey(const Screen& screen, const ScreenHistory& history) {
    std::string out;
    if (LineStart) {
        LineStart = false;
        out = CloseAnswer(Latest, history, true);
        out += Changes(screen, history, false);
    }
    Latest = Look{screen, history.Scrolls(), history.Clears()};
    return out;
}

std::string Transcript::Final(const Screen& screen, const ScreenHistory& history) {
    // After Enter (or the end of the input) the answer is the one the last key finished; ended
    // within a line (Ctrl-C, a signal), it is what the line shows now ("^C" included).
    std::string out =
        LineStart ? CloseAnswer(Latest, history, true)
                  : CloseAnswer(Look{screen, history.Scrolls(), history.Clears()}, history, false);
    out += Changes(screen, history, true);
    return out;
}

void Transcript::Line(std::string& out, std::int64_t row, const std::string& text, bool end) {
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

void Transcript::KeepScrolled(std::string row) {
    Scrolled.push_back(std::move(row));
    if (Scrolled.size() > ScrolledRowsKept) {
        Scrolled.pop_front();
    }
}

std::string Transcript::CloseAnswer(const Look& source, const ScreenHistory& history,
                                    bool lineEnded) {
    if (!Open) {
        return "";
    }
    Open = false;
    std::string out;
    // The typed text runs from the prompt's end to the cursor, over the next rows if it wrapped
    // (rows typed past row 25 have moved the prompt up).
    const Screen& shown = source.Shown;
    int row = OpenRow -
              static_cast<int>(std::min<std::uint32_t>(source.Scrolls - Seen.Scrolls, ScreenRows));
    int column = OpenColumn;
    if (row < 1 || source.Clears != Seen.Clears) {
        row = 1, column = 1;
    }
    int endRow = shown.CursorRow;
    int endColumn = shown.CursorColumn; // the first cell after the answer
    if (endRow < row || (endRow == row && endColumn < column)) {
        endRow = row, endColumn = column;
    }
    const int lastRow = endColumn == 1 && endRow > row ? endRow - 1 : endRow;
    if (!InputShown) {
        for (int r = row; r <= lastRow; ++r) {
            const int to = r == endRow ? endColumn - 1 : ScreenColumns;
            out += Text(shown.Cells[r - 1], r == row ? column : 1, to, true) + "\n";
        }
    } else if (!lineEnded) {
        out += "\n"; // the terminal showed the typed text, but no line end came
    }
    // The rows that the typing scrolled away were the reader's, the answer with them.
    if (source.Clears == Seen.Clears) {
        for (std::uint32_t n = Seen.Scrolls; n != source.Scrolls; ++n) {
            if (const ScreenRow* gone = history.Row(n)) {
                KeepScrolled(RowText(*gone));
            }
        }
    }
    const std::int64_t scrollsAlong = Along(source.Scrolls);
    Seen = source;
    SeenAlong = scrollsAlong;
    AnswerFirst = row + scrollsAlong;
    AnswerLast = lastRow + scrollsAlong;
    WrittenRow = AnswerLast;
    return out;
}

std::string Transcript::Changes(const Screen& screen, const ScreenHistory& history, bool final) {
    std::string out;
    const std::uint32_t scrolls = history.Scrolls();
    const std::uint32_t clears = history.Clears();
    const std::uint32_t first = history.FirstUnread(Seen.Scrolls);
    const auto text = [&](std::uint32_t n) {
        const ScreenRow* row = history.Row(n);
        return row != nullptr ? RowText(*row) : std::string();
    };
    // The reader's row at a row number of its own page: where the screen as it last saw it stood.
    std::vector<std::string> seenRows;
    for (const ScreenRow& row : Seen.Shown.Cells) {
        seenRows.push_back(RowText(row));
    }
    const auto readersRow = [&](std::int64_t number) -> const std::string* {
        const std::int64_t row = number - SeenAlong;
        return row >= 1 && row <= ScreenRows ? &seenRows[static_cast<std::size_t>(row - 1)]
                                             : nullptr;
    };

    // What this page is compared with: the page as the reader has it, or, on a new page, the one
    // before, with the rows that scrolled off it after the reader saw it. Those rows are written
    // where the reader has not seen them, and so are the rows of any page that came and went
    // between two waits.
    const bool fresh = clears != Seen.Clears;
    const std::deque<std::string> previous =
        fresh ? std::move(Scrolled) : std::deque<std::string>{};
    if (fresh) {
        Scrolled.clear();
    }
    std::vector<std::string_view> known(fresh ? previous.begin() : Scrolled.begin(),
                                        fresh ? previous.end() : Scrolled.end());
    known.insert(known.end(), seenRows.begin(), seenRows.end());
    std::uint32_t n = first;
    std::vector<std::string> leftOld;
    if (fresh) {
        for (; n != scrolls && history.ClearsBefore(n) == Seen.Clears; ++n) {
            leftOld.push_back(text(n));
        }
        const std::vector<bool> seen = SeenRows(known, leftOld, [&](std::size_t i) {
            return readersRow(RowNumber(first + static_cast<std::uint32_t>(i)));
        });
        for (std::size_t i = 0; i < leftOld.size(); ++i) {
            if (!seen[i]) {
                Line(out, RowNumber(first + static_cast<std::uint32_t>(i)), leftOld[i], true);
            }
        }
        known.insert(known.end(), leftOld.begin(), leftOld.end());
        for (; n != scrolls && history.ClearsBefore(n) != clears; ++n) {
            if (const std::string between = text(n); !between.empty()) {
                WrittenRow = 0; // a page of its own
                Line(out, RowNumber(n), between, true);
            }
        }
        WrittenRow = AnswerFirst = AnswerLast = 0;
    }

    // This page since the reader's look: the rows that scrolled off it, then the screen.
    std::vector<std::string> now;
    const std::uint32_t firstOfPage = n;
    for (; n != scrolls; ++n) {
        now.push_back(text(n));
    }
    const std::size_t gone = now.size();
    for (const ScreenRow& row : screen.Cells) {
        now.push_back(RowText(row));
    }
    const auto number = [&](std::size_t i) {
        return i < gone ? RowNumber(firstOfPage + static_cast<std::uint32_t>(i))
                        : static_cast<std::int64_t>(i - gone) + 1 + Along(scrolls);
    };
    const std::vector<bool> seen = SeenRows(
        known, now, [&](std::size_t i) { return fresh ? nullptr : readersRow(number(i)); });
    for (std::size_t i = 0; i < gone; ++i) {
        KeepScrolled(now[i]);
        if (!seen[i]) {
            Line(out, number(i), now[i], true);
        }
    }

    // The screen's blocks. One that stands whole on the screen, between empty rows (or the top
    // of its page and the bottom of the screen), comes whole where a row of it is new; one cut
    // by the prompt or an answer, or that runs on above the screen (part of a table longer than
    // the screen), gives only its own rows the reader has not seen.
    const auto at = [&](int row) { return gone + static_cast<std::size_t>(row - 1); };
    std::array<bool, ScreenRows + 2> stop{}; // rows a block does not cross
    for (int row = 1; row <= ScreenRows; ++row) {
        stop[row] =
            now[at(row)].empty() || (!final && row == screen.CursorRow) ||
            (AnswerFirst > 0 && number(at(row)) >= AnswerFirst && number(at(row)) <= AnswerLast);
    }
    stop[0] = stop[ScreenRows + 1] = true;
    const bool runsOnAbove = !Scrolled.empty() && !Scrolled.back().empty();
    const auto endsBlock = [&](int row) {
        return row == 0 ? !runsOnAbove : row > ScreenRows || now[at(row)].empty();
    };
    std::array<bool, ScreenRows + 2> write{};
    for (int top = 1; top <= ScreenRows;) {
        if (stop[top]) {
            ++top;
            continue;
        }
        int bottom = top;
        while (!stop[bottom + 1]) {
            ++bottom;
        }
        bool anyNew = false;
        for (int row = top; row <= bottom; ++row) {
            anyNew = anyNew || !seen[at(row)];
        }
        const bool whole = anyNew && endsBlock(top - 1) && endsBlock(bottom + 1);
        for (int row = top; row <= bottom; ++row) {
            write[row] = whole || !seen[at(row)];
        }
        top = bottom + 1;
    }
    for (int row = 1; row <= ScreenRows; ++row) {
        if (write[row]) {
            Line(out, number(at(row)), now[at(row)], true);
        }
    }
    if (!final) {
        Prompt = Text(screen.Cells[screen.CursorRow - 1], 1, screen.CursorColumn - 1, false);
        Line(out, number(at(screen.CursorRow)), Prompt, false);
        Open = true;
        OpenRow = screen.CursorRow;
        OpenColumn = screen.CursorColumn;
    }
    SeenAlong = Along(scrolls);
    Seen = Look{screen, scrolls, clears};
    return out;
}
