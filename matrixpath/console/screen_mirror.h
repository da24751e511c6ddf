// The changed-cells ANSI writer, pure: it turns the model screen into the bytes that bring a
// terminal from what it shows to that screen, and into plain text where there is no terminal.
#pragma once

#include "matrixpath/console/console.h"

#include <string>
#include <string_view>

// Whether bright colours (8..15) must be sent as bold plus 30..37 because the terminal knows
// only 8 colours (linux console, screen, vt100 and the like); otherwise they are 90..97.
bool BrightColoursAsBold(std::string_view term);

// The ANSI writer, pure: from what the terminal shows (the front copy) to the model screen.
class ScreenMirror {
public:
    explicit ScreenMirror(bool brightAsBold) : BrightAsBold(brightAsBold) {}

    // The terminal's size; a change means a full redraw. Smaller than 80 x 25, the mirror shows
    // a request to enlarge the window instead of the screen, and redraws once it is large enough.
    void Resize(int columns, int rows);
    // Forget what the terminal shows (after a suspension, say): the next frame redraws all.
    void Invalidate() { Known = false; }
    // The bytes that bring the terminal from its front copy to `screen`, cursor included;
    // empty when nothing changed.
    std::string Frame(const Screen& screen);
    // The last frame at exit: the screen, then the cursor at column 1 below everything written
    // (so the shell's prompt does not cover it) and the attributes reset.
    std::string Final(const Screen& screen);

    bool TooSmall() const { return Columns < ScreenColumns || Rows < ScreenRows; }

private:
    void MoveTo(std::string& out, int column, int row);
    void Colour(std::string& out, int colour);
    std::string SmallNotice() const;

    bool BrightAsBold;
    int Columns = ScreenColumns;
    int Rows = ScreenRows;
    bool Known = false; // Front matches the terminal
    Screen Front;
    bool CursorKnown = false;
    int CursorColumn = 1, CursorRow = 1;
    int Sgr = -1; // colour the terminal writes in, -1 for its default
    bool NoticeShown = false;
};

// The plain text of a screen, rows without trailing blanks, trailing empty rows left out; what
// the program leaves on standard output when that is not a terminal.
std::string PlainText(const Screen& screen);
