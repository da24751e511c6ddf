// End-to-end in a real terminal (tmux): what scrolls off the 80 x 25 screen lands in the
// terminal's scrollback, so that a 70-node table and a route of 70 nodes read back whole from
// tmux's history while the 25 rows in view are the screen as always; the transcript of the same
// session holds the same lines. Also the transcript on a terminal: answers not doubled through
// tee, and the waiting prompt shown again after fg.
#include "test_networks.h"
#include "tmux_session.h"

#include <gtest/gtest.h>

namespace {

const std::string Binary = MATRIXPATH_BINARY;

std::string Right(int value, int width) {
    std::string text = std::to_string(value);
    text.insert(0, static_cast<std::size_t>(std::max(0, width - static_cast<int>(text.size()))),
                ' ');
    return text;
}

std::string Trim(std::string row) {
    return row.erase(row.find_last_not_of(' ') + 1);
}

// A line of the program as the 80-column screen shows it: in rows of 80, without trailing
// blanks.
void AddRows(std::vector<std::string>& rows, const std::string& line) {
    for (std::size_t at = 0; at < line.size(); at += 80) {
        rows.push_back(Trim(line.substr(at, 80)));
    }
}

// The table of Chain(70), 71 lines of 355 characters, each on five rows.
std::vector<std::string> ChainTableRows() {
    std::vector<std::string> rows;
    std::string header = "     ";
    for (int column = 1; column <= 70; ++column) {
        header += Right(column, 5);
    }
    AddRows(rows, header);
    for (int row = 1; row <= 70; ++row) {
        std::string line = Right(row, 5);
        for (int column = 1; column <= 70; ++column) {
            line += column == row ? "    0" : column == row + 1 ? "    5" : "    -";
        }
        AddRows(rows, line);
    }
    return rows;
}

const std::string Heading = "            Matrik Keterhubungan";

// The route query's page for the route from 1 to 70: the heading, the table, the two answers,
// the report with its 70 nodes, and the prompt "Lagi".
std::vector<std::string> RoutePage() {
    std::vector<std::string> page = {Heading, ""};
    for (const std::string& row : ChainTableRows()) {
        page.push_back(row);
    }
    for (const char* row : {"", "", "Masukkan awal   : 1", "Masukkan tujuan : 70", "",
                            "Node Penghubung antara Node 1 ke Node 70:", "Node Jarak"}) {
        page.emplace_back(row);
    }
    for (int node = 1; node <= 70; ++node) {
        page.push_back(Right(node, 2) + Right(node == 1 ? 0 : 5, 7));
    }
    for (const char* row : {"", "Jarak terdekat antara Node 1 ke Node 70:", "345", "",
                            "Lagi                       :"}) {
        page.emplace_back(row);
    }
    return page;
}

// "Lihat Data": the heading, the table, and the wait on the row after the empty one.
std::vector<std::string> ViewPage() {
    std::vector<std::string> page = {Heading, ""};
    for (const std::string& row : ChainTableRows()) {
        page.push_back(row);
    }
    page.emplace_back("");
    return page;
}

// The lines from the last that equals `first` on, trailing blanks and trailing empty lines off.
std::vector<std::string> FromLast(std::vector<std::string> lines, const std::string& first) {
    for (auto& line : lines) {
        line = Trim(line);
    }
    while (!lines.empty() && lines.back().empty()) {
        lines.pop_back();
    }
    for (std::size_t i = lines.size(); i-- > 0;) {
        if (lines[i] == first) {
            return {lines.begin() + static_cast<std::ptrdiff_t>(i), lines.end()};
        }
    }
    return {};
}

std::vector<std::string> WithoutTrailingEmpty(std::vector<std::string> rows) {
    while (!rows.empty() && rows.back().empty()) {
        rows.pop_back();
    }
    return rows;
}

// Keys as typed on a terminal: Enter as CR.
std::string Typed(std::string keys) {
    for (char& ch : keys) {
        ch = ch == '\n' ? '\r' : ch;
    }
    return keys;
}

std::vector<std::string> Pane(const TmuxSession& tmux, std::size_t rows) {
    std::vector<std::string> shown = tmux.Capture();
    shown.resize(rows);
    for (auto& row : shown) {
        row = Trim(row);
    }
    return shown;
}

class ScrollbackSizes : public testing::TestWithParam<std::pair<int, int>> {};

// The chain typed at once, its route from 1 to 70, then its table as "Lihat Data": each page
// reads back whole from the scrollback and the rows in view, and the rows in view are the
// screen's 25 (at the bottom of a taller terminal, where the screen has moved down).
TEST_P(ScrollbackSizes, AChainRouteAndItsTableReadBackWholeFromTheHistory) {
    const int columns = GetParam().first, rows = GetParam().second;
    TmuxSession tmux(Binary, Sized(columns, rows));
    ASSERT_TRUE(tmux.WaitForText("Pilihan   :"));
    tmux.Type(Typed(ChainKeys(70) + "2\n1\n70\n"));
    const std::vector<std::string> route = RoutePage();
    ASSERT_TRUE(tmux.WaitFor([&] { return tmux.Cursor() == std::pair{30, rows}; }));
    ASSERT_TRUE(tmux.WaitFor([&] { return FromLast(tmux.History(), Heading) == route; }))
        << "the route's page is not whole in the history";
    const std::vector<std::string> shown = Pane(tmux, static_cast<std::size_t>(rows));
    EXPECT_EQ(std::vector<std::string>(shown.end() - 25, shown.end()),
              std::vector<std::string>(route.end() - 25, route.end()));

    tmux.Type(Typed("T\n3\n"));
    const std::vector<std::string> view = WithoutTrailingEmpty(ViewPage());
    ASSERT_TRUE(tmux.WaitFor([&] { return FromLast(tmux.History(), Heading) == view; }))
        << "the table is not whole in the history";
    EXPECT_EQ(tmux.Cursor(), (std::pair{1, rows}));
    tmux.Type(Typed("\n6\n"));
    EXPECT_EQ(tmux.ExitCode(), 0);
    EXPECT_EQ(tmux.ModesAfter(), tmux.ModesBefore());
}

INSTANTIATE_TEST_SUITE_P(Table, ScrollbackSizes,
                         testing::Values(std::pair{80, 25}, std::pair{100, 40}),
                         [](const testing::TestParamInfo<std::pair<int, int>>& size) {
                             return std::to_string(size.param.first) + "x" +
                                    std::to_string(size.param.second);
                         });

// The same session with the output in a file: the transcript holds the route's page line for
// line as the screen showed it (a run of empty rows as one empty line).
TEST(Scrollback, TheTranscriptOfTheSameSessionHoldsTheSameLines) {
    std::string keys = ChainKeys(70) + "2\n1\n70\n";
    std::string escaped;
    for (char ch : keys) {
        escaped += ch == '\n' ? std::string("\\n") : std::string(1, ch);
    }
    SessionOptions options;
    options.Stdin = "printf '" + escaped + "' |";
    options.Stdout = "> out.txt";
    TmuxSession tmux(Binary, options);
    ASSERT_EQ(tmux.ExitCode(), 0);
    std::vector<std::string> expected;
    for (const std::string& row : RoutePage()) {
        if (!row.empty() || (!expected.empty() && !expected.back().empty())) {
            expected.push_back(row);
        }
    }
    std::vector<std::string> lines;
    std::stringstream text(tmux.File("out.txt"));
    for (std::string line; std::getline(text, line);) {
        lines.push_back(line);
    }
    EXPECT_EQ(FromLast(lines, Heading), expected);
}

SessionOptions InteractiveShell(const char* term = "xterm-256color") {
    SessionOptions options;
    options.Interactive = true;
    options.Term = term;
    return options;
}

void Start(const TmuxSession& tmux, const std::string& after = "") {
    ASSERT_TRUE(tmux.WaitForText("$"));
    tmux.Type("clear; " + Quote(Binary) + after);
    tmux.Press("Enter");
}

// Typed on the terminal, read by the program through a pipe to tee: the terminal has shown each
// answer, so the transcript does not write it again, and the log holds the screens.
TEST(TranscriptOnATerminal, AnswersAreNotDoubledThroughTee) {
    TmuxSession tmux(Binary, InteractiveShell());
    Start(tmux, " | tee log.txt");
    ASSERT_TRUE(tmux.WaitForText("Pilihan   :"));
    tmux.Type("5");
    tmux.Press("Enter");
    ASSERT_TRUE(tmux.WaitForText("Programmer"));
    const std::vector<std::string> rows = Pane(tmux, 25);
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "                        Pilihan   : 5"), 1);
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "5"), 0) << "the answer came twice";
    tmux.Press("Enter");
    tmux.Type("6");
    tmux.Press("Enter");
    ASSERT_TRUE(tmux.WaitFor([&] {
        const std::vector<std::string> shown = WithoutTrailingEmpty(Pane(tmux, 25));
        return !shown.empty() && shown.back() == "$";
    })); // the program and tee have ended
    const std::string log = tmux.File("log.txt");
    EXPECT_NE(log.find("Programmer"), std::string::npos);
    EXPECT_EQ(log.find("\n5\n"), std::string::npos);
}

// TERM=dumb: the transcript on the terminal, stopped with Ctrl-Z at the menu's prompt and
// continued with fg, shows the prompt again below the shell's lines, and reads on.
TEST(TranscriptOnATerminal, ThePromptComesBackAfterFg) {
    TmuxSession tmux(Binary, InteractiveShell("dumb"));
    Start(tmux);
    ASSERT_TRUE(tmux.WaitForText("Pilihan   :"));
    tmux.Press("C-z");
    ASSERT_TRUE(tmux.WaitForText("Stopped"));
    tmux.Type("fg");
    tmux.Press("Enter");
    ASSERT_TRUE(tmux.WaitFor([&] {
        const std::vector<std::string> rows = WithoutTrailingEmpty(Pane(tmux, 25));
        return !rows.empty() && rows.back() == "                        Pilihan   :" &&
               std::find_if(rows.begin(), rows.end(), [](const std::string& row) {
                   return row.find("fg") != std::string::npos;
               }) < rows.end() - 1;
    })) << "no prompt after fg";
    tmux.Type("5");
    tmux.Press("Enter");
    ASSERT_TRUE(tmux.WaitForText("Programmer"));
    tmux.Press("Enter");
    tmux.Type("6");
    tmux.Press("Enter");
    ASSERT_TRUE(tmux.WaitFor([&] {
        const std::vector<std::string> rows = WithoutTrailingEmpty(Pane(tmux, 25));
        return !rows.empty() && rows.back() == "$";
    }));
}

} // namespace
