// The changed-cells ANSI writer, pure: it turns the model screen into the bytes that bring a
// terminal from what it shows to that screen. A terminal smaller than 80 x 25 shows the part of
// the screen around the cursor.
#pragma once

#include "matrixpath/console/ansi_encoder.h"
#include "matrixpath/console/console.h"

#include <string>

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

// The ANSI writer, pure: from what the terminal shows (the front copy) to the model screen.
class ScreenMirror {
public:
    // `brightAsBold`: bright colours as bold, for terminals of 8 colours.
    explicit ScreenMirror(bool brightAsBold) : Encoder(brightAsBold) {}

    // The terminal's size; a change means a full redraw.
    void Resize(int columns, int rows);
    // Forget what the terminal shows (after a suspension, say): the next frame redraws all.
    void Invalidate() { Known = false; }
    // The bytes that bring the terminal from its front copy to `screen`, cursor included;
    // empty when nothing changed. Below the minimum size, a notice (once per size) instead.
    std::string Frame(const Screen& screen);
    // The last frame at exit: the screen down to its last written row (so that on a small
    // terminal the last lines stay in view), then the cursor at column 1 below everything
    // written (so the shell's prompt does not cover it) and the attributes reset.
    std::string Final(const Screen& screen);

    bool TooSmall() const { return Columns < MinimumColumns || Rows < MinimumRows; }

private:
    // The cells of `view` that differ from the front copy; the cursor is left where they end.
    std::string Draw(const Screen& screen, const Viewport& view);
    std::string SmallNotice();

    AnsiEncoder Encoder;
    int Columns = ScreenColumns; // the terminal's size
    int Rows = ScreenRows;
    bool Known = false; // Front matches the terminal
    Screen Front;       // what the terminal shows, in its own positions (from its top left)
    bool NoticeShown = false;
};
