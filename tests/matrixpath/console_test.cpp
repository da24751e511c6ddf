// The console model: writing (wrap, scroll, fixed positions), line input, ReadNumber, ReadText,
// WaitEnter, AskRepeat and Ctrl-Break.
#include "error_line.h"
#include "scripted_keys.h"

#include <gtest/gtest.h>

namespace {

// Keys must stay declared before C: members are built in that order, and C is built on Keys. Keys
// typed later through f.Keys still reach the console.
struct Fixture {
    ScriptedKeys Keys;
    Console C{Keys};
};

// Rows count from 1 here, as the cursor's do, while ScreenText's vector counts from 0. Its rows
// come without trailing blanks.
std::string RowText(const Console& c, int row) {
    return ScreenText(c.Shown())[row - 1];
}

// ---- writing: wrap, scroll, fixed positions, widths, colours

TEST(Writing, CharacterInColumn80MovesAtOnceToTheNextRow) {
    // The wrap happens with the 80th character, not with the one after it. So the cursor is
    // already at column 1 of row 2 when the line end comes, and that moves it on to row 3.
    Fixture f;
    f.C.WriteText(std::string(80, 'x'));
    EXPECT_EQ(f.C.Shown().CursorColumn, 1);
    EXPECT_EQ(f.C.Shown().CursorRow, 2);
    f.C.WriteLineEnd(); // a line of exactly 80 and a line end leave an empty row
    EXPECT_EQ(f.C.Shown().CursorRow, 3);
    f.C.WriteText("y");
    EXPECT_EQ(ScreenText(f.C.Shown()), Rows({std::string(80, 'x'), "", "y"}));
}

TEST(Writing, LineEndFromRow25ScrollsEverythingUp) {
    Fixture f;
    for (int row = 1; row <= 25; ++row) {
        // Placing the cursor for each row, instead of writing line ends, keeps the screen still
        // until the one line end under test.
        f.C.MoveCursor(1, row);
        f.C.WriteText("row " + std::to_string(row));
    }
    f.C.WriteLineEnd();
    const auto text = ScreenText(f.C.Shown());
    EXPECT_EQ(text[0], "row 2");
    EXPECT_EQ(text[23], "row 25");
    EXPECT_EQ(text[24], "");
    EXPECT_EQ(f.C.Shown().CursorRow, 25);
    EXPECT_EQ(f.C.Shown().CursorColumn, 1);
}

// The history's scroll count runs on across its wrap at 2^32: a writer that saw the count just
// before it reads every row since, in order, and where more rows left than the history keeps,
// from the oldest it keeps.
TEST(History, AcrossTheWrapOfItsCountAWriterReadsEveryRowSinceItLooked) {
    ScrollingScreen screen(0xFFFFFFFFu - 2);
    for (int line = 0; line < ScreenRows + 2; ++line) {
        screen.Line("line " + std::to_string(line));
    }
    const std::uint32_t seen = screen.History.Scrolls();
    EXPECT_EQ(seen, 0xFFFFFFFFu);
    for (int line = ScreenRows + 2; line < ScreenRows + 7; ++line) {
        screen.Line("line " + std::to_string(line));
    }
    ASSERT_EQ(screen.History.Scrolls(), 4u); // the count wrapped
    std::vector<std::string> read;
    // The loop has to compare with !=. With <, the start 0xFFFFFFFF would already be past the end
    // 4 and nothing would be read.
    for (std::uint32_t n = screen.History.FirstUnread(seen); n != screen.History.Scrolls(); ++n) {
        ASSERT_NE(screen.History.Row(n), nullptr) << n;
        read.push_back(ScreenText(Screen{{*screen.History.Row(n)}})[0]);
    }
    EXPECT_EQ(read, (std::vector<std::string>{"line 2", "line 3", "line 4", "line 5", "line 6"}));
    EXPECT_EQ(screen.History.FirstUnread(screen.History.Scrolls()), screen.History.Scrolls());
    EXPECT_EQ(screen.History.Row(4), nullptr);               // not happened yet
    EXPECT_EQ(screen.History.Row(0xFFFFFFFFu - 3), nullptr); // before the first scroll

    // More rows than the history keeps since a look three scrolls back: the oldest kept on.
    const std::uint32_t before = screen.History.Scrolls() - 3;
    for (std::uint32_t k = 0; k < ScrolledRowsKept; ++k) {
        screen.Line("more " + std::to_string(k));
    }
    const std::uint32_t first = screen.History.FirstUnread(before);
    EXPECT_EQ(screen.History.Scrolls() - first, ScrolledRowsKept);
    EXPECT_EQ(screen.History.Row(first - 1), nullptr);
    ASSERT_NE(screen.History.Row(first), nullptr);
    EXPECT_EQ(ScreenText(Screen{{*screen.History.Row(first)}})[0], "line 7");
}

// No line end is needed to scroll: filling column 80 of the last row wraps, and the wrap scrolls.
// The text ends up on row 24 and the cursor stays on row 25.
TEST(Writing, EightyCharactersOnRow25ScrollAtOnce) {
    Fixture f;
    f.C.MoveCursor(1, 25);
    f.C.WriteText(std::string(80, 'z'));
    EXPECT_EQ(RowText(f.C, 24), std::string(80, 'z'));
    EXPECT_EQ(RowText(f.C, 25), "");
    EXPECT_EQ(f.C.Shown().CursorRow, 25);
}

TEST(Writing, MoveCursorOutsideTheScreenLeavesTheCursor) {
    Fixture f;
    f.C.MoveCursor(10, 5);
    // The first four pairs have one coordinate just outside and the other valid. The whole move is
    // refused: neither clamping nor taking only the valid half would pass, at least for the pairs
    // that would shift the cursor.
    for (auto [col, row] : {std::pair{0, 5}, {81, 5}, {10, 0}, {10, 26}, {-1, -1}}) {
        f.C.MoveCursor(col, row);
        EXPECT_EQ(f.C.Shown().CursorColumn, 10);
        EXPECT_EQ(f.C.Shown().CursorRow, 5);
    }
    // Both upper limits are themselves valid positions.
    f.C.MoveCursor(80, 25);
    EXPECT_EQ(f.C.Shown().CursorColumn, 80);
    EXPECT_EQ(f.C.Shown().CursorRow, 25);
}

TEST(Writing, TextOverwritesAtAFixedPositionAndNothingElseChanges) {
    Fixture f;
    f.C.WriteText("abcdef");
    f.C.MoveCursor(3, 1);
    f.C.WriteText("XY");
    EXPECT_EQ(RowText(f.C, 1), "abXYef");
}

// Shown is the exact text expected between the two bars, padding included.
struct WidthCase {
    long long Value;
    int Width;
    const char* Shown;
};

class NumberWidths : public testing::TestWithParam<WidthCase> {};

// The width is a minimum: shorter numbers get blanks on the left, longer ones are written whole.
// For example -32768 has six characters and keeps them all in a width of 5.
TEST_P(NumberWidths, RightAlignedAndALongerNumberWhole) {
    Fixture f;
    f.C.WriteText("|");
    f.C.WriteNumber(GetParam().Value, GetParam().Width);
    f.C.WriteText("|");
    EXPECT_EQ(RowText(f.C, 1), std::string("|") + GetParam().Shown + "|");
}

INSTANTIATE_TEST_SUITE_P(Table, NumberWidths,
                         testing::Values(WidthCase{5, 0, "5"}, WidthCase{5, 5, "    5"},
                                         WidthCase{-5, 5, "   -5"}, WidthCase{0, 7, "      0"},
                                         WidthCase{-1000, 5, "-1000"}, WidthCase{32767, 5, "32767"},
                                         WidthCase{-32768, 5, "-32768"},
                                         WidthCase{-2147483648LL, 0, "-2147483648"},
                                         WidthCase{123, 2, "123"}));

TEST(Writing, TextWidths) {
    Fixture f;
    f.C.WriteText("", 5);
    f.C.WriteText("-", 5);
    f.C.WriteText("abc", 0);
    f.C.WriteText("toolong", 3);
    // The nine leading blanks are five from the empty text in width 5 and four that pad "-" to
    // width 5. Width 0 adds nothing, and width 3 does not cut "toolong".
    EXPECT_EQ(RowText(f.C, 1), "         -abctoolong");
}

TEST(Writing, ClearScreenBlanksInTheCurrentColourAndHomesTheCursor) {
    Fixture f;
    f.C.WriteText("text");
    f.C.SetTextColor(14);
    f.C.ClearScreen();
    EXPECT_EQ(ScreenText(f.C.Shown()), Rows({}));
    // The text comparison cannot tell blanks of different colours apart, so one cell in the middle
    // is checked for colour 14.
    EXPECT_EQ(f.C.Shown().At(40, 12), (Cell{' ', 14}));
    EXPECT_EQ(f.C.Shown().CursorColumn, 1);
    EXPECT_EQ(f.C.Shown().CursorRow, 1);
}

TEST(Writing, ClearToEndOfRowBlanksFromTheCursorOnAndLeavesTheCursor) {
    Fixture f;
    // The 80 characters wrap by themselves, so "below" lands on row 2 without a line end and shows
    // that clearing stops at the end of row 1.
    f.C.WriteText(std::string(80, 'x'));
    f.C.WriteText("below");
    f.C.MoveCursor(31, 1);
    f.C.ClearToEndOfRow();
    EXPECT_EQ(ScreenText(f.C.Shown()), Rows({std::string(30, 'x'), "below"}));
    EXPECT_EQ(f.C.Shown().CursorColumn, 31);
    EXPECT_EQ(f.C.Shown().CursorRow, 1);
}

TEST(Writing, ColourAppliesToWhatIsWrittenFromThenOn) {
    Fixture f;
    f.C.WriteText("a");
    f.C.SetTextColor(13);
    f.C.WriteText("b");
    f.C.SetTextColor(31); // only 0..15 exist
    f.C.WriteText("c");
    // One hex digit per cell: 7 is the colour a new console writes in, d is 13, and the 31 comes
    // out as f, 15.
    EXPECT_EQ(ColourMap(f.C.Shown())[0], "7df");
}

// ---- line input

TEST(LineInput, EchoesInTheCurrentColourAndEnterEndsTheLine) {
    Fixture f;
    // The keys are queued beforehand, since ReadText takes them from the script rather than
    // waiting for someone to type.
    f.Keys.Type("hello\n");
    f.C.SetTextColor(10);
    EXPECT_EQ(f.C.ReadText(), "hello");
    EXPECT_EQ(RowText(f.C, 1), "hello");
    EXPECT_EQ(ColourMap(f.C.Shown())[0], "aaaaa");
    EXPECT_EQ(f.C.Shown().CursorRow, 2);
    EXPECT_EQ(f.C.Shown().CursorColumn, 1);
}

// Of the 130 characters the last four are neither kept nor echoed. The 126 others fill row 1 with
// 80 and row 2 with 46, and Enter moves on to row 3.
TEST(LineInput, HoldsAt126CharactersAndIgnoresTheRest) {
    Fixture f;
    f.Keys.Type(std::string(130, 'a') + "\n");
    EXPECT_EQ(f.C.ReadText(), std::string(126, 'a'));
    EXPECT_EQ(RowText(f.C, 1), std::string(80, 'a'));
    EXPECT_EQ(RowText(f.C, 2), std::string(46, 'a'));
    EXPECT_EQ(f.C.Shown().CursorRow, 3);
}

TEST(LineInput, BackspaceAtTheLimitMakesRoomAgain) {
    Fixture f;
    // Both b's come after the line is full and are dropped, so the backspace removes the 126th a,
    // not a b, and c takes its place.
    f.Keys.Type(std::string(126, 'a') + "bb\bc\n");
    EXPECT_EQ(f.C.ReadText(), std::string(125, 'a') + "c");
}

TEST(LineInput, BackspaceRemovesAndBlanksButDoesNothingOnAnEmptyLine) {
    Fixture f;
    f.C.WriteText("> ");
    // Both \b and \x7f act as backspace. The first two find an empty line and must not eat into
    // the "> " before it; then ab is erased, d is erased and e follows c. The literal is split
    // because the letters a to f right after \x7f would be read as more hex digits.
    f.Keys.Type("\b\x7f"
                "ab\b\x7f"
                "cd\x7f"
                "e\n");
    EXPECT_EQ(f.C.ReadText(), "ce");
    EXPECT_EQ(RowText(f.C, 1), "> ce");
}

TEST(LineInput, BackspaceAfterAWrapStepsBackToColumn80) {
    Fixture f;
    f.C.WriteText(std::string(79, '.'));
    // x lands in column 80 and y in column 1 of row 2. The first backspace blanks y; the second
    // has to cross back over the row boundary to blank x.
    f.Keys.Type("xy\b\b\n");
    EXPECT_EQ(f.C.ReadText(), "");
    EXPECT_EQ(RowText(f.C, 1), std::string(79, '.'));
    EXPECT_EQ(RowText(f.C, 2), "");
}

TEST(LineInput, KeysWithoutACharacterAreIgnored) {
    Fixture f;
    // The escape sequences and control characters leave nothing behind, and ^D does not end the
    // input. The tab counts as a blank, which gives the one between b and c.
    f.Keys.Type("a\x1b[A\x1b[1;5D\x1bOPb\x01\x04\tc\n"); // arrows, F1, ^A, ^D, tab
    EXPECT_EQ(f.C.ReadText(), "ab c");
}

TEST(LineInput, Latin1CharactersAreKeptAndOtherUnicodeIgnored) {
    Fixture f;
    // Input is UTF-8, but a line holds one byte per character, so C3 A9 becomes the single byte
    // E9. The euro and the emoji lie beyond 0xFF, and a lone 0xFF byte is not valid UTF-8.
    f.Keys.Type("\xc3\xa9"
                "a\xe2\x82\xac"
                "b\xf0\x9f\x98\x80\xff\n"); // e-acute, euro, emoji, 0xFF
    const std::string line = f.C.ReadText();
    EXPECT_EQ(line, "\xe9"
                    "ab");
    EXPECT_EQ(f.C.Shown().At(1, 1).Char, 0xE9);
}

TEST(LineInput, EndOfInputCompletesAStartedLineThenEndsTheProgram) {
    Fixture f;
    // No Enter follows. The end of input completes the line because something was typed; the
    // second read starts with nothing and ends the program instead.
    f.Keys.Type("half");
    EXPECT_EQ(f.C.ReadText(), "half");
    try {
        f.C.ReadText();
        FAIL() << "no ProgramEnd";
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.ExitCode, ExitEndOfInput);
    }
}

// ---- ReadNumber

struct TokenCase {
    const char* Typed;
    // When false, ReadNumber must end the program with exit code 106, and Value is not looked at.
    bool IsNumber;
    std::int32_t Value;
};

// GoogleTest finds this overload through the parameter's type and uses it to describe a failing
// case by its typed text.
void PrintTo(const TokenCase& c, std::ostream* os) {
    *os << '"' << c.Typed << '"';
}

class Tokens : public testing::TestWithParam<TokenCase> {};

TEST_P(Tokens, AreNumbersOrEndTheProgramAndTakeTheRestOfTheirLine) {
    Fixture f;
    f.Keys.Type(GetParam().Typed);
    // A second line is queued behind the number, so that the next read shows whether anything of
    // the number's own line was left over.
    f.Keys.Type("next line\n");
    if (GetParam().IsNumber) {
        EXPECT_EQ(f.C.ReadNumber(), GetParam().Value);
        EXPECT_EQ(f.C.ReadText(), "next line"); // the rest of the number's line is gone
    } else {
        try {
            f.C.ReadNumber();
            FAIL() << "no run-time error";
        } catch (const ProgramEnd& end) {
            EXPECT_EQ(end.ExitCode, 106);
        }
    }
}

// TokenCase keeps only a pointer, so the strings whose c_str() goes into the table must live as
// long as the tests; temporaries would leave the pointers dangling.
const std::string ThirtyThreeDigits = "123456789012345678901234567890123";
const std::string ThirtyThreeZerosEndingIn7 = std::string(32, '0') + "7";
const std::string ThirtyThreeZerosLine = ThirtyThreeZerosEndingIn7 + "\n";
const std::string ThirtyThreeDigitsLine = ThirtyThreeDigits + "\n";

// A number ends at a blank, a tab or the line end, and blanks and empty lines before it are
// skipped. Decimals must fit 32 signed bits. Hex may use all 32 bits as a pattern, so $FFFFFFFF is
// -1, while $100000000 is too long. At most 32 characters are taken, which is why 33 zeros-and-7
// gives 0.
INSTANTIATE_TEST_SUITE_P(
    Table, Tokens,
    testing::Values(
        TokenCase{"5\n", true, 5}, TokenCase{"+5\n", true, 5}, TokenCase{"$5\n", true, 5},
        TokenCase{"  5 and more\n", true, 5}, TokenCase{"\n\n \n5\n", true, 5},
        TokenCase{"-5\n", true, -5}, TokenCase{"$ff\n", true, 255}, TokenCase{"-$10\n", true, -16},
        TokenCase{"$FFFFFFFF\n", true, -1}, TokenCase{"$80000000\n", true, INT32_MIN},
        TokenCase{"-2147483648\n", true, INT32_MIN}, TokenCase{"2147483647\n", true, INT32_MAX},
        TokenCase{"007\n", true, 7}, TokenCase{"5\t6\n", true, 5},
        TokenCase{ThirtyThreeZerosLine.c_str(), true, 0}, // 7 is beyond the 32nd
        TokenCase{"2x\n", false, 0}, TokenCase{"x\n", false, 0}, TokenCase{"5.0\n", false, 0},
        TokenCase{"$\n", false, 0}, TokenCase{"-\n", false, 0}, TokenCase{"+\n", false, 0},
        TokenCase{"+-5\n", false, 0}, TokenCase{"$G\n", false, 0},
        TokenCase{"$100000000\n", false, 0}, TokenCase{"2147483648\n", false, 0},
        TokenCase{"-2147483649\n", false, 0}, TokenCase{ThirtyThreeDigitsLine.c_str(), false, 0},
        TokenCase{"\xe9\n", false, 0}));

TEST(ReadNumber, ThirtyThreeZerosLeaveTheLastDigitBehind) {
    Fixture f;
    // If the 7 stayed in the input, the second read would return 7 instead of 9.
    f.Keys.Type(ThirtyThreeZerosEndingIn7 + "\n9\n");
    EXPECT_EQ(f.C.ReadNumber(), 0);
    EXPECT_EQ(f.C.ReadNumber(), 9); // the "7" went with the rest of its line
}

TEST(ReadNumber, EmptyLinesKeepTheReadWaitingOnTheNextRow) {
    Fixture f;
    f.C.WriteText("Pilihan   : ");
    // Each of the two Enters moves the cursor down one row, from the prompt on row 1 to row 3,
    // without finishing the read.
    f.Keys.Type("\n\n");
    EXPECT_THROW(f.C.ReadNumber(), ProgramEnd); // input ends while it still waits
    EXPECT_EQ(f.C.Shown().CursorRow, 3);
    EXPECT_EQ(f.C.Shown().CursorColumn, 1);
}

TEST(ReadNumber, NotANumberWritesTheRuntimeErrorUnderTheInput) {
    Fixture f;
    f.C.WriteText("Pilihan   : ");
    f.Keys.Type("2x\n");
    EXPECT_THROW(f.C.ReadNumber(), ProgramEnd);
    const auto text = ScreenText(f.C.Shown());
    EXPECT_EQ(text[0], "Pilihan   : 2x");
    // Enter has already moved the cursor to row 2, so the message stands there, and a line end
    // after it leaves the cursor on row 3.
    EXPECT_TRUE(IsRuntimeError106(text[1])) << text[1];
    EXPECT_EQ(f.C.Shown().CursorRow, 3);
}

TEST(ReadNumber, FailurePointsDifferByPlace) {
    const std::string here = FailurePoint("/src/matrixpath/menu.cpp", 40);
    const std::string there = FailurePoint("/src/matrixpath/menu.cpp", 41);
    const std::string elsewhere = FailurePoint("/src/matrixpath/route_query.cpp", 40);
    EXPECT_NE(here, there);
    EXPECT_EQ(here.substr(0, 4), there.substr(0, 4)); // same file, the line differs
    EXPECT_EQ(here.substr(4), ":0028");
    EXPECT_NE(here.substr(0, 4), elsewhere.substr(0, 4));
    EXPECT_EQ(FailurePoint("menu.cpp", 40), here); // the folder does not matter
    EXPECT_TRUE(IsFailurePoint(here));
}

// ---- ReadText, WaitEnter, AskRepeat

TEST(WaitEnter, EchoesTypedTextAndIgnoresIt) {
    Fixture f;
    // The second line checks that WaitEnter takes just one line and leaves the 7 for the next
    // read.
    f.Keys.Type("whatever\n7\n");
    f.C.WaitEnter();
    EXPECT_EQ(RowText(f.C, 1), "whatever");
    EXPECT_EQ(f.C.ReadNumber(), 7);
}

struct AnswerCase {
    const char* Typed;
    RepeatResult Result;
};

void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << '"' << c.Typed << '"';
}

class Answers : public testing::TestWithParam<AnswerCase> {};

// Only the very first character decides, in either case: "T2" stops, while " T" repeats because
// the leading blank is not skipped.
TEST_P(Answers, StopOnlyForAFirstT) {
    Fixture f;
    f.Keys.Type(GetParam().Typed);
    std::string answer;
    EXPECT_EQ(AskRepeat(f.C, answer, std::pair{1, 5}), GetParam().Result);
    std::string shown = "Lagi                       : " + answer;
    // RowText has no trailing blanks, so the expected text must lose them too. It matters for the
    // empty answer, where the prompt itself ends in a blank.
    shown.erase(shown.find_last_not_of(' ') + 1);
    EXPECT_EQ(RowText(f.C, 5), shown);
}

INSTANTIATE_TEST_SUITE_P(Table, Answers,
                         testing::Values(AnswerCase{"t\n", RepeatResult::Stop},
                                         AnswerCase{"T\n", RepeatResult::Stop},
                                         AnswerCase{"Tidak\n", RepeatResult::Stop},
                                         AnswerCase{"T2\n", RepeatResult::Stop},
                                         AnswerCase{"\n", RepeatResult::Repeat},
                                         AnswerCase{"y\n", RepeatResult::Repeat},
                                         AnswerCase{"Ya\n", RepeatResult::Repeat},
                                         AnswerCase{"x\n", RepeatResult::Repeat},
                                         AnswerCase{" T\n", RepeatResult::Repeat}));

TEST(AskRepeat, SetsColour7AndPromptsAtTheCursorWithoutAPosition) {
    Fixture f;
    // A colour other than 7 is set first, so that the map below can show AskRepeat changing it.
    f.C.SetTextColor(10);
    f.C.MoveCursor(1, 20);
    f.Keys.Type("ya\n");
    std::string answer;
    EXPECT_EQ(AskRepeat(f.C, answer), RepeatResult::Repeat);
    EXPECT_EQ(answer, "ya");
    EXPECT_EQ(RowText(f.C, 20), "Lagi                       : ya");
    // Index 19 is row 20. The prompt is 29 columns wide: "Lagi", 23 blanks, the colon and one
    // blank, so the answer's two 7s start at column 30.
    EXPECT_EQ(ColourMap(f.C.Shown())[19], "7777" + std::string(23, '.') + "7.77");
    EXPECT_EQ(f.C.Shown().At(30, 20).Char, 'y'); // answers echo from column 30
}

// ---- Ctrl-Break

TEST(Break, WhileWaitingDiscardsKeysWritesCaretCAndEndsWith255) {
    Fixture f;
    f.C.WriteText("Pilihan   : 1");
    f.Keys.Press(KeyBreak);
    // These two keys, 6 and Enter, wait behind the break and are the two counted as discarded; the
    // 6 must not be read as an answer.
    f.Keys.Type("6\n");
    try {
        f.C.ReadNumber();
        FAIL() << "no ProgramEnd";
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.ExitCode, 255);
    }
    EXPECT_EQ(f.Keys.Discarded, 2u);
    // ^C is written right at the cursor, after the text already there, and a line end follows it.
    EXPECT_EQ(ScreenText(f.C.Shown()), Rows({"Pilihan   : 1^C"}));
    EXPECT_EQ(f.C.Shown().CursorRow, 2);
}

TEST(Break, NotedBeforeAWriteActsOnThatWrite) {
    Fixture f;
    f.C.WriteText("one");
    f.C.WriteLineEnd();
    // Nothing reads a key here: the write itself notices the break and ends the program before any
    // of "two" appears, so ^C stands in its place.
    f.Keys.BreakNoted = true;
    EXPECT_THROW(f.C.WriteText("two"), ProgramEnd);
    EXPECT_EQ(ScreenText(f.C.Shown()), Rows({"one", "^C"}));
}

} // namespace
