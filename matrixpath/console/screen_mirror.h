// The changed-cells writer, pure: it turns the model screen, and the rows that scrolled off its
// top since it last looked, into the bytes that bring a terminal from what it shows to that
// screen. A terminal smaller than 80 x 25 shows the part of the screen around the cursor.
//
// What scrolls off the model's top goes into the terminal's own scrollback (what scrolled off the
// screen the terminal showed last, and the start of the screen it shows now, but not screens
// that came and went between two frames, as when keys were typed ahead): the terminal scrolls
// too, by a line feed on its last row (the one scroll every terminal keeps in its scrollback, a
// scroll region that is not the whole screen being lost there in some, as in tmux), each row
// drawn as it was when it left. On a terminal taller than 25 rows the screen moves down the
// terminal as it scrolls, the rows that left staying in view above it, until it reaches the
// bottom. So a scroll of one row costs about one row of bytes. Cleared rows are erased with the
// terminal's erase (EL, ED), and no change is ever sent in more bytes than a repaint of the rows
// it touches (erase, then the new rows drawn).
#pragma once

#include "matrixpath/console/ansi_encoder.h"
#include "matrixpath/console/screen.h"

#include <string>
#include <vector>

// Below this size a terminal shows a notice asking for more room instead of the screen.
inline constexpr int MinimumColumns = 20;
inline constexpr int MinimumRows = 5;

// The part of the 80 x 25 screen that a terminal shows: the model cell at its top left and how
// many columns and rows it has room for.
struct Viewport {
    int Left = 1;
    int Top = 1;
    int Columns = ScreenColumns;
    int Rows = ScreenRows;
    friend bool operator==(const Viewport&, const Viewport&) = default;
};

// The part a terminal of `columns` x `rows` shows around the cursor: all of the screen on a
// terminal of 80 x 25 or more; on fewer rows the top rows while the cursor is among them and
// otherwise the rows that end with the cursor's (rows 2-25 of 24 while the cursor is on row 25);
// on fewer columns the left columns while the cursor is among them, otherwise a part that puts
// the cursor in its middle (or ends at column 80), so typing moves it only every half width.
Viewport ViewAround(int cursorColumn, int cursorRow, int columns, int rows);

class ScreenMirror {
public:
    // `brightAsBold`: bright colours as bold, for terminals of 8 colours.
    explicit ScreenMirror(bool brightAsBold) : Encoder(brightAsBold) {}

    // The terminal's size; a change means a full redraw from the terminal's top.
    void Resize(int columns, int rows);
    // Forget what the terminal shows (after a suspension, say): the next frame redraws all.
    void Invalidate() { Known = false; }
    // The bytes that bring the terminal from its front copy to `screen`, cursor included, the
    // rows that scrolled off since the last frame sent into its scrollback first; empty when
    // nothing changed. The first frame takes the history as it stands. Below the minimum size,
    // a notice (once per size) instead, and rows that scroll away meanwhile are not sent.
    std::string Frame(const Screen& screen, const ScreenHistory& history);
    // The last frame at exit: the screen down to its last written row (so that on a small
    // terminal the last lines stay in view), that row wrapped at its blanks where it is wider
    // than the terminal (so that a run-time error keeps its location), then the cursor at
    // column 1 below everything written (so the shell's prompt does not cover it) and the
    // attributes reset.
    std::string Final(const Screen& screen, const ScreenHistory& history);

    bool TooSmall() const { return Columns < MinimumColumns || Rows < MinimumRows; }

private:
    // Sends the scrolled rows not sent yet, then brings the terminal to show `view`.
    void Render(std::string& out, const Screen& screen, const ScreenHistory& history,
                const Viewport& view);
    std::string SmallNotice();
    // Marks every scrolled row of `history` as sent.
    void SkipScrolled(const ScreenHistory& history);

    AnsiEncoder Encoder;
    int Columns = ScreenColumns; // the terminal's size
    int Rows = ScreenRows;
    bool Known = false;           // the terminal shows Front at Origin, blank rows below it
    std::vector<ScreenRow> Front; // what the terminal's rows from Origin show (the view's part)
    int Origin = 1;               // the terminal row of the view's first row
    bool Synced = false;          // Sent counts the history's scrolls
    std::uint32_t Sent = 0;       // scrolls whose rows went out (or were passed over)
    std::uint32_t ClearsSent = 0; // the history's clears at the last frame
    bool NoticeShown = false;
};
