// The web page behind matrixpath's console, in place of a terminal. Keys typed on the page (the
// keyboard, the keypad under the screen, the phone's own keyboard, pasted text) come to the
// program as the bytes a terminal would send, through the same key decoder; Ctrl-C comes as a
// break. Before the program waits for a key, the page is given the screen model as it stands,
// with the rows that scrolled off its top since (which the page keeps above the screen, as a
// terminal keeps them in its scrollback), and then the program is suspended (Asyncify) until
// the page has input: a waiting page neither spins nor wakes. The page also keeps the session's
// record, the plain-text transcript a terminal writes where there is no screen, fed the same way.
// The page side is matrixpath/page/*.js, compiled into the same script.
#pragma once

#include "matrixpath/console/console.h"
#include "matrixpath/console/transcript.h"

#include <array>
#include <cstdint>
#include <string>

class TextPage : public KeySource {
public:
    // Tells the page that a fresh program starts: its record, its input and its end are reset.
    TextPage();
    TextPage(const TextPage&) = delete;
    TextPage& operator=(const TextPage&) = delete;

    Key ReadKey(const Screen& shown, const ScreenHistory& history) override;
    bool TakeBreak() override;
    void DiscardPendingKeys() override;

    // The end of the program: the page shows the last screen, as it was, and the record's end,
    // and says that the program has ended, with its exit code.
    void Leave(const Screen& last, const ScreenHistory& history, const ProgramEnd& end);

private:
    Key NextKey(const Screen& shown, const ScreenHistory& history);
    void Show(const Screen& shown, const ScreenHistory& history);

    KeyDecoder Decoder;
    // The record as a pipe's reader would see it: the answers written after their prompts.
    Transcript Record{false};
    static constexpr int InputSize = 256; // bytes taken from the page at once, at most
    std::array<std::uint8_t, InputSize> Input{};
    int InputLength = 0;
    int InputPos = 0;
    std::uint32_t ScrollsShown = 0; // the scrolled rows the page has, as the history counts them
};

// Waits until the page asks for a fresh program (its button to start again).
void WaitForRestart();
