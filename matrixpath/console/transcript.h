// The screen as plain text, pure: what the program writes where there is no screen to address,
// that is to an output that is no terminal (a pipe, a file) or to a terminal whose TERM the
// screen writer does not know (dumb: an editor's shell buffer).
//
// Each time the program waits for a new input line, the transcript writes what changed since it
// last wrote, in this order:
// - the answer typed at the last prompt and its line end (nothing where the terminal itself
//   shows what is typed, as a terminal reading whole lines does);
// - every block of consecutive non-empty rows in which a row changed, whole, in screen order;
//   a block ends at an empty row, at the prompt's row and at the rows of the answer just
//   written. Blocks that do not follow on from the row written last are set off by one empty
//   line, and so is a new screen (after the screen was cleared);
// - last the prompt: the cursor's row up to the cursor, without a line end, so that the answer
//   follows it.
// At exit it writes the rest the same way and ends every line. Rows lose their trailing blanks,
// empty rows at the top of a screen are left out, colours are not shown, and Latin-1 letters
// are UTF-8.
#pragma once

#include "matrixpath/console/console.h"

#include <string>

class Transcript {
public:
    // `inputShown`: the terminal shows each typed line itself, with its line end.
    explicit Transcript(bool inputShown) : InputShown(inputShown) {}

    // Before every key is read, with the screen as it stands: at the start of an input line
    // (the first key, and the first after Enter or the end of the input) the text to write,
    // otherwise nothing.
    std::string BeforeKey(const Screen& screen);
    // The key that was read.
    void AfterKey(Key key) { LineStart = key == KeyEnter || key == KeyEndOfInput; }
    // At exit, with the last screen: the rest.
    std::string Final(const Screen& screen);

private:
    std::string CloseAnswer(const Screen& source, bool lineEnded);
    std::string Changes(const Screen& screen, bool final);
    void Line(std::string& out, int row, const std::string& text, bool end);

    bool InputShown;
    bool LineStart = true;
    bool Started = false; // something has been written
    Screen Seen;          // the screen as the reader knows it, typed answers included
    Screen Latest;        // the screen when the last key was read
    bool Open = false;    // the last line written is a prompt waiting for its answer
    int OpenColumn = 1, OpenRow = 1;
    int AnswerFirst = 0, AnswerLast = 0; // rows of the answer written last (Seen's positions)
    int WrittenRow = 0; // the row of the last line written (Seen's positions), 0 for none
};
