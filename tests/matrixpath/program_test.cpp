// Whole screens of the program on a scripted terminal: each test types keys
// into the menu loop and, when the script ends, looks at the screen it stopped on.
#include "error_line.h"
#include "expected_screens.h"
#include "matrixpath/matrix_table.h"
#include "scripted_keys.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Twelve blanks put the heading at column 13. The sample, the view and the route query show it on
// row 1; the entry screen has the same words further right, on row 7, so its tests spell that row
// out.
const std::string Heading = "            Matrik Keterhubungan";

// ---- menu and About

TEST(Menu, ShowsTheMenuAndWaitsAtColumn37OfRow18) {
    // With an empty script the keys run out at the first prompt, so the screen examined is the one
    // the menu waits on.
    const ProgramRun run = RunProgram("");
    EXPECT_EQ(ScreenText(run.Shown), MenuScreen);
    // A colour map has one character for each cell: a point for a blank, otherwise the colour as a
    // hex digit. Index 8 is row 9, whose two words are both in colour 7.
    EXPECT_EQ(ColourMap(run.Shown)[8], "................................77777.7777");
    // The prompt on row 18 is 24 blanks and the 12 characters of "Pilihan   : ", 36 in all, so the
    // answer starts at column 37.
    EXPECT_EQ(run.Shown.CursorColumn, 37);
    EXPECT_EQ(run.Shown.CursorRow, 18);
}

TEST(Menu, ChoiceSixEndsWithAClearedScreen) {
    // Returned tells a menu that ended by itself from a script that merely ran out of keys; the
    // cleared screen alone would not show that.
    const ProgramRun run = RunProgram("6\n");
    EXPECT_TRUE(run.Returned);
    EXPECT_EQ(ScreenText(run.Shown), Rows({}));
}

struct ChoiceCase {
    const char* Typed;
    // True when the number typed is 6 after the cut to 8 bits: 262 - 256 = 6 and -250 + 256 = 6,
    // while 255 stays 255 and is no choice.
    bool Ends;
};

// GoogleTest finds this overload through the type's own namespace and uses it to show the
// parameter; without it a failing case would be printed as raw bytes.
void PrintTo(const ChoiceCase& c, std::ostream* os) {
    *os << '"' << c.Typed << '"';
}

class Choices : public testing::TestWithParam<ChoiceCase> {};

TEST_P(Choices, OutsideOneToSixShowTheMenuAgainAndSixModulo256Ends) {
    const ProgramRun run = RunProgram(GetParam().Typed);
    EXPECT_EQ(run.Returned, GetParam().Ends);
    if (!GetParam().Ends) {
        // A refused choice must leave no trace: the typed number is gone from the prompt, and the
        // node count of 0 shows that neither the entry nor the sample has run.
        EXPECT_EQ(ScreenText(run.Shown), MenuScreen);
        EXPECT_EQ(run.State.NodeCount, 0);
    }
}

// The last case shows that a number may be followed by a blank and more text, which is ignored.
// Text directly after the digits is an error instead, as the cases of NotNumbers show.
INSTANTIATE_TEST_SUITE_P(Table, Choices,
                         testing::Values(ChoiceCase{"0\n", false}, ChoiceCase{"7\n", false},
                                         ChoiceCase{"99\n", false}, ChoiceCase{"255\n", false},
                                         ChoiceCase{"262\n", true}, ChoiceCase{"-250\n", true},
                                         ChoiceCase{"6 and more\n", true}));

TEST(Menu, Choice257RunsOption1) {
    // 257 - 256 = 1, so the first option starts and asks for the node count. Its prompt is 29
    // characters long, which leaves the cursor at column 30.
    const ProgramRun run = RunProgram("257\n");
    EXPECT_EQ(ScreenText(run.Shown), Rows({"Masukkan jumlah node       :"}));
    EXPECT_EQ(run.Shown.CursorColumn, 30);
}

// The last line is on row 13, so the wait for Enter that follows stands at the start of row 14.
// Rows fills the list up to a whole screen, which makes it comparable with ScreenText.
const std::vector<std::string> AboutScreen = Rows({
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "                                Programmer",
    "",
    "                        1.  XXX",
    "                        2.  XXX",
    "                        3.  XXX",
});

class AboutChoices : public testing::TestWithParam<const char*> {};

TEST_P(AboutChoices, OpenTheAboutScreenWaitingOnRow14) {
    const ProgramRun run = RunProgram(GetParam());
    EXPECT_EQ(ScreenText(run.Shown), AboutScreen);
    EXPECT_EQ(run.Shown.CursorColumn, 1);
    EXPECT_EQ(run.Shown.CursorRow, 14);
}

// Five spellings of the same choice: a sign, a hexadecimal number with "$", leading blanks, words
// after the number, and empty lines before it, which are skipped until a number comes.
INSTANTIATE_TEST_SUITE_P(Table, AboutChoices,
                         testing::Values("5\n", "+5\n", "$5\n", "   5 and more words\n",
                                         "\n\n5\n"));

TEST(About, TypedTextIsEchoedAndIgnoredThenTheMenuFollows) {
    // Without the final Enter the script stops inside the wait, so the echo can be seen on row 14.
    // The second run adds the Enter, and the text is thrown away instead of being taken as a menu
    // choice.
    ProgramRun run = RunProgram("5\nhello there");
    EXPECT_EQ(ScreenText(run.Shown)[13], "hello there");
    run = RunProgram("5\nhello there\n");
    EXPECT_EQ(ScreenText(run.Shown), MenuScreen);
}

// An empty line is no answer, so the read goes on without a new prompt or a redrawn menu. Only the
// cursor moves, from row 18 to the start of row 19.
TEST(Menu, EmptyLineAtTheChoiceKeepsWaitingOnTheNextRow) {
    const ProgramRun run = RunProgram("\n");
    EXPECT_EQ(ScreenText(run.Shown), MenuScreen);
    EXPECT_EQ(run.Shown.CursorRow, 19);
    EXPECT_EQ(run.Shown.CursorColumn, 1);
}

class NotNumbers : public testing::TestWithParam<const char*> {};

// The error must end the program and leave the menu standing. The two rows that differ, 18 with
// the typed text and 19 with the error, are checked one by one and then put back, so that one
// comparison covers the rest of the screen.
TEST_P(NotNumbers, EndWithRuntimeError106UnderTheInput) {
    const ProgramRun run = RunProgram(GetParam());
    EXPECT_EQ(run.ExitCode, 106);
    EXPECT_FALSE(run.Returned);
    auto text = ScreenText(run.Shown);
    EXPECT_TRUE(IsRuntimeError106(text[18])) << text[18];
    text[18] = "";
    // The parameter includes its Enter, which is not shown, so the text is cut at the line feed:
    // "2x\n" must appear as "2x" after the prompt.
    EXPECT_EQ(text[17], "                        Pilihan   : " +
                            std::string(GetParam()).substr(0, std::string(GetParam()).find('\n')));
    text[17] = MenuScreen[17];
    EXPECT_EQ(text, MenuScreen);
    EXPECT_EQ(run.Shown.CursorRow, 20);
}

// "2x" has a letter directly after the digit, "x" has no digit at all, and "5.0" is refused
// because the answer must be a whole number.
INSTANTIATE_TEST_SUITE_P(Table, NotNumbers, testing::Values("2x\n", "x\n", "5.0\n"));

// The same wrong answer is given at three prompts: the menu's choice, the node count and the start
// node. Each error line is on the row under its prompt, hence the different indexes 18, 1 and 6.
TEST(Menu, TheErrorLineNamesThePromptThatFailed) {
    const ProgramRun atMenu = RunProgram("x\n");
    const ProgramRun atCount = RunProgram("1\nx\n");
    const ProgramRun atStart = RunProgram("2\nx\n");
    const std::string menu = ScreenText(atMenu.Shown)[18];
    const std::string count = ScreenText(atCount.Shown)[1];
    const std::string start = ScreenText(atStart.Shown)[6];
    // The common beginning is 21 characters long. What follows it must differ from prompt to
    // prompt, which the two inequalities below check.
    EXPECT_EQ(count.substr(0, 21), "Runtime error 106 at ");
    EXPECT_EQ(start.substr(0, 21), "Runtime error 106 at ");
    EXPECT_NE(menu, count);
    EXPECT_NE(count, start);
}

TEST(Break, AtTheMenuWritesCaretCAndEndsWith255) {
    // The break comes after a "1" that has not been entered, and more keys wait behind it. They
    // must stay unread: the expected row ends in "1^C" and shows no 6.
    ScriptedKeys keys("1");
    keys.Press(KeyBreak);
    keys.Type("6\n");
    Console console(keys);
    Program program{console};
    try {
        MainMenu(program);
        // Reaching this line would mean that the break was ignored or taken as a normal end. The
        // exit code travels in the ProgramEnd exception, so the menu must not return here.
        FAIL() << "menu returned";
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.ExitCode, 255);
    }
    std::vector<std::string> expected = MenuScreen;
    // The rows of MenuScreen have no trailing blanks, so the blank after the prompt's colon has to
    // be added again before the typed "1" and the echo of the break.
    expected[17] += " 1^C";
    EXPECT_EQ(ScreenText(console.Shown()), expected);
    EXPECT_EQ(console.Shown().CursorRow, 19);
}

// ---- the table and the sample

TEST(Sample, ShowsTheHeadingAndTheTableInItsColours) {
    // The heading is on row 1, row 2 is empty, and the header and nine node lines fill rows 3 to
    // 12. That puts the wait on row 14, after the empty row 13.
    const ProgramRun run = RunProgram("4\n");
    EXPECT_EQ(ScreenText(run.Shown), Rows(Concat({{Heading, ""}, SampleTable})));
    EXPECT_EQ(ColourMap(run.Shown),
              Rows(Concat({{"............777777.7777777777777", ""}, SampleTableColours})));
    EXPECT_EQ(run.Shown.CursorRow, 14); // an empty row 13 below the table, then the wait
    EXPECT_EQ(run.Shown.CursorColumn, 1);
    EXPECT_EQ(run.State.NodeCount, 9);
}

TEST(Sample, TheWaitEchoesInLightGreenTheColourOfTheLastCell) {
    // The last cell written is node 9's diagonal 0, in light green, which is "a" in the map. The
    // wait sets no colour of its own, so typed text takes that one.
    const ProgramRun run = RunProgram("4\nok");
    EXPECT_EQ(ScreenText(run.Shown)[13], "ok");
    EXPECT_EQ(ColourMap(run.Shown)[13], "aa");
}

TEST(View, AfterTheSampleShowsExactlyTheSameScreen) {
    const ProgramRun sample = RunProgram("4\n");
    // The empty line ends the wait after the sample, and choice 3 then draws from the stored
    // network. Comparing the Shown objects themselves goes further than comparing their text.
    const ProgramRun view = RunProgram("4\n\n3\n");
    EXPECT_EQ(view.Shown, sample.Shown);
}

// A table of no nodes is one blank line on row 3 and an empty row 4 follows, so the wait is on row
// 5 instead of row 14.
TEST(View, WithoutANetworkShowsTheHeadingAndAnEmptyTable) {
    const ProgramRun run = RunProgram("3\n");
    EXPECT_EQ(ScreenText(run.Shown), Rows({Heading}));
    EXPECT_EQ(run.Shown.CursorRow, 5);
}

// Twelve nodes with a connection from 1 to 12 are typed first. The sample must set the count back
// to 9, and nothing of columns 10 to 12 may be left on the screen.
TEST(Sample, ReplacesALargerTypedNetwork) {
    const ProgramRun run = RunProgram("1\n12\n1\n12\n7\nt\n4\n");
    EXPECT_EQ(run.State.NodeCount, 9);
    EXPECT_EQ(ScreenText(run.Shown), Rows(Concat({{Heading, ""}, SampleTable})));
}

TEST(Table, CellsOfZeroNegativeAndWideValues) {
    ScriptedKeys keys;
    Console c(keys);
    DistanceMatrix m{};
    InitMatrix(m, 3);
    m[1][2] = 0;
    m[1][3] = -5;
    m[2][1] = 32767;
    m[2][3] = -10000;
    m[3][1] = -9999;
    WriteMatrixTable(c, m, 3);
    EXPECT_EQ(ScreenText(c.Shown()), Rows({
                                         "         1    2    3",
                                         "    1    0    0   -5",
                                         "    232767    0-10000",
                                         "    3-9999    -    0",
                                     }));
    EXPECT_EQ(ColourMap(c.Shown()), Rows({
                                        ".........d....d....d",
                                        "....b....a....a...ff",
                                        "....bfffff....affffff",
                                        "....bfffff....e....a",
                                    }));
    EXPECT_EQ(ColourWrittenNext(c), TextColour::LightGreen); // the colour of the last cell written
}

// With no nodes there is neither a header nor a cell, so nothing changes the colour: the 3 set
// before the call is still in force after it.
TEST(Table, NodeCountZeroIsOneBlankLineAndLeavesTheColour) {
    ScriptedKeys keys;
    Console c(keys);
    DistanceMatrix m{};
    c.SetTextColor(3);
    WriteMatrixTable(c, m, 0);
    EXPECT_EQ(ScreenText(c.Shown()), Rows({}));
    EXPECT_EQ(c.Shown().CursorRow, 2);
    EXPECT_EQ(ColourWrittenNext(c), 3);
}

// The two marked cells lie just outside the block of 3: one beyond it in both directions, the
// other in row 1 but in column 4. A reset that cleared whole rows would lose the 55.
TEST(InitMatrix, ResetsOnlyTheBlock) {
    DistanceMatrix m{};
    m[4][4] = 123;
    m[1][4] = 55;
    InitMatrix(m, 3);
    for (int a = 1; a <= 3; ++a) {
        for (int b = 1; b <= 3; ++b) {
            EXPECT_EQ(m[a][b], a == b ? 0 : NoLink);
        }
    }
    EXPECT_EQ(m[4][4], 123);
    EXPECT_EQ(m[1][4], 55);
    InitMatrix(m, 0);
    // A reset for no nodes must change nothing, so the cell still holds what the earlier call for
    // 3 nodes put there.
    EXPECT_EQ(m[1][2], NoLink);
}

// A table line of the reset network of n nodes: the header (r = 0) or row r.
std::string TableLine(int r, int n) {
    char field[16];
    std::string line = "     ";
    if (r > 0) {
        std::snprintf(field, sizeof field, "%5d", r);
        line = field;
    }
    for (int c = 1; c <= n; ++c) {
        if (r == 0) {
            std::snprintf(field, sizeof field, "%5d", c);
            line += field;
        } else {
            line += r == c ? "    0" : "    -";
        }
    }
    return line;
}

// A line of exactly 80 characters already carries the cursor to the next row, and the line end
// then moves it one further. That is where the empty row after each line comes from.
TEST(Table, FifteenNodesGiveLinesOf80EachFollowedByAnEmptyRow) {
    ScriptedKeys keys;
    Console c(keys);
    DistanceMatrix m{};
    InitMatrix(m, 15);
    WriteMatrixTable(c, m, 15);
    // 16 lines on 32 rows, the cursor on the 33rd: 8 rows have scrolled away, so row 1 holds the
    // line of node 4.
    std::vector<std::string> expected;
    // Node r's line is on virtual row 2r + 1. With 8 rows scrolled away, row 9 comes first, so r
    // starts at 4; nodes 4 to 15 fill 24 rows and the cursor has the 25th.
    for (int r = 4; r <= 15; ++r) {
        expected.push_back(TableLine(r, 15));
        expected.push_back("");
    }
    // Checks the helper itself against a line written out in full, so that a mistake in TableLine
    // cannot hide in both the loop and the comparison.
    EXPECT_EQ(expected[0],
              "    4    -    -    -    0    -    -    -    -    -    -    -    -    -    -    -");
    EXPECT_EQ(ScreenText(c.Shown()), Rows(expected));
    EXPECT_EQ(c.Shown().CursorRow, 25);
}

TEST(Table, SixteenNodesRunEachLineOnIntoTheNextRow) {
    ScriptedKeys keys;
    Console c(keys);
    DistanceMatrix m{};
    InitMatrix(m, 16);
    // Starting on row 10 shows that the table is drawn from where the cursor stands and not from a
    // fixed row.
    c.MoveCursor(1, 10);
    WriteMatrixTable(c, m, 16);
    // 17 lines of 85 characters, each on two rows (80 and 5), from row 10: 34 rows, the cursor
    // after them on virtual row 44, so 19 rows have scrolled away and row 1 holds the first
    // half of node 5's line.
    std::vector<std::string> expected;
    for (int r = 5; r <= 16; ++r) {
        const std::string line = TableLine(r, 16);
        // The split at 80 relies on this length. If it were different, the test should stop here
        // and not compare halves cut at the wrong place.
        ASSERT_EQ(line.size(), 85u);
        expected.push_back(line.substr(0, 80));
        expected.push_back(line.substr(80));
    }
    // The second half of node 5's line is the cell of column 16 alone, a "-" at the end of its
    // five characters.
    EXPECT_EQ(expected[1], "    -");
    EXPECT_EQ(ScreenText(c.Shown()), Rows(expected));
    EXPECT_EQ(c.Shown().CursorRow, 25);
    EXPECT_EQ(c.Shown().CursorColumn, 1);
}

struct RedrawCase {
    int Nodes;
    // The pair matters through its widths. An earlier value of six characters makes the line one
    // longer, and a later, shorter one has to remove that extra character again.
    std::int16_t Before,
        After; // the last cell of the last line, in the earlier and the later table
};

void PrintTo(const RedrawCase& c, std::ostream* os) {
    *os << c.Nodes << " nodes, " << c.Before << " then " << c.After;
}

class Redrawn : public testing::TestWithParam<RedrawCase> {};

// A table drawn where an earlier one stood shows what the same table shows on a cleared screen:
// none of the earlier table's characters stay, also where a cell of six characters had pushed
// its line on by one (for 15 nodes into the row that should stay empty, for 16 into the
// second row of the line).
TEST_P(Redrawn, ShowsWhatATableOnAClearedScreenShows) {
    const RedrawCase& p = GetParam();
    DistanceMatrix m{};
    InitMatrix(m, static_cast<std::uint8_t>(p.Nodes));
    ScriptedKeys keys;
    Console over(keys);
    // The last cell of the last line is the one to change, because no later cell or line of the
    // table is written over what it leaves behind.
    m[p.Nodes][p.Nodes] = p.Before;
    WriteMatrixTable(over, m, static_cast<std::uint8_t>(p.Nodes));
    over.SetTextColor(7);
    // The second table has to start at the top left like the one on the fresh console; otherwise
    // the two screens could not be equal row by row.
    over.MoveCursor(1, 1);
    m[p.Nodes][p.Nodes] = p.After;
    WriteMatrixTable(over, m, static_cast<std::uint8_t>(p.Nodes));
    Console fresh(keys);
    WriteMatrixTable(fresh, m, static_cast<std::uint8_t>(p.Nodes));
    EXPECT_EQ(ScreenText(over.Shown()), ScreenText(fresh.Shown()));
    EXPECT_EQ(ColourMap(over.Shown()), ColourMap(fresh.Shown()));
}

// With -10000 the last line has 21 characters for 3 nodes, 81 for 15 and 86 for 16. The extra one
// lands beside the table, on the row that should be empty, or after the five characters on the
// line's second row.
INSTANTIATE_TEST_SUITE_P(Table, Redrawn,
                         testing::Values(RedrawCase{3, -10000, -1}, RedrawCase{3, -10000, 32767},
                                         RedrawCase{3, -32768, NoLink}, RedrawCase{15, -10000, -1},
                                         RedrawCase{16, -10000, 0}));

// ---- matrix entry

TEST(Entry, OneNodeWithTheEntry115ShowsFiveInWhite) {
    // The keys are option 1, one node, from 1 to 1, distance 5. The script ends at the repeat
    // prompt, when the table has been drawn again with the new value and the heading has appeared
    // above it.
    const ProgramRun run = RunProgram("1\n1\n1\n1\n5\n");
    EXPECT_EQ(ScreenText(run.Shown), Rows({
                                         "Masukkan jumlah node       : 1",
                                         "Node 1                     : 1",
                                         "Node 2                     : 1",
                                         "Jarak 1 dengan 1           : 5",
                                         "Lagi                       :",
                                         "",
                                         "                    Matrik Keterhubungan",
                                         "",
                                         "",
                                         "         1",
                                         "    1    5",
                                     }));
    const auto colours = ColourMap(run.Shown);
    EXPECT_EQ(colours[0], "77777777.777777.7777.......7.7");
    EXPECT_EQ(colours[9], ".........d");
    // The cell is on the diagonal but holds 5, so it is white: the value decides the colour, not
    // the position.
    EXPECT_EQ(colours[10], "....b....f");
    EXPECT_EQ(run.Shown.CursorColumn, 30);
    EXPECT_EQ(run.Shown.CursorRow, 5);
    EXPECT_EQ(run.State.Network[1][1], 5);
}

TEST(Entry, WhileTypingTheTableStandsWithoutTheHeading) {
    // The script ends at the second node number. The table is already there on rows 10 to 12, and
    // rows 4 to 8 are still empty: the remaining prompts and the heading come later in the pass.
    const ProgramRun run = RunProgram("1\n2\n1\n");
    EXPECT_EQ(ScreenText(run.Shown), Rows({
                                         "Masukkan jumlah node       : 2",
                                         "Node 1                     : 1",
                                         "Node 2                     :",
                                         "",
                                         "",
                                         "",
                                         "",
                                         "",
                                         "",
                                         "         1    2",
                                         "    1    0    -",
                                         "    2    -    0",
                                     }));
}

struct DistanceCase {
    const char* Typed;
    // The low 16 bits of the typed number, read with a sign: 70000 - 65536 = 4464, and $FFFF8000
    // keeps $8000, which is -32768.
    std::int16_t Stored;
    const char* Cell;   // the five characters of the cell from 1 to 2
    const char* Colour; // their colour map
};

void PrintTo(const DistanceCase& c, std::ostream* os) {
    *os << '"' << c.Typed << '"';
}

class Distances : public testing::TestWithParam<DistanceCase> {};

TEST_P(Distances, AreStoredInSixteenBitsAndShownByValue) {
    const ProgramRun run = RunProgram(std::string("1\n2\n1\n2\n") + GetParam().Typed + "\n");
    EXPECT_EQ(run.State.Network[1][2], GetParam().Stored);
    EXPECT_EQ(run.State.Network[2][1], NoLink); // one direction only
    // Index 10 is the line of node 1. Its first ten characters are the row number and the cell
    // from 1 to 1, so the rest is the cell from 1 to 2.
    EXPECT_EQ(ScreenText(run.Shown)[10].substr(10), GetParam().Cell);
    EXPECT_EQ(ColourMap(run.Shown)[10].substr(10), GetParam().Colour);
}

// 999 is stored as typed but shown as "-" in yellow, since that value is the mark for a missing
// connection. The 0 is green although it is off the diagonal.
INSTANTIATE_TEST_SUITE_P(Table, Distances,
                         testing::Values(DistanceCase{"6", 6, "    6", "....f"},
                                         DistanceCase{"70000", 4464, " 4464", ".ffff"},
                                         DistanceCase{"-1", -1, "   -1", "...ff"},
                                         DistanceCase{"0", 0, "    0", "....a"},
                                         DistanceCase{"999", 999, "    -", "....e"},
                                         DistanceCase{"$FFFF8000", -32768, "-32768", "ffffff"}));

// An empty answer to the repeat prompt means yes. The new pass keeps the node count and clears the
// earlier answers, and its table already holds the 8 from 2 to 3.
TEST(Entry, AnEmptyAnswerStartsAPassWhoseTableShowsTheNewValue) {
    const ProgramRun run = RunProgram("1\n3\n2\n3\n8\n\n");
    EXPECT_EQ(ScreenText(run.Shown), Rows({
                                         "Masukkan jumlah node       : 3",
                                         "Node 1                     :",
                                         "",
                                         "",
                                         "",
                                         "",
                                         "",
                                         "",
                                         "",
                                         "         1    2    3",
                                         "    1    0    -    -",
                                         "    2    -    0    8",
                                         "    3    -    -    0",
                                     }));
}

// Three nodes, 1 to 3 first -10000 and then -1: the second pass's table shows the cell as -1,
// not as the "-10" that the earlier, longer line would leave.
TEST(Entry, AShorterValueOverALongerOneShowsOnlyTheNewValue) {
    // The second pass first draws its table with -10000 and, once -1 is entered, draws it again on
    // the same rows. The line shrinks from 21 to 20 characters, so what the longer one left must
    // be wiped.
    const ProgramRun run = RunProgram("1\n3\n1\n3\n-10000\n\n1\n3\n-1\n");
    EXPECT_EQ(ScreenText(run.Shown)[10], "    1    0    -   -1");
    EXPECT_EQ(ColourMap(run.Shown)[10], "....b....a....e...ff");
}

TEST(Entry, TheSamePairTwiceKeepsTheLastAndTheReverseStays) {
    // Any typed "y" goes on and "t" stops. The 9 replaces the 8 in the cell from 2 to 3, and the
    // cell from 3 to 2 is untouched because a connection has one direction.
    const ProgramRun run = RunProgram("1\n3\n2\n3\n8\ny\n2\n3\n9\nt\n");
    EXPECT_EQ(run.State.Network[2][3], 9);
    EXPECT_EQ(run.State.Network[3][2], NoLink);
    EXPECT_EQ(ScreenText(run.Shown), MenuScreen); // after T the menu again
}

TEST(Entry, NineNodesAfterTheSampleAreUnconnected) {
    // The script stops right after the count, before any pair is typed. The count alone must
    // therefore reset the network; with the sample's own size of 9, leftover connections would
    // otherwise show.
    const ProgramRun run = RunProgram("4\n\n1\n9\n");
    for (int a = 1; a <= 9; ++a) {
        for (int b = 1; b <= 9; ++b) {
            EXPECT_EQ(run.State.Network[a][b], a == b ? 0 : NoLink);
        }
    }
}

TEST(Entry, AfterStopOption3ShowsTheTypedNetwork) {
    // Only the connection from 2 to 1 is typed, so the 7 belongs in row 2, column 1. A capital T
    // stops the entry just as "t" does.
    const ProgramRun run = RunProgram("1\n2\n2\n1\n7\nT\n3\n");
    EXPECT_EQ(ScreenText(run.Shown),
              Rows({Heading, "", "         1    2", "    1    0    -", "    2    7    0"}));
}

TEST(Entry, CountAbove70IsRefusedAndAskedAgain) {
    const ProgramRun run = RunProgram("1\n71\n");
    EXPECT_EQ(ScreenText(run.Shown),
              Rows({"Masukkan jumlah node       :", "", "Jumlah node paling banyak 70; ulangi."}));
    // After the refusal the cursor is back at the answer's place and the 71 is erased, so the next
    // number is typed on an empty prompt. The count must not change until a valid one arrives.
    EXPECT_EQ(run.Shown.CursorColumn, 30);
    EXPECT_EQ(run.Shown.CursorRow, 1);
    EXPECT_EQ(run.State.NodeCount, 0);
    // 326 is 70 after the cut to 8 bits, and 70 itself is taken.
    EXPECT_EQ(RunProgram("1\n255\n326\n").State.NodeCount, 70);
    EXPECT_EQ(RunProgram("1\n71\n70\n").State.NodeCount, 70);
}

TEST(Entry, SeventyNodesStayInsideTheMatrix) {
    // Both 70 as a row and 70 as a column are used, the highest index the network allows: first
    // the corner from 70 to 70, then after an empty answer the cell from 1 to 70.
    const ProgramRun run = RunProgram("1\n70\n70\n70\n-3\n\n1\n70\n4\nt\n");
    EXPECT_EQ(run.State.Network[70][70], -3);
    EXPECT_EQ(run.State.Network[1][70], 4);
    EXPECT_EQ(ScreenText(run.Shown), MenuScreen);
}

TEST(Entry, WithNoNodesThePassStillReachesItsRepeatPrompt) {
    // No node number is valid when there are no nodes, yet the pass still asks for both nodes and
    // the distance. The 5 is dropped with a message on row 6, and the cell from 1 to 1 stays 0.
    const ProgramRun run = RunProgram("1\n0\n1\n1\n5\n");
    EXPECT_EQ(ScreenText(run.Shown), Rows({
                                         "Masukkan jumlah node       : 0",
                                         "Node 1                     : 1",
                                         "Node 2                     : 1",
                                         "Jarak 1 dengan 1           : 5",
                                         "Lagi                       :",
                                         "Data tidak disimpan: jumlah node 0.",
                                         "                    Matrik Keterhubungan",
                                     }));
    EXPECT_EQ(run.State.Network[1][1], 0);
    // The extra "t" shows that the repeat prompt can be left normally: the cursor is on row 18
    // again, where the menu waits.
    EXPECT_EQ(RunProgram("1\n0\n1\n1\n5\nt\n").Shown.CursorRow, 18); // back at the menu
}

struct OutsideCase {
    const char* First;
    const char* Second;
};

class EntryOutside : public testing::TestWithParam<OutsideCase> {};

TEST_P(EntryOutside, NodeNumbersOutsideTheNetworkAreNotStored) {
    const ProgramRun run =
        RunProgram(std::string("1\n3\n") + GetParam().First + "\n" + GetParam().Second + "\n42\n");
    const auto text = ScreenText(run.Shown);
    EXPECT_EQ(text[5], "Data tidak disimpan: nomor node harus 1 sampai 3.");
    EXPECT_EQ(text[4], "Lagi                       :");
    // The whole matrix is searched, with row and column 0 and the part beyond the 3 nodes
    // included. A 42 can only come from the typed distance, since a reset network holds just 0 and
    // the mark for no connection.
    for (int a = 0; a <= MaxNodes; ++a) {
        for (int b = 0; b <= MaxNodes; ++b) {
            EXPECT_NE(run.State.Network[a][b], 42);
        }
    }
}

// 4 is just above the count of 3, 70 would fit the matrix but not this network, and 71 is beyond
// both. Each bad number is tried with a good one on the other side, and 255 on both sides.
INSTANTIATE_TEST_SUITE_P(Table, EntryOutside,
                         testing::Values(OutsideCase{"0", "1"}, OutsideCase{"1", "0"},
                                         OutsideCase{"4", "1"}, OutsideCase{"1", "70"},
                                         OutsideCase{"71", "2"}, OutsideCase{"255", "255"},
                                         OutsideCase{"-1", "2"}));

// ---- route query

std::vector<std::string> QueryScreenTop(const char* start, const char* target) {
    // These are 17 rows: the heading and an empty row, ten of table, two empty, the two answers
    // and one more empty. A report therefore begins on virtual row 18.
    return Concat({{Heading, ""},
                   SampleTable,
                   {"", "", std::string("Masukkan awal   : ") + start,
                    std::string("Masukkan tujuan : ") + target, ""}});
}

// The screen after the report: the query's rows from row `from` on, scrolled as needed.
std::vector<std::string> Scrolled(std::vector<std::string> all) {
    if (all.size() > 25) {
        // Only the last 25 rows remain. The route from 1 to 9 needs 17 + 10 + 2 = 29, so the
        // heading, the row under it, the table's header and node 1's line are gone.
        all.erase(all.begin(), all.end() - 25);
    }
    return Rows(all);
}

TEST(Query, SampleFrom1To9) {
    // The route is 1, 5, 6, 8, 9. Each row of the report gives the distance of the leg that ends
    // at its node, 0 for the start, and the sum is 0 + 4 + 4 + 17 + 3 = 28.
    const ProgramRun run = RunProgram("4\n\n2\n1\n9\n");
    EXPECT_EQ(ScreenText(run.Shown), Rows({
                                         "    2    -    0    -    -   16    -    -    -    -",
                                         "    3    -    -    0    -    -    -    -    -    -",
                                         "    4    -    -    -    0    -    -    -    -    -",
                                         "    5    -    -    -    -    0    4    -    -    -",
                                         "    6    -    -    -    -    -    0    -   17    -",
                                         "    7    -    -    -    -    -    -    0    -    -",
                                         "    8    -    -    -    -    -    -    -    0    3",
                                         "    9    -    -    -    -    -    -    -    -    0",
                                         "",
                                         "",
                                         "Masukkan awal   : 1",
                                         "Masukkan tujuan : 9",
                                         "",
                                         "Node Penghubung antara Node 1 ke Node 9:",
                                         "Node Jarak",
                                         " 1      0",
                                         " 5      4",
                                         " 6      4",
                                         " 8     17",
                                         " 9      3",
                                         "",
                                         "Jarak terdekat antara Node 1 ke Node 9:",
                                         "28",
                                         "",
                                         "Lagi                       :",
                                     }));
    const auto colours = ColourMap(run.Shown);
    // Row 11 is the first prompt below the table. From there on only colour 7 or blanks may
    // appear, so the light green of the table's last cell must not run on into the prompts and the
    // report.
    for (int row = 11; row <= 25; ++row) {
        EXPECT_EQ(colours[row - 1].find_first_not_of("7."), std::string::npos) << row;
    }
    EXPECT_EQ(run.Shown.At(40, 14).Char, ':');
    EXPECT_EQ(run.Shown.At(41, 14).Char, ' '); // ": " ends the line
    EXPECT_EQ(run.Shown.CursorColumn, 30);
    EXPECT_EQ(run.State.FoundRoute.Total, 28);
}

// The sample network, query by query: the whole screen, scrolled as the report needs, and the
// cursor after the repeat prompt.
struct SampleQuery {
    const char* Name;
    const char* Start;
    const char* Target;
    // Its length decides the scrolling: the route from 1 to 5 makes 17 + 7 + 2 = 26 rows and loses
    // one, while the two rows for no connection make 21 and lose none.
    std::vector<std::string> Report; // the rows after the empty one under the answers
};

void PrintTo(const SampleQuery& q, std::ostream* out) {
    *out << q.Name;
}

class SampleQueries : public testing::TestWithParam<SampleQuery> {};

TEST_P(SampleQueries, ShowTheTablePromptsAndReport) {
    const SampleQuery& q = GetParam();
    const ProgramRun run = RunProgram(std::string("4\n\n2\n") + q.Start + "\n" + q.Target + "\n");
    const std::vector<std::string> all =
        Concat({QueryScreenTop(q.Start, q.Target), q.Report, {"", "Lagi                       :"}});
    EXPECT_EQ(ScreenText(run.Shown), Scrolled(all));
    // The repeat prompt is the last row of the list, so the cursor is on that row, or on row 25
    // once the screen has scrolled.
    EXPECT_EQ(run.Shown.CursorRow, std::min<int>(static_cast<int>(all.size()), 25));
    EXPECT_EQ(run.Shown.CursorColumn, 30);
}

// From 3 to 3 there is still one leg: the node appears twice, with its diagonal cell of 0 as the
// distance. From 9 to 1 fails although 1 to 9 is a route, because connections have one direction.
INSTANTIATE_TEST_SUITE_P(
    Table, SampleQueries,
    testing::Values(
        SampleQuery{"From1To5IsTheDirectConnection",
                    "1",
                    "5",
                    {"Node Penghubung antara Node 1 ke Node 5:", "Node Jarak", " 1      0",
                     " 5      4", "", "Jarak terdekat antara Node 1 ke Node 5:", "4"}},
        SampleQuery{"From3To3ReadsTheDiagonal",
                    "3",
                    "3",
                    {"Node Penghubung antara Node 3 ke Node 3:", "Node Jarak", " 3      0",
                     " 3      0", "", "Jarak terdekat antara Node 3 ke Node 3:", "0"}},
        SampleQuery{"From1To4IsNotConnected", "1", "4", {"", "Node 1 ke Node 4 tidak terhubung"}},
        SampleQuery{"From9To1IsNotConnected", "9", "1", {"", "Node 9 ke Node 1 tidak terhubung"}}),
    [](const testing::TestParamInfo<SampleQuery>& p) { return std::string(p.param.Name); });

TEST(Query, TheHeadingIsInColour7OnEveryPass) {
    // The final empty line asks for a second query. The table of the first pass ends in light
    // green, and the new pass must not draw its heading in it; index 14 shows that the earlier
    // start node is gone from its prompt.
    const ProgramRun run = RunProgram("4\n\n2\n1\n9\n\n");
    EXPECT_EQ(ColourMap(run.Shown)[0], "............777777.7777777777777");
    EXPECT_EQ(ScreenText(run.Shown)[0], Heading);
    EXPECT_EQ(ScreenText(run.Shown)[14], "Masukkan awal   :");
}

TEST(Query, AnAnswerOf257MeansNode1) {
    const ProgramRun run = RunProgram("4\n\n2\n257\n5\n");
    EXPECT_EQ(run.State.StartNode, 1);
    // The 26 rows have scrolled by one, so the line at index 22 of the whole list is at index 21.
    // It names node 1, the value after the cut: 257 - 256.
    EXPECT_EQ(ScreenText(run.Shown)[21], "Jarak terdekat antara Node 1 ke Node 5:");
}

TEST(Query, ATyped999IsNoConnectionAndATyped1000IsARoute) {
    // A distance of 999 typed by hand is the same value as the mark for no connection, so the
    // query finds none. With 1000, one more, the same connection is an ordinary route.
    ProgramRun run = RunProgram("1\n2\n1\n2\n999\nt\n2\n1\n2\n");
    EXPECT_EQ(ScreenText(run.Shown)[11], "Node 1 ke Node 2 tidak terhubung");
    run = RunProgram("1\n2\n1\n2\n1000\nt\n2\n1\n2\n");
    EXPECT_EQ(ScreenText(run.Shown),
              Rows({Heading, "", "         1    2", "    1    0 1000", "    2    -    0", "", "",
                    "Masukkan awal   : 1", "Masukkan tujuan : 2", "",
                    "Node Penghubung antara Node 1 ke Node 2:", "Node Jarak", " 1      0",
                    " 2   1000", "", "Jarak terdekat antara Node 1 ke Node 2:", "1000", "",
                    "Lagi                       :"}));
}

// Typed networks: every real route is reported with its legs and its exact length, 999 and more
// included; only a target that no route reaches is not connected, and a node to itself keeps
// the answer of its diagonal cell.
struct TypedQuery {
    const char* Name;
    // For example, "1\n3\n1\n2\n500\n\n2\n3\n499\nt\n" enters three nodes with 1 to 2 and 2 to 3,
    // and "2\n1\n3\n" then asks for the route from 1 to 3.
    const char* Keys;                // the entry, then the query
    std::vector<std::string> Report; // the rows under the answers, up to the repeat prompt
};

void PrintTo(const TypedQuery& q, std::ostream* out) {
    *out << q.Name;
}

class TypedQueries : public testing::TestWithParam<TypedQuery> {};

TEST_P(TypedQueries, ReportEveryRealRouteAndOnlyTheRestAsNotConnected) {
    const auto text = ScreenText(RunProgram(GetParam().Keys).Shown);
    // The search runs from the bottom up, because the row of the target prompt depends on the size
    // of the table and on the scrolling.
    const auto answer = std::find_if(text.rbegin(), text.rend(), [](const std::string& row) {
        return row.rfind("Masukkan tujuan : ", 0) == 0;
    });
    ASSERT_NE(answer, text.rend());
    // The base of a reverse iterator points one element past the one found, so the report starts
    // on the row directly under the target prompt.
    const std::vector<std::string> report(answer.base(), text.end());
    EXPECT_EQ(Rows(report),
              Rows(Concat({GetParam().Report, {"", "Lagi                       :"}})));
}

// 500 + 499 = 999 is a real route although a single cell of 999 means no connection, so the total
// must not be compared with that mark. 20000 + 20000 = 40000 does not fit in 16 signed bits, so
// the total needs a wider type than the cells.
INSTANTIATE_TEST_SUITE_P(
    Table, TypedQueries,
    testing::Values(TypedQuery{"RouteOf999",
                               "1\n3\n1\n2\n500\n\n2\n3\n499\nt\n2\n1\n3\n",
                               {"", "Node Penghubung antara Node 1 ke Node 3:", "Node Jarak",
                                " 1      0", " 2    500", " 3    499", "",
                                "Jarak terdekat antara Node 1 ke Node 3:", "999"}},
                    TypedQuery{"RouteOf1200",
                               "1\n3\n1\n2\n600\n\n2\n3\n600\nt\n2\n1\n3\n",
                               {"", "Node Penghubung antara Node 1 ke Node 3:", "Node Jarak",
                                " 1      0", " 2    600", " 3    600", "",
                                "Jarak terdekat antara Node 1 ke Node 3:", "1200"}},
                    TypedQuery{"LongDirectConnectionIsTheRoute",
                               "1\n3\n1\n3\n2000\nt\n2\n1\n3\n",
                               {"", "Node Penghubung antara Node 1 ke Node 3:", "Node Jarak",
                                " 1      0", " 3   2000", "",
                                "Jarak terdekat antara Node 1 ke Node 3:", "2000"}},
                    TypedQuery{"RouteLongerThan32767ShowsItsExactLength",
                               "1\n3\n1\n2\n20000\n\n2\n3\n20000\nt\n2\n1\n3\n",
                               {"", "Node Penghubung antara Node 1 ke Node 3:", "Node Jarak",
                                " 1      0", " 2  20000", " 3  20000", "",
                                "Jarak terdekat antara Node 1 ke Node 3:", "40000"}},
                    TypedQuery{"NoRouteToTheTargetIsNotConnected",
                               "1\n3\n1\n2\n600\nt\n2\n1\n3\n",
                               {"", "", "Node 1 ke Node 3 tidak terhubung"}},
                    TypedQuery{"NodeToItselfOverADiagonalOf999IsNotConnected",
                               "1\n2\n1\n1\n999\nt\n2\n1\n1\n",
                               {"", "", "Node 1 ke Node 1 tidak terhubung"}}),
    [](const testing::TestParamInfo<TypedQuery>& p) { return std::string(p.param.Name); });

TEST(Query, WithoutANetworkEveryPassReachesItsRepeatPrompt) {
    // Before any network exists the prompts still appear, on rows 6 and 7, but the answers lead to
    // a message of their own and not to the one for nodes that are not connected.
    const ProgramRun run = RunProgram("2\n1\n1\n");
    EXPECT_EQ(ScreenText(run.Shown),
              Rows({Heading, "", "", "", "", "Masukkan awal   : 1", "Masukkan tujuan : 1", "", "",
                    "Node 1 ke Node 1 tidak dapat dicari: belum ada jaringan.", "",
                    "Lagi                       :"}));
    // A count of 0 is the state before any search, which shows that the route was left alone.
    EXPECT_EQ(run.State.FoundRoute.Count, 0); // the search was not called
    EXPECT_EQ(ScreenText(RunProgram("2\n1\n1\nt\n").Shown), MenuScreen);
}

class QueryOutside : public testing::TestWithParam<OutsideCase> {};

TEST_P(QueryOutside, NumbersOutsideTheNetworkNeverReachTheSearch) {
    // A valid query from 1 to 9 comes first and leaves a known route with the total 28; the empty
    // answer then opens the second pass, where the numbers outside are typed.
    const ProgramRun run = RunProgram(std::string("4\n\n2\n1\n9\n\n") + GetParam().First + "\n" +
                                      GetParam().Second + "\n");
    const auto text = ScreenText(run.Shown);
    EXPECT_EQ(text[20], "Lagi                       :");
    // The row begins with the node numbers, which differ from case to case, so the comparison
    // starts at " tidak" and covers the fixed part of the message.
    EXPECT_EQ(text[18].substr(text[18].find(" tidak")),
              " tidak dapat dicari: nomor node harus 1 sampai 9.");
    EXPECT_EQ(run.State.FoundRoute.Total, 28); // the last route stays
}

// 0 and 10 are the nearest numbers outside 1 to 9. 70 would still be a valid index of the matrix,
// so it shows that the node count is the limit here, not the size of the matrix.
INSTANTIATE_TEST_SUITE_P(Table, QueryOutside,
                         testing::Values(OutsideCase{"0", "1"}, OutsideCase{"1", "0"},
                                         OutsideCase{"10", "1"}, OutsideCase{"1", "70"},
                                         OutsideCase{"71", "2"}, OutsideCase{"255", "255"}));

// The route from 2 to 6 goes through 5, 16 + 4 = 20. The three values are read after "t" has
// brought the menu back, so leaving the query must not reset them.
TEST(Query, StartAndTargetKeepTheirValuesAfterTheQuery) {
    const ProgramRun run = RunProgram("4\n\n2\n2\n6\nt\n");
    EXPECT_EQ(run.State.StartNode, 2);
    EXPECT_EQ(run.State.TargetNode, 6);
    EXPECT_EQ(run.State.FoundRoute.Total, 20);
    EXPECT_EQ(ScreenText(run.Shown), MenuScreen);
}

} // namespace
