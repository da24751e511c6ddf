// The real terminal: the only code that touches it. Keys come in without the terminal's own echo
// (the console echoes), and before every blocking read and at exit the model screen goes out
// through the console's changed-cells writer (ScreenMirror), in one write. No alternate screen,
// the background is never set, ISIG stays on (Ctrl-C is a signal whose handler only sets a
// flag), and the terminal's modes are restored exactly on every way out.
#pragma once

#include "matrixpath/console/console.h"
#include "matrixpath/console/screen_mirror.h"

#include <string>
#include <string_view>
#include <termios.h>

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
