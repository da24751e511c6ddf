// Arbitrary key bytes, through the real key decoder, into the console's line input, ReadNumber,
// ReadText and AskRepeat on the model: no sanitizer report, the cursor always on the screen,
// every line within 126 characters, and the only ways out the program's own ends. Before every
// key, as the terminal does, the screen goes through the changed-cells writer at a terminal size
// taken from the first two bytes (from 1 x 1, below the minimum, to larger than the screen) and
// through the plain-text transcript.
#include "matrixpath/console/console.h"
#include "matrixpath/console/screen_mirror.h"
#include "matrixpath/console/transcript.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

class FuzzKeys : public KeySource {
public:
    FuzzKeys(const std::uint8_t* data, std::size_t size)
        : Data(data), Size(size), Text(size > 0 && (data[0] & 1) != 0) {
        if (size >= 2) {
            Mirror.Resize(1 + data[0] % 100, 1 + data[1] % 30);
        }
    }

    Key ReadKey(const Screen& shown, const ScreenHistory& history) override {
        Check(shown);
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

    Key NextKey() {
        while (At < Size) {
            const std::uint8_t byte = Data[At++];
            if (byte == 0x03) { // ^C stands for Ctrl-Break noted while waiting
                return KeyBreak;
            }
            if (byte == 0x1A) { // ^Z stands for Ctrl-Break noted before the next operation
                BreakNoted = true;
                continue;
            }
            if (auto key = Decoder.Feed(byte)) {
                return *key;
            }
        }
        return KeyEndOfInput;
    }
    bool TakeBreak() override {
        const bool noted = BreakNoted;
        BreakNoted = false;
        return noted;
    }
    void DiscardPendingKeys() override { At = Size; }

    static void Check(const Screen& shown) {
        if (shown.CursorColumn < 1 || shown.CursorColumn > ScreenColumns || shown.CursorRow < 1 ||
            shown.CursorRow > ScreenRows) {
            std::abort();
        }
    }

private:
    const std::uint8_t* Data;
    std::size_t Size;
    std::size_t At = 0;
    KeyDecoder Decoder;
    bool BreakNoted = false;
    ScreenMirror Mirror{false};
    Transcript Text;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzKeys keys(data, size);
    Console console(keys);
    std::string answer;
    try {
        // The mix of reads the program makes, over and over, with writes in between so that
        // echoes, wraps and scrolls meet the program's own text.
        for (int round = 0;; ++round) {
            console.SetTextColor(round & 15);
            console.WriteText("Pilihan   : ", round % 3 == 0 ? 40 : 0);
            switch (round % 4) {
            case 0:
            case 1:
                console.WriteNumber(console.ReadNumber(), 7);
                break;
            case 2:
                if (console.ReadText().size() > static_cast<std::size_t>(LineLimit)) {
                    std::abort();
                }
                break;
            default:
                AskRepeat(console, answer, std::pair{1, 1 + round % ScreenRows});
                if (answer.size() > static_cast<std::size_t>(LineLimit)) {
                    std::abort();
                }
                console.WaitEnter();
                break;
            }
            FuzzKeys::Check(console.Shown());
        }
    } catch (const ProgramEnd& end) {
        if (end.ExitCode != ExitRuntimeError && end.ExitCode != ExitBreak &&
            end.ExitCode != ExitEndOfInput) {
            std::abort();
        }
    }
    FuzzKeys::Check(console.Shown());
    keys.Final(console.Shown(), console.History());
    return 0;
}
