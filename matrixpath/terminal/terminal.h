// The real terminal: the only code that touches it. Two ways to show the screen:
// - on a terminal the screen writer knows, keys come in without the terminal's own echo (the
//   console echoes), and before every blocking read and at exit the model screen goes out
//   through the changed-cells writer (ScreenMirror), in one write, showing the part that fits
//   around the cursor. No alternate screen, the background is never set, ISIG stays on (Ctrl-C
//   is a signal whose handler only sets a flag), and the terminal's modes are restored exactly
//   on every way out;
// - to an output that is no terminal, or a terminal of an unknown TERM (dumb), the plain-text
//   transcript (Transcript), and the terminal's modes are left as they are, so that a terminal
//   reads whole lines and shows them itself.
// Job control: the modes and the screen are never touched while the program is in the
// background; while it is stopped, every terminating signal ends it at once by its default.
// Every way out that loses output or cannot read input is a failure with its own exit code.
#pragma once

#include "matrixpath/console/console.h"
#include "matrixpath/console/screen_mirror.h"
#include "matrixpath/console/transcript.h"

#include <string_view>
#include <termios.h>

class Terminal : public KeySource {
public:
    // Standard input and output as they are; the signal handlers are installed, and a terminal
    // is put into its mode once the program has it in the foreground. Throws ProgramEnd when a
    // terminating signal comes first.
    Terminal();
    ~Terminal() override;
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    Key ReadKey(const Screen& shown, const ScreenHistory& history) override;
    bool TakeBreak() override;
    void DiscardPendingKeys() override;

    // Shows the last screen (or the end of the transcript) and restores the terminal; gives
    // how the program ends: `end`, or by a signal that came meanwhile, or as lost output.
    ProgramEnd Leave(const Screen& last, const ScreenHistory& history, ProgramEnd end);
    // Ends the process as `end` says: a failure's message on stderr, then its exit code; or,
    // for a signal, by that signal.
    static int Exit(const ProgramEnd& end);

private:
    Key NextKey(const Screen& shown, const ScreenHistory& history);
    void Send(std::string_view bytes); // throws ProgramEnd when the output is lost
    bool Write(std::string_view bytes);
    bool WaitFor(int fd, short events); // false when a signal came first
    bool InputWaiting() const;
    bool InForeground() const;
    void EnsureForeground();
    bool StopUntilContinued(int signal);
    void EnterMode();
    bool RestoreMode(); // whether the user's modes were set again
    void QuerySize();
    void Suspend(const Screen& shown, const ScreenHistory& history);
    void TakeBack(bool modesRestored);

    int In = 0;
    int Out = 1;
    bool InIsTty = false;
    bool OutIsTty = false;
    bool ShowsScreen = false; // the screen writer, not the transcript
    bool WantsMode = false;   // input from a terminal that the screen writer drives
    bool ModeSet = false;
    bool HasLeft = false; // Leave has run
    bool AtEnd = false;
    int OutputError = 0; // errno of the write that lost output, or 0
    termios Saved{};
    ScreenMirror Mirror;
    Transcript PlainTranscript;
    KeyDecoder Decoder;
    static constexpr int ReadSize = 256; // bytes one read takes at most
    unsigned char Buffer[ReadSize];
    int BufferLength = 0;
    int BufferPos = 0;
};
