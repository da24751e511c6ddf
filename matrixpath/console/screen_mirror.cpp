#include "matrixpath/console/screen_mirror.h"

#include <algorithm>

namespace {

bool StartsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

} // namespace

bool WriterKnowsTerm(std::string_view term) {
    // The families of terminals that speak ANSI (ECMA-48) cursor addressing, erase and SGR:
    // the emulators of desktops and consoles, the multiplexers, and the DEC line from the VT100.
    static constexpr std::string_view Families[] = {
        "xterm",   "rxvt",        "urxvt",   "screen",     "tmux",   "linux",     "vt100",
        "vt102",   "vt220",       "vt320",   "vt420",      "vt510",  "ansi",      "cons",
        "konsole", "gnome",       "vte",     "putty",      "st-",    "alacritty", "kitty",
        "foot",    "wezterm",     "Eterm",   "eterm",      "iterm",  "mlterm",    "cygwin",
        "mintty",  "ms-terminal", "contour", "terminator", "dtterm", "aixterm",   "nsterm",
        "hurd",    "fbterm",      "jfbterm", "kon",        "pcansi", "scoansi",   "interix",
        "sun"};
    if (term == "st") {
        return true;
    }
    return std::any_of(std::begin(Families), std::end(Families),
                       [&](std::string_view family) { return StartsWith(term, family); });
}

bool BrightColoursAsBold(std::string_view term) {
    if (term.find("256color") != std::string_view::npos ||
        term.find("direct") != std::string_view::npos) {
        return false;
    }
    for (std::string_view eight : {"linux", "screen", "vt", "ansi", "cons", "dumb", "sun"}) {
        if (StartsWith(term, eight)) {
            return true;
        }
    }
    return term.empty();
}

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

std::vector<std::string> WrapText(std::string_view text, int width) {
    const auto room = static_cast<std::size_t>(std::max(width, 1));
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t blank = text.find(' ', at);
        std::string_view word =
            text.substr(at, blank == std::string_view::npos ? std::string_view::npos : blank - at);
        at = blank == std::string_view::npos ? text.size() : blank + 1;
        while (!word.empty()) {
            const std::size_t needed = line.empty() ? word.size() : line.size() + 1 + word.size();
            if (needed <= room) {
                if (!line.empty()) {
                    line += ' ';
                }
                line += word;
                word = {};
            } else if (!line.empty()) {
                lines.push_back(line);
                line.clear();
            } else { // a word longer than a line: as much as fits, the rest on the next
                lines.emplace_back(word.substr(0, room));
                word.remove_prefix(room);
            }
        }
    }
    if (!line.empty()) {
        lines.push_back(line);
    }
    return lines;
}

void AppendGlyph(std::string& out, std::uint8_t ch) {
    constexpr std::uint8_t Delete = 0x7F, FirstLatin1Letter = 0xA0;
    if (ch >= FirstPrintable && ch < Delete) {
        out.push_back(static_cast<char>(ch));
    } else if (ch >= FirstLatin1Letter) {
        // U+0080..U+07FF in UTF-8: 110xxxxx 10xxxxxx.
        out.push_back(static_cast<char>(0xC0 | (ch >> 6)));
        out.push_back(static_cast<char>(0x80 | (ch & 0x3F)));
    } else {
        out.push_back('?');
    }
}

namespace {

// Attributes to the terminal's default, cursor home, erase the screen (no alternate screen).
constexpr std::string_view ResetAndErase = "\x1b[0m\x1b[H\x1b[2J";
constexpr std::string_view ResetAttributes = "\x1b[0m";
// SGR foregrounds: 30..37 the eight colours, 90..97 their bright forms; 1 bold, 22 bold off.
constexpr int SgrColours = 30, SgrBrightColours = 90;
// The console's colours 0..15: the eight base colours, then from 8 on their bright forms.
constexpr int ColourMask = 15, BaseMask = 7, FirstBright = 8;
constexpr Cell DefaultBlank{' ', 7};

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

void ScreenMirror::MoveTo(std::string& out, int column, int row) {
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

void ScreenMirror::Colour(std::string& out, int colour) {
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

std::string ScreenMirror::SmallNotice() const {
    const std::string notice =
        "Terminal terlalu kecil (" + std::to_string(Columns) + " x " + std::to_string(Rows) +
        "): minimal " + std::to_string(MinimumColumns) + " x " + std::to_string(MinimumRows) + ".";
    // One column short of the width, so that no line leaves the cursor waiting to wrap.
    std::vector<std::string> lines = WrapText(notice, Columns > 1 ? Columns - 1 : 1);
    lines.resize(std::min(lines.size(), static_cast<std::size_t>(std::max(Rows, 1))));
    std::string out(ResetAndErase);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        out += (i > 0 ? "\r\n" : "") + lines[i];
    }
    return out;
}

std::string ScreenMirror::Draw(const Screen& screen, const Viewport& view) {
    std::string out;
    if (!Known) {
        out += ResetAndErase;
        for (auto& row : Front.Cells) {
            row.fill(DefaultBlank);
        }
        Known = true;
        CursorKnown = true;
        CursorColumn = 1;
        CursorRow = 1;
        Sgr = -1;
    }
    for (int row = 1; row <= view.Rows; ++row) {
        for (int column = 1; column <= view.Columns; ++column) {
            const Cell& want = screen.At(view.Left + column - 1, view.Top + row - 1);
            Cell& have = Front.Cells[row - 1][column - 1];
            if (LooksAlike(want, have)) {
                continue;
            }
            MoveTo(out, column, row);
            if (want.Char != ' ') {
                Colour(out, want.Colour & ColourMask);
            }
            AppendGlyph(out, want.Char);
            have = want;
            // After the viewport's last column a terminal holds the cursor at its margin (or,
            // wider, moves on): either way the next move is made absolute.
            if (++CursorColumn > view.Columns) {
                CursorKnown = false;
            }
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
            CursorKnown = false;
            Sgr = -1;
        }
        return out;
    }
    const Viewport view = ViewAround(screen.CursorColumn, screen.CursorRow, Columns, Rows);
    std::string out = Draw(screen, view);
    MoveTo(out, screen.CursorColumn - view.Left + 1, screen.CursorRow - view.Top + 1);
    return out;
}

std::string ScreenMirror::Final(const Screen& screen) {
    const int below =
        std::max(screen.CursorRow + (screen.CursorColumn > 1 ? 1 : 0), LastUsedRow(screen) + 1);
    const int last = std::min(below - 1, ScreenRows);
    if (TooSmall()) {
        // The last rows that fit, as plain lines, so that the final message can be read.
        std::string out(ResetAndErase);
        const int first = std::max(1, last - std::max(Rows - 2, 0));
        for (int row = first; row <= last; ++row) {
            std::string line;
            for (int column = 1; column <= std::min(Columns, ScreenColumns); ++column) {
                AppendGlyph(line, screen.Cells[row - 1][column - 1].Char);
            }
            line.erase(line.find_last_not_of(' ') + 1);
            out += line + "\r\n";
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
        MoveTo(out, 1, target);
    } else {
        MoveTo(out, 1, view.Rows);
        out += "\n"; // below the last row: the terminal scrolls if it has no more rows
    }
    out += ResetAttributes;
    Sgr = -1;
    return out;
}
