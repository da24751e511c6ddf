// Arbitrary key bytes, through the real key decoder, into the console's line input, ReadNumber,
// ReadText and AskRepeat on the model: no sanitizer report, the cursor always on the screen,
// every line within 126 characters, and the only ways out the program's own ends.
#include "matrixpath/console/console.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

class FuzzKeys : public KeySource {
public:
    FuzzKeys(const std::uint8_t* data, std::size_t size) : Data(data), Size(size) {}

    Key ReadKey(const Screen& shown) override {
        Check(shown);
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
    return 0;
}
