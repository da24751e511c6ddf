#include "matrixpath/page/text_page.h"

#include "matrixpath/console/glyph.h"

#include <emscripten.h>
#include <string>
#include <vector>

// The page side lives in the object MatrixpathWeb of matrixpath/page/matrixpath_web.js. The
// bodies are JavaScript, kept out of the C++ formatter's hands.
// clang-format off
// A fresh program on a screen of `columns` x `rows` cells.
EM_JS(void, WebProgramStarted, (int columns, int rows), { MatrixpathWeb.started(columns, rows); });
// Rows that scrolled off the top of the screen since the last time, oldest first, in the form of
// the screen's rows below.
EM_JS(void, WebScrolledRows, (const char* rows, const std::uint8_t* colours, int cellCount), {
    MatrixpathWeb.scrolled(UTF8ToString(rows), HEAPU8.slice(colours, colours + cellCount));
});
// The screen: its 25 rows of 80 characters as UTF-8 text, rows ended by line feeds; a colour
// 0..15 for every cell, row by row; and the cursor's column and row (from 1).
EM_JS(void, WebShowScreen, (const char* rows, const std::uint8_t* colours, int cellCount,
                            int column, int row), {
    MatrixpathWeb.show(UTF8ToString(rows), HEAPU8.slice(colours, colours + cellCount), column,
                       row);
});
// Text for the end of the record.
EM_JS(void, WebRecord, (const char* text), { MatrixpathWeb.record(UTF8ToString(text)); });
// Whether the page asked to save the record since the last time (it wakes the program for it).
EM_JS(int, WebTakeRecordRequest, (), { return MatrixpathWeb.takeRecordRequest() ? 1 : 0; });
// How the record would end if the program ended now, for the record the page saves.
EM_JS(void, WebRecordEnd, (const char* text), { MatrixpathWeb.recordEnd(UTF8ToString(text)); });
// Copies up to `capacity` of the bytes typed on the page into `bytes`; gives how many.
EM_JS(int, WebTakeInput, (std::uint8_t* bytes, int capacity), {
    const typed = MatrixpathWeb.takeInput(capacity);
    HEAPU8.set(typed, bytes);
    return typed.length;
});
// Whether Ctrl-C has been pressed since the last call (the flag is taken).
EM_JS(int, WebTakeBreak, (), { return MatrixpathWeb.takeBreak() ? 1 : 0; });
// Forgets what was typed and not yet taken.
EM_JS(void, WebDiscardInput, (), { MatrixpathWeb.discardInput(); });
// Resolves when the page has input for the program (bytes or a break); there is no time-out.
EM_ASYNC_JS(int, WebWaitForInput, (), {
    await MatrixpathWeb.nextInput();
    return 0;
});
EM_JS(void, WebProgramEnded, (int exitCode), { MatrixpathWeb.ended(exitCode); });
// Resolves when the user asks for a fresh program.
EM_ASYNC_JS(int, WebWaitForRestart, (), {
    await MatrixpathWeb.nextStart();
    return 0;
});
// clang-format on

TextPage::TextPage() {
    WebProgramStarted(ScreenColumns, ScreenRows);
}

// As a terminal: the record looks at the screen before every key, and learns which key came.
Key TextPage::ReadKey(const Screen& shown, const ScreenHistory& history) {
    WebRecord(Record.BeforeKey(shown, history).c_str());
    const Key key = NextKey(shown, history);
    Record.AfterKey(key);
    return key;
}

// A noted break comes before every key still waiting, as in a terminal, where the signal
// overtakes the bytes not read yet; the console then discards those.
Key TextPage::NextKey(const Screen& shown, const ScreenHistory& history) {
    bool onPage = false; // the page shows `shown`
    for (;;) {
        if (WebTakeBreak() != 0) {
            return KeyBreak;
        }
        while (InputPos < InputLength) {
            if (auto key = Decoder.Feed(Input[static_cast<std::size_t>(InputPos++)])) {
                return *key;
            }
        }
        InputLength = WebTakeInput(Input.data(), InputSize);
        InputPos = 0;
        if (InputLength > 0) {
            continue;
        }
        // Nothing left to read: the page shows the screen, and the program sleeps until input.
        if (!onPage) {
            Show(shown, history);
            onPage = true;
        }
        // The page saves the whole session at any time: asked, the program gives what the
        // record would add if it ended now (the record itself goes on unchanged).
        if (WebTakeRecordRequest() != 0) {
            Transcript ending = Record;
            WebRecordEnd(ending.Final(shown, history).c_str());
        }
        WebWaitForInput();
    }
}

bool TextPage::TakeBreak() {
    return WebTakeBreak() != 0;
}

void TextPage::DiscardPendingKeys() {
    WebDiscardInput();
    InputLength = InputPos = 0;
    Decoder = KeyDecoder{};
}

namespace {

// Rows as the page takes them: the characters as UTF-8, each row ended by a line feed, and the
// colour of every cell.
struct PageRows {
    std::string Text;
    std::vector<std::uint8_t> Colours;

    void Add(const ScreenRow& row) {
        for (const Cell& cell : row) {
            AppendGlyph(Text, cell.Char);
            Colours.push_back(cell.Colour);
        }
        Text.push_back('\n');
    }
};

} // namespace

void TextPage::Show(const Screen& shown, const ScreenHistory& history) {
    PageRows scrolled;
    for (std::uint32_t n = history.FirstUnread(ScrollsShown); n != history.Scrolls(); ++n) {
        scrolled.Add(*history.Row(n));
    }
    ScrollsShown = history.Scrolls();
    if (!scrolled.Colours.empty()) {
        WebScrolledRows(scrolled.Text.c_str(), scrolled.Colours.data(),
                        static_cast<int>(scrolled.Colours.size()));
    }
    PageRows screen;
    for (const ScreenRow& row : shown.Cells) {
        screen.Add(row);
    }
    WebShowScreen(screen.Text.c_str(), screen.Colours.data(),
                  static_cast<int>(screen.Colours.size()), shown.CursorColumn, shown.CursorRow);
}

void TextPage::Leave(const Screen& last, const ScreenHistory& history, const ProgramEnd& end) {
    WebRecord(Record.Final(last, history).c_str());
    Show(last, history);
    WebProgramEnded(end.ExitCode);
}

void WaitForRestart() {
    WebWaitForRestart();
}
