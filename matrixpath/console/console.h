// The 80 x 25 text console as a pure model: the cells (character and colour), the
// cursor, the current colour, how text is written (wrap after column 80, scroll from row 25),
// keyboard line input, and the reading operations. No I/O: keys come from a KeySource, which a real
// terminal or a test script implements, and the terminal mirrors Shown() (with the rows that
// scrolled away, History()) onto the real screen.
#pragma once

#include "matrixpath/console/keys.h"
#include "matrixpath/console/program_end.h"
#include "matrixpath/console/screen.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

inline constexpr int LineLimit = 126; // characters one input line holds
inline constexpr int TokenLimit = 32; // characters of a number token

class KeySource {
public:
    virtual ~KeySource() = default;
    // Blocks until a key is there. A real terminal first mirrors `shown` onto the screen, and the
    // rows of `history` that scrolled off since it last looked.
    virtual Key ReadKey(const Screen& shown, const ScreenHistory& history) = 0;
    // Whether Ctrl-Break has been noted since the last call (the flag is taken).
    virtual bool TakeBreak() = 0;
    // Forgets every key typed but not yet read.
    virtual void DiscardPendingKeys() = 0;
};

enum class RepeatResult { Stop, Repeat };

class Console {
public:
    explicit Console(KeySource& keys) : Keys(keys) {}

    // Console operations. Each first acts on a noted Ctrl-Break.
    void ClearScreen();
    void MoveCursor(int column, int row);
    void SetTextColor(int colour);
    void WriteText(std::string_view text, int width = 0);
    void WriteNumber(long long value, int width = 0);
    void WriteLineEnd();
    // Blanks the cells from the cursor to column 80 of its row that are not blank; the cursor
    // stays. For a writer that draws over an earlier picture and must not leave its characters
    // behind; on a cleared screen it changes nothing.
    void ClearToEndOfRow();
    // The failure point of run-time error 106 is the caller's source position (builtins rather
    // than std::source_location, which clang 14 with libstdc++ 12 lacks).
    std::int32_t ReadNumber(const char* file = __builtin_FILE(), unsigned line = __builtin_LINE());
    std::string ReadText();
    void WaitEnter();

    const Screen& Shown() const { return View; }
    const ScreenHistory& History() const { return Record; }

private:
    void CheckBreak();
    [[noreturn]] void ActOnBreak();
    void Put(std::uint8_t ch);
    void Down();
    void ReadLine();
    void EnsureLine();

    KeySource& Keys;
    Screen View;
    ScreenHistory Record;
    std::uint8_t Colour = TextColour::LightGrey;
    // The current input line: Line[Pos..] is unread, Pos == size() is its line end, and
    // HaveLine false means the line is used up (line end read too).
    std::string Line;
    std::size_t Pos = 0;
    bool HaveLine = false;
};

// "XXXX:XXXX" for run-time error 106: a 16-bit hash of the source file's name, then its line.
std::string FailurePoint(const char* file, unsigned line);

// AskRepeat: the prompt "Lagi" at the position or the cursor, the answer into
// `answer` (RepeatAnswer); stop only for a first character T or t.
RepeatResult AskRepeat(Console& console, std::string& answer,
                       std::optional<std::pair<int, int>> position = std::nullopt);
