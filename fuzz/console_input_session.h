// How console_input_fuzz plays its bytes as typed keys into the console, written once for the
// target and for the test that checks what each committed seed reaches.
//
// Bytes 0 and 1 set the size of the terminal that the changed-cells writer mirrors the screen
// to before every key (1 + byte 0 % 100 columns, 1 + byte 1 % 30 rows: from 1 x 1, below the
// minimum, to larger than the screen), and an odd byte 0 sends every screen through the
// plain-text transcript as well. Every byte, these two included, is then typed through the real
// key decoder, except 0x03, which stands for Ctrl-Break noted while waiting, and 0x1A, for
// Ctrl-Break noted before the next operation. The console reads in rounds, the mix of reads the
// program makes, with writes in between so that echoes, wraps and scrolls meet the program's
// own text: two numbers (ReadNumber, each written back), one line (ReadText), then the repeat
// prompt (AskRepeat) and a wait (WaitEnter), over and over until the session ends.
//
// A broken rule aborts at once (the fuzzer's finding): the cursor off the screen, a line longer
// than LineLimit, or an end other than the program's own (106, Ctrl-Break, end of input).
#pragma once

#include "matrixpath/console/console.h"
#include "matrixpath/console/screen_mirror.h"
#include "matrixpath/console/transcript.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

// What a session read, in order, and how it ended.
struct ConsoleInputSession {
    std::vector<std::int32_t> Numbers; // the values ReadNumber gave
    std::vector<std::string> Lines;    // the lines ReadText and AskRepeat read
    std::vector<bool> Stops;           // AskRepeat's results: true for stop
    int ExitCode = -1;
    bool TranscriptOn = false;
    int Columns = 0, Rows = 0; // the terminal's size; 0 x 0 for the whole screen
};

namespace console_input {

inline constexpr std::uint8_t BreakWhileWaiting = 0x03;
inline constexpr std::uint8_t BreakNoted = 0x1A;

inline void CheckCursor(const Screen& shown) {
    if (shown.CursorColumn < 1 || shown.CursorColumn > ScreenColumns || shown.CursorRow < 1 ||
        shown.CursorRow > ScreenRows) {
        std::abort();
    }
}

class Keys : public KeySource {
public:
    Keys(const std::uint8_t* data, std::size_t size, ConsoleInputSession& session)
        : Data(data), Size(size), Text(size > 0 && (data[0] & 1) != 0) {
        session.TranscriptOn = size > 0 && (data[0] & 1) != 0;
        if (size >= 2) {
            session.Columns = 1 + data[0] % 100;
            session.Rows = 1 + data[1] % 30;
            Mirror.Resize(session.Columns, session.Rows);
        }
    }

    Key ReadKey(const Screen& shown, const ScreenHistory& history) override {
        CheckCursor(shown);
        Mirror.Frame(shown, history);
        Text.BeforeKey(shown, history);
        const Key key = NextKey();
        Text.AfterKey(key);
        return key;
    }

    void Final(const Screen& shown, const ScreenHistory& history) {
        Mirror.Final(shown, history);
        Text.Final(shown, history);
    }

    bool TakeBreak() override { return std::exchange(Noted, false); }
    void DiscardPendingKeys() override { At = Size; }

private:
    Key NextKey() {
        while (At < Size) {
            const std::uint8_t byte = Data[At++];
            if (byte == BreakWhileWaiting) {
                return KeyBreak;
            }
            if (byte == BreakNoted) {
                Noted = true;
                continue;
            }
            if (auto key = Decoder.Feed(byte)) {
                return *key;
            }
        }
        return KeyEndOfInput;
    }

    const std::uint8_t* Data;
    std::size_t Size;
    std::size_t At = 0;
    KeyDecoder Decoder;
    bool Noted = false;
    ScreenMirror Mirror{false};
    Transcript Text;
};

inline void CheckLine(const std::string& line) {
    if (line.size() > static_cast<std::size_t>(LineLimit)) {
        std::abort();
    }
}

} // namespace console_input

inline ConsoleInputSession PlayConsoleInput(const std::uint8_t* data, std::size_t size) {
    ConsoleInputSession session;
    console_input::Keys keys(data, size, session);
    Console console(keys);
    std::string answer;
    try {
        for (int round = 0;; ++round) {
            console.SetTextColor(round & 15);
            console.WriteText("Pilihan   : ", round % 3 == 0 ? 40 : 0);
            switch (round % 4) {
            case 0:
            case 1:
                session.Numbers.push_back(console.ReadNumber());
                console.WriteNumber(session.Numbers.back(), 7);
                break;
            case 2:
                session.Lines.push_back(console.ReadText());
                console_input::CheckLine(session.Lines.back());
                break;
            default:
                session.Stops.push_back(
                    AskRepeat(console, answer, std::pair{1, 1 + round % ScreenRows}) ==
                    RepeatResult::Stop);
                session.Lines.push_back(answer);
                console_input::CheckLine(answer);
                console.WaitEnter();
                break;
            }
            console_input::CheckCursor(console.Shown());
        }
    } catch (const ProgramEnd& end) {
        if (end.ExitCode != ExitRuntimeError && end.ExitCode != ExitBreak &&
            end.ExitCode != ExitEndOfInput) {
            std::abort();
        }
        session.ExitCode = end.ExitCode;
    }
    console_input::CheckCursor(console.Shown());
    keys.Final(console.Shown(), console.History());
    return session;
}
