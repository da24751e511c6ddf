// The screen as plain text, pure: what the program writes where there is no screen to address,
// that is to an output that is no terminal (a pipe, a file) or to a terminal whose TERM the
// screen writer does not know (dumb: an editor's shell buffer).
//
// The transcript holds every line the screen ever showed, each once where it did not change.
// The reader's page is what has stood on the screen since it was last cleared: the rows that
// scrolled off its top, in order, then the screen. Each time the program waits for a new input
// line, the transcript writes, in this order:
// - the answer typed at the last prompt and its line end (nothing where the terminal itself
//   shows what is typed, as a terminal reading whole lines does);
// - every row that scrolled off the top since it last wrote and that the reader has not seen,
//   in order;
// - the screen's blocks of consecutive non-empty rows (a block ends at an empty row, at the
//   prompt's row and at the rows of the answer just written) that hold a row the reader has not
//   seen, in screen order: whole where the block stands whole on the screen between empty rows,
//   so that a table whose cell changed comes again whole; only those rows where the block is
//   cut by the prompt or an answer, or runs on above the screen (part of a table longer than
//   it);
// - last the prompt: the cursor's row up to the cursor, without a line end, so that the answer
//   follows it.
// A row the reader has seen is one it has at the same place of its page, or else one of the
// rows it has elsewhere on the page, each counted once (so that a table drawn again further
// down counts as seen, and a row that now stands once more often than before does not); on a
// new page (after the screen was cleared) the page before is what the reader has. So a table
// that comes again unchanged is not repeated. Lines that do not follow on from the line written
// last are set off by one empty line, and so is a new page. At exit it writes the rest the same
// way and ends every line. Rows lose their trailing blanks, empty rows are never written (they
// only end blocks), colours are not shown, and Latin-1 letters are UTF-8.
#pragma once

#include "matrixpath/console/keys.h"
#include "matrixpath/console/screen.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

class Transcript {
public:
    // `inputShown`: each typed line is shown, with its line end, by the terminal itself.
    explicit Transcript(bool inputShown) : InputShown(inputShown) {}

    // Before every key is read, with the screen as it stands: at the start of an input line
    // (the first key, and the first after Enter or the end of the input) the text to write,
    // otherwise nothing.
    std::string BeforeKey(const Screen& screen, const ScreenHistory& history);
    // The key that was read.
    void AfterKey(Key key) { LineStart = key == KeyEnter || key == KeyEndOfInput; }
    // At exit, with the last screen: the rest.
    std::string Final(const Screen& screen, const ScreenHistory& history);
    // The prompt that waits for its answer, once more (for a terminal that was handed to the
    // shell meanwhile, as at Ctrl-Z), or nothing when no prompt waits.
    std::string PromptAgain() const { return Open ? Prompt : ""; }

private:
    // A look at the screen: the screen, and the history's counts when it stood so.
    struct Look {
        Screen Shown;
        std::uint32_t Scrolls = 0;
        std::uint32_t Clears = 0;
    };

    std::string CloseAnswer(const Look& source, const ScreenHistory& history, bool lineEnded);
    std::string Changes(const Screen& screen, const ScreenHistory& history, bool final);
    void Line(std::string& out, std::int64_t row, const std::string& text, bool end);
    void KeepScrolled(std::string row);

    bool InputShown;
    bool LineStart = true;
    bool Started = false;             // something has been written
    Look Seen;                        // the screen as the reader knows it, typed answers included
    Look Latest;                      // the screen when the last key was read
    std::deque<std::string> Scrolled; // the rows of the reader's page that scrolled away
    bool Open = false;                // the last line written is a prompt waiting for its answer
    int OpenColumn = 1, OpenRow = 1;
    std::string Prompt; // that prompt
    // Rows are counted along the whole run (a screen row plus the scrolls before it) so that
    // they stay put as the screen scrolls; 0 for none. The history's scroll numbers wrap at
    // 2^32, these do not: a count the history gives is taken as the steps after Seen's.
    std::int64_t SeenAlong = 0; // Seen.Scrolls along the run
    std::int64_t Along(std::uint32_t scrolls) const {
        return SeenAlong + static_cast<std::int64_t>(scrolls - Seen.Scrolls);
    }
    // The number of the row that scroll n took away: it was row 1 after n scrolls.
    std::int64_t RowNumber(std::uint32_t n) const { return Along(n) + 1; }
    std::int64_t AnswerFirst = 0, AnswerLast = 0; // rows of the answer written last
    std::int64_t WrittenRow = 0;                  // the row of the last line written
};
