#include "matrixpath/console/console.h"

#include <cstdio>
#include <limits>

void Console::CheckBreak() {
    if (Keys.TakeBreak()) {
        ActOnBreak();
    }
}

// Ctrl-Break: the waiting keys are dropped, "^C" and a line end written, exit code 255.
void Console::ActOnBreak() {
    Keys.DiscardPendingKeys();
    HaveLine = false;
    Put('^');
    Put('C');
    View.CursorColumn = 1;
    Down();
    throw ProgramEnd{ExitBreak};
}

// One character at the cursor in the current colour; after column 80 the cursor goes at once
// to the next row.
void Console::Put(std::uint8_t ch) {
    View.Cells[View.CursorRow - 1][View.CursorColumn - 1] = Cell{ch, Colour};
    if (++View.CursorColumn > ScreenColumns) {
        View.CursorColumn = 1;
        Down();
    }
}

// Moving down from row 25 scrolls everything up by one row; the new row 25 is blank.
void Console::Down() {
    if (View.CursorRow < ScreenRows) {
        ++View.CursorRow;
        return;
    }
    Record.NoteScroll(View.Cells[0]);
    for (int r = 0; r + 1 < ScreenRows; ++r) {
        View.Cells[r] = View.Cells[r + 1];
    }
    View.Cells[ScreenRows - 1].fill(Cell{' ', Colour});
}

void Console::ClearScreen() {
    CheckBreak();
    for (auto& row : View.Cells) {
        row.fill(Cell{' ', Colour});
    }
    View.CursorColumn = 1;
    View.CursorRow = 1;
    Record.NoteClear();
}

void Console::MoveCursor(int column, int row) {
    CheckBreak();
    if (column >= 1 && column <= ScreenColumns && row >= 1 && row <= ScreenRows) {
        View.CursorColumn = column;
        View.CursorRow = row;
    }
}

void Console::SetTextColor(int colour) {
    CheckBreak();
    Colour = static_cast<std::uint8_t>(colour & 15);
}

void Console::WriteText(std::string_view text, int width) {
    CheckBreak();
    for (long pad = static_cast<long>(width) - static_cast<long>(text.size()); pad > 0; --pad) {
        Put(' ');
    }
    for (char ch : text) {
        Put(static_cast<std::uint8_t>(ch));
    }
}

void Console::WriteNumber(long long value, int width) {
    WriteText(std::to_string(value), width);
}

void Console::ClearToEndOfRow() {
    CheckBreak();
    auto& row = View.Cells[View.CursorRow - 1];
    for (int column = View.CursorColumn; column <= ScreenColumns; ++column) {
        if (row[column - 1].Char != ' ') { // a blank stays as it is: it looks the same
            row[column - 1] = Cell{' ', Colour};
        }
    }
}

void Console::WriteLineEnd() {
    CheckBreak();
    View.CursorColumn = 1;
    Down();
}

// Keyboard line input: printable keys echoed up to 126, Backspace, Enter. End of input
// completes a line that has characters and otherwise ends the program.
void Console::ReadLine() {
    Line.clear();
    Pos = 0;
    for (;;) {
        CheckBreak();
        const Key key = Keys.ReadKey(View, Record);
        if (key == KeyBreak) {
            ActOnBreak();
        }
        if (key == KeyEnter || (key == KeyEndOfInput && !Line.empty())) {
            View.CursorColumn = 1;
            Down();
            HaveLine = true;
            return;
        }
        if (key == KeyEndOfInput) {
            throw ProgramEnd{ExitEndOfInput};
        }
        if (key == KeyBackspace) {
            if (Line.empty()) {
                continue;
            }
            Line.pop_back();
            // One cell back in reading order: from column 1 to column 80 of the row above.
            if (View.CursorColumn > 1) {
                --View.CursorColumn;
            } else if (View.CursorRow > 1) {
                --View.CursorRow;
                View.CursorColumn = ScreenColumns;
            }
            View.Cells[View.CursorRow - 1][View.CursorColumn - 1] = Cell{' ', Colour};
            continue;
        }
        if (key >= FirstPrintable && key <= LastCharacter &&
            static_cast<int>(Line.size()) < LineLimit) {
            Line.push_back(static_cast<char>(key));
            Put(static_cast<std::uint8_t>(key));
        }
    }
}

void Console::EnsureLine() {
    if (!HaveLine) {
        ReadLine();
    }
}

namespace {

// Codes up to the blank (blanks, tabs, other controls, the line end) separate numbers.
constexpr std::uint8_t LastSeparator = ' ';
// What the reading sees at the end of a line: the code of Enter.
constexpr std::uint8_t LineEndCode = '\r';

std::uint8_t Code(const std::string& line, std::size_t pos) {
    return pos < line.size() ? static_cast<std::uint8_t>(line[pos]) : LineEndCode;
}

int HexDigit(std::uint8_t ch) {
    if (ch >= '0' && ch <= '9') {
        return ch - '0';
    }
    if (ch >= 'A' && ch <= 'F') {
        return ch - 'A' + 10;
    }
    if (ch >= 'a' && ch <= 'f') {
        return ch - 'a' + 10;
    }
    return -1;
}

// The value of a token: an optional sign, then decimal digits within the signed 32-bit range or
// "$" and hexadecimal digits within 32 bits (two's complement); nothing when it is not a number.
std::optional<std::int32_t> TokenValue(std::string_view token) {
    std::size_t i = 0;
    bool negative = false;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) {
        negative = token[i] == '-';
        ++i;
    }
    std::uint64_t value = 0;
    if (i < token.size() && token[i] == '$') {
        ++i;
        if (i == token.size()) {
            return std::nullopt;
        }
        for (; i < token.size(); ++i) {
            const int d = HexDigit(static_cast<std::uint8_t>(token[i]));
            if (d < 0) {
                return std::nullopt;
            }
            value = value * 16 + static_cast<std::uint64_t>(d);
            if (value > std::numeric_limits<std::uint32_t>::max()) {
                return std::nullopt;
            }
        }
        // Two's complement: the 32 bits as they are, then negated if a "-" came first.
        auto bits = static_cast<std::uint32_t>(value);
        if (negative) {
            bits = 0u - bits;
        }
        return static_cast<std::int32_t>(bits);
    }
    if (i == token.size()) {
        return std::nullopt;
    }
    constexpr std::uint64_t Largest = std::numeric_limits<std::int32_t>::max();
    const std::uint64_t limit = negative ? Largest + 1 : Largest;
    for (; i < token.size(); ++i) {
        const auto ch = static_cast<std::uint8_t>(token[i]);
        if (ch < '0' || ch > '9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<std::uint64_t>(ch - '0');
        if (value > limit) {
            return std::nullopt;
        }
    }
    const auto bits = static_cast<std::uint32_t>(negative ? 0u - value : value);
    return static_cast<std::int32_t>(bits);
}

} // namespace

std::string FailurePoint(const char* file, unsigned line) {
    std::string_view name = file;
    if (const auto slash = name.find_last_of('/'); slash != std::string_view::npos) {
        name.remove_prefix(slash + 1);
    }
    // FNV-1a over the name, folded to 16 bits.
    constexpr std::uint32_t FnvOffsetBasis = 2166136261u;
    constexpr std::uint32_t FnvPrime = 16777619u;
    std::uint32_t hash = FnvOffsetBasis;
    for (char ch : name) {
        hash = (hash ^ static_cast<std::uint8_t>(ch)) * FnvPrime;
    }
    const unsigned segment = (hash >> 16) ^ (hash & 0xFFFFu);
    char text[16];
    std::snprintf(text, sizeof text, "%04X:%04X", segment & 0xFFFFu, line & 0xFFFFu);
    return text;
}

std::int32_t Console::ReadNumber(const char* file, unsigned line) {
    CheckBreak();
    EnsureLine();
    // Separators (blanks, controls, line ends) are skipped across lines, so an empty line keeps
    // the read waiting.
    for (;;) {
        while (Pos <= Line.size() && Code(Line, Pos) <= LastSeparator) {
            ++Pos;
        }
        if (Pos <= Line.size()) {
            break;
        }
        HaveLine = false;
        ReadLine();
    }
    // The token runs to the next separator, at most TokenLimit characters; the rest of a longer
    // one stays behind and goes with its line.
    const std::size_t begin = Pos;
    while (Pos < Line.size() && Pos - begin < static_cast<std::size_t>(TokenLimit) &&
           Code(Line, Pos) > LastSeparator) {
        ++Pos;
    }
    const std::optional<std::int32_t> value =
        TokenValue(std::string_view(Line).substr(begin, Pos - begin));
    // The rest of the line and its line end are discarded: a second number on it is ignored.
    HaveLine = false;
    if (!value) {
        WriteText("Runtime error 106 at " + FailurePoint(file, line) + ".");
        WriteLineEnd();
        throw ProgramEnd{ExitRuntimeError};
    }
    return *value;
}

std::string Console::ReadText() {
    CheckBreak();
    EnsureLine();
    std::string text = Line.substr(Pos);
    HaveLine = false;
    return text;
}

void Console::WaitEnter() {
    CheckBreak();
    EnsureLine();
    HaveLine = false;
}

RepeatResult AskRepeat(Console& console, std::string& answer,
                       std::optional<std::pair<int, int>> position) {
    console.SetTextColor(TextColour::LightGrey);
    if (position) {
        console.MoveCursor(position->first, position->second);
    }
    console.WriteText("Lagi                       : ");
    answer = console.ReadText();
    char first = answer.empty() ? 'Y' : answer[0];
    if (first >= 'a' && first <= 'z') {
        first = static_cast<char>(first - 'a' + 'A');
    }
    return first == 'T' ? RepeatResult::Stop : RepeatResult::Repeat;
}
