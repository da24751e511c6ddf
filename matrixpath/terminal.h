// The real terminal: the only file that touches it. Keys come in without the terminal's own echo
// (the console echoes), and before every blocking read and at exit the model screen is mirrored
// onto the terminal by a small ANSI writer that sends only the cells that changed, in one write.
// No alternate screen, the background is never set, ISIG stays on (Ctrl-C is a signal whose
// handler only sets a flag), and the terminal's modes are restored exactly on every way out.
#pragma once

#include "matrixpath/console/console.h"

#include <string>
#include <string_view>
#include <termios.h>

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

class Terminal : public KeySource {
public:
    // Standard input and output as they are: a terminal is put into its mode, a pipe or a file
    // is read as typed lines; the signal handlers are installed.
    Terminal();
    ~Terminal() override;
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    Key ReadKey(const Screen& shown) override;
    bool TakeBreak() override;
    void DiscardPendingKeys() override;

    // Shows the last screen and restores the terminal; idempotent.
    void Leave(const Screen& last);
    // After Leave: ends the process by a terminating signal that the program caught.
    [[noreturn]] static void ReRaise(int signal);

private:
    void Write(std::string_view bytes);
    void EnterMode();
    void RestoreMode();
    void QuerySize();
    void Suspend(const Screen& shown);
    bool WaitForInput(int timeoutMs); // false on timeout or a signal

    int In = 0;
    int Out = 1;
    bool InIsTty = false;
    bool OutIsTty = false;
    bool ModeSet = false;
    bool Left = false;
    bool OutputBroken = false;
    bool AtEnd = false;
    termios Saved{};
    ScreenMirror Mirror;
    KeyDecoder Decoder;
    unsigned char Buffer[256];
    int BufferLength = 0;
    int BufferPos = 0;
};
