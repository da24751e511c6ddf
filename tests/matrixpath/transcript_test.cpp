// The plain-text transcript, without a terminal: the program runs on scripted keys and the
// transcript is taken before every key exactly as the terminal takes it, so that a test states
// the whole text that a pipe or a dumb terminal gets.
#include "error_line.h"
#include "matrixpath/console/transcript.h"
#include "scripted_keys.h"
#include "test_networks.h"

#include <gtest/gtest.h>
#include <set>
#include <sstream>

namespace {

// Keys from a script that ends the input when it runs out, with the transcript of every read.
class TranscribedKeys : public ScriptedKeys {
public:
    TranscribedKeys(std::string_view typed, bool inputShown)
        : ScriptedKeys(typed), Text(inputShown) {}

    Key ReadKey(const Screen& shown, const ScreenHistory& history) override {
        Written += Text.BeforeKey(shown, history);
        for (; Taken != history.Scrolls(); ++Taken) {
            Gone.push_back({history.ClearsBefore(Taken), Trimmed(*history.Row(Taken))});
        }
        const Key key = ScriptedKeys::ReadKey(shown, history);
        Text.AfterKey(key);
        return key;
    }

    static std::string Trimmed(const ScreenRow& row) {
        std::string text;
        for (const Cell& cell : row) {
            text.push_back(static_cast<char>(cell.Char));
        }
        return text.erase(text.find_last_not_of(' ') + 1);
    }

    Transcript Text;
    std::string Written;
    // Every row that scrolled off the screen, with the number of clears before it.
    std::vector<std::pair<std::uint32_t, std::string>> Gone;
    std::uint32_t Taken = 0;
};

struct Transcribed {
    std::string Text; // everything written, the end included
    int ExitCode = 0;
    bool Returned = false;
    // What the screen showed of its last page (since it was last cleared): every row that
    // scrolled off it, then the last screen.
    std::vector<std::string> LastPage;
};

Transcribed RunTranscribed(TranscribedKeys& keys, const ProgramState& start = {}) {
    Console console(keys);
    Program program{console, start};
    Transcribed run;
    try {
        MainMenu(program);
        run.Returned = true;
    } catch (const ProgramEnd& end) {
        run.ExitCode = end.ExitCode;
    }
    run.Text = keys.Written + keys.Text.Final(console.Shown(), console.History());
    keys.ReadKey(console.Shown(), console.History()); // the last rows that scrolled off
    for (const auto& [clears, row] : keys.Gone) {
        if (clears == console.History().Clears()) {
            run.LastPage.push_back(row);
        }
    }
    for (const std::string& row : ScreenText(console.Shown())) {
        run.LastPage.push_back(row);
    }
    return run;
}

Transcribed Transcribe(std::string_view typed, bool inputShown = false,
                       const ProgramState& start = {}) {
    TranscribedKeys keys(typed, inputShown);
    return RunTranscribed(keys, start);
}

// A number right-aligned in `width` characters, as WriteNumber writes it.
std::string Padded(int value, int width) {
    std::string text = std::to_string(value);
    text.insert(0, static_cast<std::size_t>(std::max(0, width - static_cast<int>(text.size()))),
                ' ');
    return text;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Rows as the transcript shows them: empty rows only between others, a run of them as one.
std::vector<std::string> AsTranscribed(const std::vector<std::string>& rows) {
    std::vector<std::string> lines;
    for (const std::string& row : rows) {
        if (!row.empty() || (!lines.empty() && !lines.back().empty())) {
            lines.push_back(row);
        }
    }
    while (!lines.empty() && lines.back().empty()) {
        lines.pop_back();
    }
    return lines;
}

// The transcript's lines from the last that starts with `first` to its end.
std::vector<std::string> FromLast(const std::string& text, const std::string& first) {
    const std::vector<std::string> lines = Lines(text);
    for (std::size_t i = lines.size(); i-- > 0;) {
        if (lines[i].rfind(first, 0) == 0) {
            return {lines.begin() + static_cast<std::ptrdiff_t>(i), lines.end()};
        }
    }
    return {};
}

// The About screen; its wait is on the row right below (an empty prompt).
const std::string AboutTranscript = "                                Programmer\n"
                                    "\n"
                                    "                        1.  XXX\n"
                                    "                        2.  XXX\n"
                                    "                        3.  XXX\n";

TEST(Transcript, APipedSessionShowsEveryScreenAndEveryAnswerOnce) {
    const Transcribed run = Transcribe("4\n\n2\n1\n9\nT\n6\n");
    EXPECT_EQ(run.Text, PipedSessionTranscript);
    EXPECT_TRUE(run.Returned);
}

TEST(Transcript, EveryEntryShowsItsPromptsAndTheWholeTableAfterIt) {
    const Transcribed run = Transcribe("1\n2\n1\n2\n-5\nt\n6\n");
    const std::string table = "         1    2\n"
                              "    1    0    -\n"
                              "    2    -    0\n";
    const std::string entered = "         1    2\n"
                                "    1    0   -5\n"
                                "    2    -    0\n";
    // The pass's new screen repeats the count prompt's row unchanged, so it is not written
    // again: the table follows the answered prompt.
    EXPECT_EQ(run.Text, MenuTranscript + "1\n" +
                            "\n"
                            "Masukkan jumlah node       : 2\n" // the count prompt, answered
                            "\n" +
                            table +
                            "\n"
                            "Node 1                     : 1\n"
                            "Node 2                     : 2\n"
                            "Jarak 1 dengan 2           : -5\n"
                            "\n"
                            "                    Matrik Keterhubungan\n"
                            "\n" +
                            entered +
                            "\n"
                            "Lagi                       : t\n"
                            "\n" +
                            MenuTranscript + "6\n");
}

TEST(Transcript, WhereTheTerminalShowsTypedLinesTheAnswersAreNotWrittenAgain) {
    // The terminal reads whole lines and shows them, line end included: the program writes
    // the prompts and the screens between them.
    const Transcribed run = Transcribe("5\n\n6\n", true);
    EXPECT_EQ(run.Text, MenuTranscript + "\n" + AboutTranscript + "\n" + MenuTranscript);
}

TEST(Transcript, EmptyLinesAtANumberPromptAreEmptyLinesAndTheReadGoesOn) {
    const Transcribed run = Transcribe("\n\n5\n");
    EXPECT_EQ(run.Text, MenuTranscript + "\n" + "\n" + "5\n" + "\n" + AboutTranscript +
                            "\n"); // the wait, and the end of the input there
}

TEST(Transcript, ARuntimeErrorLineFollowsTheAnswerAndTheCodeIs106) {
    const Transcribed run = Transcribe("2x\n");
    EXPECT_EQ(run.ExitCode, 106);
    const std::string head = MenuTranscript + "2x\n";
    ASSERT_EQ(run.Text.substr(0, head.size()), head);
    const std::string error = run.Text.substr(head.size());
    EXPECT_TRUE(IsRuntimeError106(error.substr(0, error.size() - 1))) << error;
    EXPECT_EQ(error.back(), '\n');
}

TEST(Transcript, CtrlCEndsThePromptLineWithCaretC) {
    for (bool shown : {false, true}) {
        TranscribedKeys keys("12", shown);
        keys.Press(KeyBreak);
        const Transcribed run = RunTranscribed(keys);
        EXPECT_EQ(run.ExitCode, 255);
        // A terminal that shows typed lines has shown "12" and its own "^C".
        EXPECT_EQ(run.Text, MenuTranscript + (shown ? "\n" : "12^C\n"));
    }
}

TEST(Transcript, AnAnswerLongerThanItsRowIsWrittenOnTheRowsItTakes) {
    const std::string typed(100, 'a');
    const Transcribed run = Transcribe("5\n" + typed + "\n6\n");
    EXPECT_EQ(run.Text, MenuTranscript + "5\n" + "\n" + AboutTranscript + std::string(80, 'a') +
                            "\n" + std::string(20, 'a') + "\n" + "\n" + MenuTranscript + "6\n");
}

TEST(Transcript, EndOfInputInTheMiddleOfALineCompletesIt) {
    const Transcribed run = Transcribe("5\nhalf");
    EXPECT_EQ(run.ExitCode, ExitEndOfInput);
    EXPECT_EQ(run.Text, MenuTranscript + "5\n" + "\n" + AboutTranscript + "half\n" + "\n" +
                            MenuTranscript + "\n");
}

// ---- screens that scroll: every row they showed, once

// The chain's route from 1 to 70 (70 nodes) and the chain's table as "Lihat Data": the
// transcript holds the whole page the screen showed, from the heading to the last prompt, the
// rows that scrolled away with it (the route's heading and every node, the table's header and
// every row).
TEST(Transcript, AScreenThatScrolledIsWrittenWholeWithEveryRowThatLeftIt) {
    for (const std::string& typed : {std::string("2\n1\n70\n"), std::string("3\n")}) {
        const Transcribed run = Transcribe(typed, false, Chain(70));
        ASSERT_GT(run.LastPage.size(), 300u) << typed;
        std::vector<std::string> written = FromLast(run.Text, "            Matrik Keterhubungan");
        while (!written.empty() && written.back().empty()) {
            written.pop_back(); // the wait's empty prompt, answered by the end of the input
        }
        const std::vector<std::string> shown = AsTranscribed(run.LastPage);
        EXPECT_EQ(written.size(), shown.size()) << typed;
        for (std::size_t i = 0; i < written.size() && i < shown.size(); ++i) {
            std::string line = written[i]; // the last prompt keeps its blank
            ASSERT_EQ(line.erase(line.find_last_not_of(' ') + 1), shown[i])
                << typed << ", line " << i;
        }
    }
    const std::vector<std::string> report =
        FromLast(Transcribe("2\n1\n70\n", false, Chain(70)).Text, "Node Penghubung");
    ASSERT_GE(report.size(), 73u);
    EXPECT_EQ(report[1], "Node Jarak");
    for (int node = 1; node <= 70; ++node) {
        EXPECT_EQ(report[static_cast<std::size_t>(node + 1)],
                  Padded(node, 2) + Padded(node == 1 ? 0 : 5, 7));
    }
    EXPECT_EQ(report[73], "Jarak terdekat antara Node 1 ke Node 70:");
}

// A 21-node chain typed entry by entry: the table, its title and its first rows are there
// (they scroll away before every wait), every changed row once after its entry, and a table
// that comes again unchanged is not repeated, so that the whole is a few times the size of
// its distinct lines.
TEST(Transcript, ALongEntrySessionHoldsEveryChangeAndStaysAFewTimesItsDistinctLines) {
    const Transcribed run = Transcribe(ChainKeys(21) + "6\n");
    const std::vector<std::string> lines = Lines(run.Text);
    const std::set<std::string> distinct(lines.begin(), lines.end());
    std::size_t distinctBytes = 0;
    for (const std::string& line : distinct) {
        distinctBytes += line.size() + 1;
    }
    EXPECT_LE(run.Text.size(), 3 * distinctBytes);
    for (const std::string& row :
         {std::string("Masukkan jumlah node       : 21"),
          std::string("                    Matrik Keterhubungan"),
          std::string("         1    2    3    4    5    6    7    8    9")}) {
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.rfind(row, 0) == 0 || line.find(row.substr(20)) != std::string::npos;
        })) << row;
    }
    // The row of node k after its entry of 5 to node k + 1 ("    k    -  ...    0    5"), after
    // the entry's answers.
    for (int node = 1; node <= 14; ++node) {
        std::string row = Padded(node, 5);
        for (int column = 1; column <= 15; ++column) {
            row += column == node ? "    0" : column == node + 1 ? "    5" : "    -";
        }
        std::string prompt = "Jarak ";
        prompt += std::to_string(node);
        prompt += " dengan ";
        prompt += std::to_string(node + 1);
        prompt += "           : 5";
        const auto entry = std::find(lines.begin(), lines.end(), prompt);
        EXPECT_NE(std::find(entry, lines.end(), row), lines.end()) << row;
    }
}

// From 15 nodes on the "not stored" line of a refused entry scrolls away before the wait; it
// is written all the same.
TEST(Transcript, ARefusedEntryOnALargeTableIsWrittenThoughItScrolledAway) {
    const Transcribed run = Transcribe("1\n20\n0\n3\n7\nT\n");
    const std::vector<std::string> lines = Lines(run.Text);
    EXPECT_EQ(std::count(lines.begin(), lines.end(),
                         "Data tidak disimpan: nomor node harus 1 sampai 20."),
              1);
}

// More rows scroll away between two waits than the history keeps: the oldest are gone, the
// rest written in order.
TEST(Transcript, BeyondWhatTheHistoryKeepsTheLatestRowsAreWritten) {
    ScriptedKeys none;
    Console console(none);
    Transcript transcript(false);
    transcript.BeforeKey(console.Shown(), console.History());
    transcript.AfterKey(KeyEnter);
    const int lines = static_cast<int>(ScrolledRowsKept) + 200;
    for (int line = 0; line < lines; ++line) {
        console.WriteText("line " + std::to_string(line));
        console.WriteLineEnd();
    }
    std::vector<std::string> written = Lines(transcript.Final(console.Shown(), console.History()));
    std::erase(written, ""); // the empty answer and the line that sets the rows off
    const int first = lines - ScreenRows + 1 - static_cast<int>(ScrolledRowsKept);
    ASSERT_EQ(written.size(), static_cast<std::size_t>(lines - first));
    for (std::size_t i = 0; i < written.size(); ++i) {
        EXPECT_EQ(written[i], "line " + std::to_string(first + static_cast<int>(i)));
    }
}

// While the history's scroll count wraps at 2^32 between two looks, every row that scrolled off
// is written once, in order, and no line is set off as if it did not follow on.
TEST(Transcript, RowsThatScrollAcrossTheWrapOfTheScrollCountAreWrittenOnceInOrder) {
    ScrollingScreen screen(0xFFFFFFFFu - 29);
    std::string expected;
    for (int line = 0; line < ScreenRows; ++line) {
        screen.Line("line " + std::to_string(line));
        expected += "line " + std::to_string(line) + "\n";
    }
    Transcript transcript(false);
    std::string written = transcript.BeforeKey(screen.Shown, screen.History); // "line 24" waits
    transcript.AfterKey(KeyEnter);
    for (int line = ScreenRows; line < ScreenRows + 60; ++line) {
        screen.Line("line " + std::to_string(line));
        expected += "line " + std::to_string(line) + "\n";
    }
    ASSERT_LT(screen.History.Scrolls(), 60u); // the count wrapped
    written += transcript.Final(screen.Shown, screen.History);
    EXPECT_EQ(written, expected);
}

TEST(Transcript, TheWaitingPromptCanBeShownAgainAndOnlyWhileItWaits) {
    TranscribedKeys keys("5\n", false);
    keys.EndsInput = false;
    Console console(keys);
    Program program{console};
    try {
        MainMenu(program);
    } catch (const ScriptEnded&) {
    }
    EXPECT_EQ(keys.Text.PromptAgain(), ""); // the About screen waits on an empty row
    TranscribedKeys menu("", false);
    menu.EndsInput = false;
    Console second(menu);
    Program again{second};
    try {
        MainMenu(again);
    } catch (const ScriptEnded&) {
    }
    EXPECT_EQ(menu.Text.PromptAgain(), "                        Pilihan   : ");
    menu.Text.AfterKey(KeyEnter);
    menu.Text.Final(second.Shown(), second.History());
    EXPECT_EQ(menu.Text.PromptAgain(), "");
}

} // namespace
