// End-to-end: the built matrixpath in a real terminal (tmux), for the menu, the sample table with
// its colours under several TERM values, a route report, the ways out with the terminal's modes
// compared before and after (stty -g), job control, piped standard input, sizes (smaller ones
// showing the part around the cursor), a dumb terminal, and awkward keys.
#include "coloured_capture.h"
#include "error_line.h"
#include "expected_screens.h"
#include "tmux_session.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/wait.h>

namespace {

const std::string Binary = MATRIXPATH_BINARY;

std::vector<std::string> Trimmed(std::vector<std::string> rows, std::size_t count = 25) {
    rows.resize(count);
    for (auto& row : rows) {
        row.erase(row.find_last_not_of(' ') + 1);
    }
    return rows;
}

SessionOptions WithTerm(const char* term) {
    SessionOptions options;
    options.Term = term;
    return options;
}

SessionOptions Fed(const char* stdinRedirection) {
    SessionOptions options;
    options.Stdin = stdinRedirection;
    return options;
}

std::string TermName(const testing::TestParamInfo<const char*>& param) {
    std::string name = param.param;
    for (char& ch : name) {
        ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    }
    return name;
}

std::string SignalName(const testing::TestParamInfo<int>& param) {
    return std::string("SIG") + sigabbrev_np(param.param);
}

struct Size {
    int Columns, Rows;
};

void PrintTo(const Size& size, std::ostream* os) {
    *os << size.Columns << " x " << size.Rows;
}

std::string SizeName(const testing::TestParamInfo<Size>& param) {
    return std::to_string(param.param.Columns) + "x" + std::to_string(param.param.Rows);
}

// What a terminal of `size` shows of a model screen whose part from row `top` is in view.
std::vector<std::string> Part(const std::vector<std::string>& screen, int top, Size size) {
    std::vector<std::string> rows;
    for (int row = top; row < top + size.Rows; ++row) {
        rows.push_back(screen[row - 1].substr(0, static_cast<std::size_t>(size.Columns)));
    }
    return Trimmed(rows, rows.size());
}

SessionOptions InteractiveShell() {
    SessionOptions options;
    options.Interactive = true;
    return options;
}

// The program started from the interactive shell of `tmux`, with its pid in the file "pid" and
// the modes before it in "before".
void StartFromTheShell(const TmuxSession& tmux, const std::string& redirection = "") {
    ASSERT_TRUE(tmux.WaitForText("$"));
    tmux.Type(
        "clear; stty -g > before; sh -c 'echo $$ > pid.tmp && mv pid.tmp pid && exec \"$0\"' " +
        Quote(Binary) + redirection);
    tmux.Press("Enter");
}

// The modes once the program has gone: the shell writes them to "after".
std::string ModesAfterFromTheShell(const TmuxSession& tmux) {
    tmux.Type("stty -g > after.tmp; mv after.tmp after");
    tmux.Press("Enter");
    tmux.WaitFor([&] { return tmux.Exists("after"); });
    return tmux.File("after");
}

// The state letter of a process (R running, S sleeping, T stopped ...).
char State(int pid) {
    const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
    const std::size_t end = stat.rfind(") ");
    return end == std::string::npos ? '?' : stat[end + 2];
}

// How many reads a process has made (the read calls in /proc/PID/io).
long ReadCalls(int pid) {
    std::stringstream io(ReadFile("/proc/" + std::to_string(pid) + "/io"));
    for (std::string name; io >> name;) {
        long value = 0;
        io >> value;
        if (name == "syscr:") {
            return value;
        }
    }
    return -1;
}

// Where a process that should have ended stands: its state, its signals (pending, blocked,
// ignored, caught) and where the kernel has it wait.
std::string Whereabouts(int pid) {
    const std::string dir = "/proc/" + std::to_string(pid) + "/";
    std::string text;
    std::stringstream status(ReadFile(dir + "status"));
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("State", 0) == 0 || line.rfind("Sig", 0) == 0 ||
            line.rfind("ShdPnd", 0) == 0) {
            text += line + "\n";
        }
    }
    return text + "wchan: " + ReadFile(dir + "wchan") + "\n";
}

std::string Joined(const std::vector<std::string>& rows) {
    std::string text;
    for (const auto& row : rows) {
        text += row + "\n";
    }
    return text;
}

// Whether the process has ended: gone, or a zombie that its shell reaps only at its next
// prompt.
bool Ended(int pid) {
    return (kill(pid, 0) != 0 && errno == ESRCH) || State(pid) == 'Z';
}

// ---- screens

TEST(EndToEnd, MenuThenChoiceSixEndsWith0AndTheModesAsBefore) {
    TmuxSession tmux(Binary);
    ASSERT_TRUE(tmux.WaitForText("Pilihan   :", 18));
    EXPECT_EQ(Trimmed(tmux.Capture()), MenuScreen);
    tmux.Type("6");
    tmux.Press("Enter");
    EXPECT_EQ(tmux.ExitCode(), 0);
    EXPECT_EQ(tmux.ModesAfter(), tmux.ModesBefore());
    EXPECT_FALSE(tmux.ModesBefore().empty());
    EXPECT_EQ(Trimmed(tmux.Capture()), Trimmed({})); // the screen stays cleared
}

class Terms : public testing::TestWithParam<const char*> {};

TEST_P(Terms, SampleTableInTheStandardColoursWithoutABackground) {
    TmuxSession tmux(Binary, WithTerm(GetParam()));
    ASSERT_TRUE(tmux.WaitForText("Pilihan", 18));
    tmux.Type("4");
    tmux.Press("Enter");
    ASSERT_TRUE(tmux.WaitForText("    9    -    -    -    -    -    -    -    -    0", 12));
    EXPECT_EQ(Trimmed(tmux.Capture()), SampleScreen);
    const auto rows = ParseRows(tmux.Capture(true));
    ASSERT_GE(rows.size(), SampleColours.size());
    for (std::size_t r = 0; r < SampleColours.size(); ++r) {
        const ColouredRow& row = rows[r];
        EXPECT_EQ(row.Colours, SampleColours[r]) << "row " << r + 1;
        EXPECT_FALSE(row.BackgroundSet) << "row " << r + 1;
    }
    // The wait echoes in light green, the colour of the last cell written.
    tmux.Type("ok");
    ASSERT_TRUE(tmux.WaitForText("ok", 14));
    EXPECT_EQ(ParseRows(tmux.Capture(true))[13].Colours, "aa");
    tmux.Press("Enter");
    ASSERT_TRUE(tmux.WaitForText("Pilihan", 18));
    tmux.Type("6");
    tmux.Press("Enter");
    EXPECT_EQ(tmux.ExitCode(), 0);
    EXPECT_EQ(tmux.ModesAfter(), tmux.ModesBefore());
}

INSTANTIATE_TEST_SUITE_P(Table, Terms,
                         testing::Values("xterm", "xterm-256color", "tmux-256color", "screen",
                                         "linux"),
                         TermName);

TEST(EndToEnd, RouteReportFrom1To9) {
    TmuxSession tmux(Binary);
    ASSERT_TRUE(tmux.WaitForText("Pilihan", 18));
    for (const char* line : {"4", "", "2", "1", "9"}) {
        tmux.Type(line);
        tmux.Press("Enter");
    }
    ASSERT_TRUE(tmux.WaitForText("Lagi                       :", 25));
    const auto rows = Trimmed(tmux.Capture());
    const std::vector<std::string> report(rows.begin() + 10, rows.end());
    EXPECT_EQ(report,
              (std::vector<std::string>{"Masukkan awal   : 1", "Masukkan tujuan : 9", "",
                                        "Node Penghubung antara Node 1 ke Node 9:", "Node Jarak",
                                        " 1      0", " 5      4", " 6      4", " 8     17",
                                        " 9      3", "", "Jarak terdekat antara Node 1 ke Node 9:",
                                        "28", "", "Lagi                       :"}));
    tmux.Type("t");
    tmux.Press("Enter");
    ASSERT_TRUE(tmux.WaitForText("Pilihan", 18));
}

TEST(EndToEnd, LargerTerminalShowsTheScreenAtItsTopLeft) {
    TmuxSession tmux(Binary, Sized(100, 32));
    ASSERT_TRUE(tmux.WaitForText("Pilihan   :", 18));
    EXPECT_EQ(Trimmed(tmux.Capture(), 32), Trimmed(MenuScreen, 32));
}

class SmallerTerminals : public testing::TestWithParam<Size> {};

// The menu from the top; the route query's table screen, then its report, which ends on row 25
// and so shows the rows that end there; the cursor's row always in view.
TEST_P(SmallerTerminals, ShowTheRowsAroundTheCursorForTheMenuAndAScrolledRouteQuery) {
    const Size size = GetParam();
    TmuxSession tmux(Binary, Sized(size.Columns, size.Rows));
    ASSERT_TRUE(tmux.WaitForText("Pilihan   :", 18));
    EXPECT_EQ(Trimmed(tmux.Capture(), static_cast<std::size_t>(size.Rows)),
              Part(MenuScreen, 1, size));
    EXPECT_EQ(tmux.Cursor(), (std::pair{37, 18}));
    for (const char* line : {"4", "", "2"}) {
        tmux.Type(line);
        tmux.Press("Enter");
    }
    ASSERT_TRUE(tmux.WaitForText("Masukkan awal   :", 15));
    EXPECT_EQ(tmux.Cursor(), (std::pair{19, 15}));
    tmux.Type("1");
    tmux.Press("Enter");
    ASSERT_TRUE(tmux.WaitForText("Masukkan tujuan :", 16));
    EXPECT_EQ(tmux.Cursor(), (std::pair{19, 16}));
    tmux.Type("9");
    tmux.Press("Enter");
    const std::vector<std::string> report = Part(RouteScreen1To9, 25 - size.Rows + 1, size);
    ASSERT_TRUE(tmux.WaitFor([&] {
        return Trimmed(tmux.Capture(), static_cast<std::size_t>(size.Rows)) == report;
    })) << "the report's rows";
    EXPECT_EQ(tmux.Cursor(), (std::pair{30, size.Rows}));
    tmux.Type("t");
    tmux.Press("Enter");
    ASSERT_TRUE(tmux.WaitForText("Pilihan   :", 18));
    EXPECT_EQ(Trimmed(tmux.Capture(), static_cast<std::size_t>(size.Rows)),
              Part(MenuScreen, 1, size));
    tmux.Type("6");
    tmux.Press("Enter");
    EXPECT_EQ(tmux.ExitCode(), 0);
    EXPECT_EQ(tmux.ModesAfter(), tmux.ModesBefore());
}

INSTANTIATE_TEST_SUITE_P(Table, SmallerTerminals, testing::Values(Size{80, 24}, Size{60, 20}),
                         SizeName);

TEST(EndToEnd, BelowTheMinimumANoticeThatFitsTheWidthThenTheScreenOnResize) {
    TmuxSession tmux(Binary, Sized(15, 4));
    ASSERT_TRUE(tmux.WaitForText("Terminal", 1));
    EXPECT_EQ(
        Trimmed(tmux.Capture(), 4),
        (std::vector<std::string>{"Terminal", "terlalu kecil", "(15 x 4):", "minimal 20 x 5."}));
    tmux.Type("4"); // typed while too small: still read
    tmux.Press("Enter");
    tmux.Resize(80, 25);
    ASSERT_TRUE(tmux.WaitForText("    9    -    -    -    -    -    -    -    -    0", 12));
    EXPECT_EQ(Trimmed(tmux.Capture()), SampleScreen);
    tmux.Resize(60, 20);
    ASSERT_TRUE(tmux.WaitFor([&] {
        return Trimmed(tmux.Capture(), 20) == Part(SampleScreen, 1, {60, 20});
    }));
    EXPECT_EQ(tmux.Cursor(), (std::pair{1, 14}));
    tmux.Resize(10, 3); // room only for the minimum, in whole words
    ASSERT_TRUE(tmux.WaitFor([&] {
        return Trimmed(tmux.Capture(), 3) == std::vector<std::string>{"minimal 20", "x 5.", ""};
    }));
    tmux.Resize(90, 26);
    ASSERT_TRUE(tmux.WaitForText("Matrik Keterhubungan", 1));
    EXPECT_EQ(Trimmed(tmux.Capture()), SampleScreen);
}

TEST(EndToEnd, BackspaceAsCtrlHOrDelAndKeysWithoutCharactersIgnored) {
    TmuxSession tmux(Binary);
    ASSERT_TRUE(tmux.WaitForText("Pilihan", 18));
    tmux.Type("5x");
    tmux.Press("BSpace"); // ^? from tmux
    tmux.Type("y");
    tmux.Press("C-h"); // ^H
    tmux.Press("Left Up F1 End Home");
    tmux.Type("\xc3\xa9\xe2\x82\xac"); // e-acute is kept, the euro sign has no character
    ASSERT_TRUE(tmux.WaitForText("Pilihan   : 5\xc3\xa9", 18));
    tmux.Press("BSpace");
    ASSERT_TRUE(tmux.WaitFor([&] { return Trimmed(tmux.Capture())[17] == MenuScreen[17] + " 5"; }));
    tmux.Press("Enter");
    ASSERT_TRUE(tmux.WaitForText("Programmer", 9)); // the About screen: 5 was read
    EXPECT_EQ(Trimmed(tmux.Capture())[10], "                        1.  XXX");
}

TEST(EndToEnd, AnArrowWhoseBytesArriveFarApartIsStillOneKey) {
    TmuxSession tmux(Binary);
    ASSERT_TRUE(tmux.WaitForText("Pilihan", 18));
    const int pid = tmux.Pid();
    const long reads = ReadCalls(pid);
    tmux.Press("Escape");
    // The rest of the arrow comes only once the program has read the ESC on its own and waits
    // again, as over a slow link, however long a terminal library would have waited after it.
    ASSERT_TRUE(tmux.WaitFor([&] { return ReadCalls(pid) > reads && State(pid) == 'S'; }));
    tmux.Type("[A");
    tmux.Type("5");
    tmux.Press("Enter");
    ASSERT_TRUE(tmux.WaitForText("Programmer", 9)); // 5 was read; "[A" never became text
}

// ---- ways out, each with the terminal's modes compared

TEST(EndToEnd, RuntimeError106StaysReadableAndEndsWith106) {
    TmuxSession tmux(Binary);
    ASSERT_TRUE(tmux.WaitForText("Pilihan", 18));
    tmux.Type("2x");
    tmux.Press("Enter");
    EXPECT_EQ(tmux.ExitCode(), 106);
    EXPECT_EQ(tmux.ModesAfter(), tmux.ModesBefore());
    const auto rows = Trimmed(tmux.Capture());
    EXPECT_EQ(rows[17], MenuScreen[17] + " 2x");
    EXPECT_TRUE(IsRuntimeError106(rows[18])) << rows[18];
}

TEST(EndToEnd, CtrlCWritesCaretCAndEndsWith255) {
    TmuxSession tmux(Binary);
    ASSERT_TRUE(tmux.WaitForText("Pilihan", 18));
    tmux.Type("12");
    ASSERT_TRUE(tmux.WaitForText("Pilihan   : 12", 18));
    tmux.Press("C-c");
    EXPECT_EQ(tmux.ExitCode(), 255) << Whereabouts(tmux.Pid());
    EXPECT_EQ(tmux.ModesAfter(), tmux.ModesBefore());
    const auto rows = Trimmed(tmux.Capture());
    EXPECT_EQ(rows[17], MenuScreen[17] + " 12^C");
    EXPECT_EQ(rows[18], "");
}

TEST(EndToEnd, CtrlCInsideAnOptionEndsWith255Too) {
    TmuxSession tmux(Binary);
    ASSERT_TRUE(tmux.WaitForText("Pilihan", 18));
    tmux.Type("1");
    tmux.Press("Enter");
    ASSERT_TRUE(tmux.WaitForText("Masukkan jumlah node", 1));
    tmux.Press("C-c");
    EXPECT_EQ(tmux.ExitCode(), 255);
    EXPECT_EQ(tmux.ModesAfter(), tmux.ModesBefore());
    EXPECT_EQ(Trimmed(tmux.Capture())[0], "Masukkan jumlah node       : ^C");
}

class EndSignals : public testing::TestWithParam<int> {};

TEST_P(EndSignals, EndTheProgramByTheSignalWithTheModesAsBefore) {
    TmuxSession tmux(Binary);
    ASSERT_TRUE(tmux.WaitForText("Pilihan", 18));
    tmux.Type("4");
    tmux.Press("Enter");
    ASSERT_TRUE(tmux.WaitForText("Matrik Keterhubungan", 1));
    ASSERT_EQ(kill(tmux.Pid(), GetParam()), 0);
    EXPECT_EQ(tmux.ExitCode(), 128 + GetParam());
    EXPECT_EQ(tmux.ModesAfter(), tmux.ModesBefore());
    EXPECT_EQ(Trimmed(tmux.Capture()), SampleScreen); // the last screen stays
}

INSTANTIATE_TEST_SUITE_P(Table, EndSignals,
                         testing::Values(SIGTERM, SIGHUP, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE,
                                         SIGVTALRM),
                         SignalName);

struct StopCase {
    const char* Name;
    const char* Commands; // typed at the shell while the program is stopped
    int Signal;           // the signal that ends it
    const char* Report;   // how the shell reports that end
};

// Whether the ended job `pid` was ended by `signal`: while it is a zombie, from the status the
// kernel keeps for its parent (the 52nd field of /proc/PID/stat, in the form of waitpid); once
// the shell has reaped it, from the shell's report at its next prompt.
bool EndedBy(const TmuxSession& tmux, int pid, int signal, const std::string& report) {
    int polls = 0;
    return tmux.WaitFor([&] {
        const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
        const std::size_t end = stat.rfind(") ");
        if (end != std::string::npos && stat[end + 2] == 'Z') {
            std::stringstream fields(stat.substr(end + 2));
            std::string field;
            for (int k = 3; k <= 52 && fields >> field; ++k) {
            }
            return WIFSIGNALED(std::stoi(field)) && WTERMSIG(std::stoi(field)) == signal;
        }
        if (polls++ % 50 == 0) { // a new prompt every half second
            tmux.Press("Enter");
        }
        for (const auto& row : tmux.Capture()) {
            if (row.find(report) != std::string::npos) {
                return true;
            }
        }
        return false;
    });
}

void PrintTo(const StopCase& c, std::ostream* os) {
    *os << c.Commands;
}

class WhileStopped : public testing::TestWithParam<StopCase> {};

// Suspended with Ctrl-Z, then a signal and the continue that lets a stopped process take it
// (kill %1 sends both; a terminal that hangs up sends SIGHUP and SIGCONT): the program ends at
// once, by that signal, with the modes as before, and is never stopped again (by SIGTTOU, say).
TEST_P(WhileStopped, ASignalEndsTheProgramAtOnceWithTheModesAsBefore) {
    TmuxSession tmux(Binary, InteractiveShell());
    StartFromTheShell(tmux);
    ASSERT_TRUE(tmux.WaitForText("Pilihan   :", 18));
    const int pid = tmux.Pid();
    tmux.Press("C-z");
    ASSERT_TRUE(tmux.WaitForText("Stopped"));
    tmux.Type(GetParam().Commands);
    tmux.Press("Enter");
    ASSERT_TRUE(tmux.WaitFor([&] { return Ended(pid); }))
        << "still there after " << GetParam().Commands << ", state " << State(pid) << ":\n"
        << Joined(tmux.Capture());
    EXPECT_TRUE(EndedBy(tmux, pid, GetParam().Signal, GetParam().Report)) << Joined(tmux.Capture());
    EXPECT_EQ(ModesAfterFromTheShell(tmux), tmux.ModesBefore());
}

std::string StopName(const testing::TestParamInfo<StopCase>& param) {
    return param.param.Name;
}

INSTANTIATE_TEST_SUITE_P(Table, WhileStopped,
                         testing::Values(StopCase{"KillJob", "kill %1", SIGTERM, "Terminated"},
                                         StopCase{"HangupJob", "kill -HUP %1", SIGHUP, "Hangup"},
                                         StopCase{"InterruptJob", "kill -INT %1; kill -CONT %1",
                                                  SIGINT, "Interrupt"}),
                         StopName);

TEST(EndToEnd, ContinuedInTheBackgroundItStopsAgainUntilTheForeground) {
    TmuxSession tmux(Binary, InteractiveShell());
    StartFromTheShell(tmux);
    ASSERT_TRUE(tmux.WaitForText("Pilihan   :", 18));
    const int pid = tmux.Pid();
    tmux.Press("C-z");
    ASSERT_TRUE(tmux.WaitForText("Stopped"));
    tmux.Type("clear; bg");
    tmux.Press("Enter");
    ASSERT_TRUE(tmux.WaitForText("&")); // bash names the job it continued
    // The program wants its terminal, so it stops itself instead of touching it.
    ASSERT_TRUE(tmux.WaitFor([&] { return State(pid) == 'T'; }));
    EXPECT_EQ(ModesAfterFromTheShell(tmux), tmux.ModesBefore());
    tmux.Type("clear; fg");
    tmux.Press("Enter");
    ASSERT_TRUE(tmux.WaitFor([&] { return Trimmed(tmux.Capture()) == MenuScreen; }))
        << "not redrawn after fg";
    tmux.Type("6");
    tmux.Press("Enter");
    ASSERT_TRUE(tmux.WaitFor([&] { return Ended(pid); }));
}

TEST(EndToEnd, StartedInTheBackgroundItWaitsForTheForegroundThenRuns) {
    TmuxSession tmux(Binary, InteractiveShell());
    StartFromTheShell(tmux, " &");
    const int pid = tmux.Pid();
    ASSERT_TRUE(tmux.WaitFor([&] { return State(pid) == 'T'; }));
    EXPECT_EQ(tmux.File("before"), ModesAfterFromTheShell(tmux)); // untouched in the background
    tmux.Type("fg");
    tmux.Press("Enter");
    ASSERT_TRUE(tmux.WaitForText("Pilihan   :", 18));
    tmux.Type("6");
    tmux.Press("Enter");
    ASSERT_TRUE(tmux.WaitFor([&] { return Ended(pid); }));
}

TEST(EndToEnd, CtrlZWithTheOutputInAFileWritesNothingThereAndTheFileIsTheTranscript) {
    TmuxSession tmux(Binary, InteractiveShell());
    StartFromTheShell(tmux, " > out.txt");
    ASSERT_TRUE(tmux.WaitFor([&] { return tmux.File("out.txt") == MenuTranscript; }));
    tmux.Press("C-z");
    ASSERT_TRUE(tmux.WaitForText("Stopped"));
    EXPECT_EQ(tmux.File("out.txt"), MenuTranscript);
    tmux.Type("fg");
    tmux.Press("Enter");
    tmux.Type("6"); // read as a whole line by the terminal, which shows it
    tmux.Press("Enter");
    ASSERT_TRUE(tmux.WaitFor([&] { return Ended(tmux.Pid()); }));
    EXPECT_EQ(tmux.File("out.txt"), MenuTranscript + "6\n");
    EXPECT_EQ(ModesAfterFromTheShell(tmux), tmux.ModesBefore());
}

TEST(EndToEnd, ADumbTerminalGetsPlainTextAndReadsWholeLinesItself) {
    TmuxSession tmux(Binary, WithTerm("dumb"));
    ASSERT_TRUE(tmux.WaitForText("Pilihan   :"));
    EXPECT_EQ(
        Trimmed(tmux.Capture(), 10),
        Trimmed(std::vector<std::string>(MenuScreen.begin() + 8, MenuScreen.begin() + 18), 10));
    tmux.Type("4");
    tmux.Press("Enter");
    ASSERT_TRUE(tmux.WaitForText(SampleTable.back()));
    for (const ColouredRow& row : ParseRows(tmux.Capture(true))) {
        EXPECT_EQ(row.Colours.find_first_not_of("?."), std::string::npos) << row.Text;
        EXPECT_FALSE(row.BackgroundSet);
    }
    const auto rows = Trimmed(tmux.Capture());
    EXPECT_EQ(rows[9], "                        Pilihan   : 4"); // echoed by the terminal
    EXPECT_EQ(std::vector<std::string>(rows.begin() + 11, rows.begin() + 23),
              Concat({{Heading, ""}, SampleTable}));
    tmux.Press("Enter");
    tmux.Type("6");
    tmux.Press("Enter");
    EXPECT_EQ(tmux.ExitCode(), 0);
    EXPECT_EQ(tmux.ModesAfter(), tmux.ModesBefore());
}

TEST(EndToEnd, CtrlZSuspendsWithTheModesAsBeforeAndFgRedraws) {
    SessionOptions options;
    options.Interactive = true;
    TmuxSession tmux(Binary, options);
    ASSERT_TRUE(tmux.WaitForText("$"));
    tmux.Type("clear; stty -g > before; " + Quote(Binary));
    tmux.Press("Enter");
    ASSERT_TRUE(tmux.WaitForText("Pilihan   :", 18));
    tmux.Type("4");
    tmux.Press("Enter");
    ASSERT_TRUE(tmux.WaitForText("Matrik Keterhubungan", 1));
    tmux.Press("C-z");
    ASSERT_TRUE(tmux.WaitForText("Stopped"));
    tmux.Type("stty -g > stopped; clear; fg");
    tmux.Press("Enter");
    ASSERT_TRUE(tmux.WaitFor([&] { return Trimmed(tmux.Capture()) == SampleScreen; }))
        << "not redrawn after fg";
    EXPECT_EQ(tmux.File("stopped"), tmux.ModesBefore());
    tmux.Press("Enter");
    ASSERT_TRUE(tmux.WaitForText("Pilihan", 18));
    tmux.Type("6");
    tmux.Press("Enter");
    // The prompt on the cleared screen: the program has ended (keys typed before that would
    // be its type-ahead), and fg gives its exit status.
    ASSERT_TRUE(tmux.WaitForText("$", 1));
    tmux.Type("echo $? > rc.tmp; stty -g > after; mv rc.tmp rc");
    tmux.Press("Enter");
    EXPECT_EQ(tmux.ExitCode(), 0);
    EXPECT_EQ(tmux.ModesAfter(), tmux.ModesBefore());
}

TEST(EndToEnd, PipedInputIsReadAsTypedLines) {
    // Two nodes, one entry of 7 from 1 to 2, stop, then the view: the input ends at the view's
    // wait, whose screen shows the network typed line by line.
    TmuxSession tmux(Binary, Fed("printf '1\\n2\\n1\\n2\\n7\\nt\\n3\\n' |"));
    EXPECT_EQ(tmux.ExitCode(), 0);
    EXPECT_EQ(tmux.ModesAfter(), tmux.ModesBefore());
    EXPECT_EQ(Trimmed(tmux.Capture(), 6),
              (std::vector<std::string>{Heading, "", "         1    2", "    1    0    7",
                                        "    2    -    0", ""}));
}

TEST(EndToEnd, EndOfPipedInputEndsAtOnceWith0AndLeavesTheLastScreen) {
    TmuxSession tmux(Binary, Fed("printf '4\\n\\n2\\n1\\n5\\n' |"));
    EXPECT_EQ(tmux.ExitCode(), 0);
    EXPECT_EQ(tmux.ModesAfter(), tmux.ModesBefore());
    // The prompt was on row 25; at the exit the cursor goes below it, which scrolls the
    // 25-row terminal by one, so that the shell's prompt does not cover the last line.
    const auto rows = Trimmed(tmux.Capture());
    EXPECT_EQ(rows[20], "Jarak terdekat antara Node 1 ke Node 5:");
    EXPECT_EQ(rows[21], "4");
    EXPECT_EQ(rows[22], "");
    EXPECT_EQ(rows[23], "Lagi                       :");
}

TEST(EndToEnd, EmptyInputEndsAtOnce) {
    TmuxSession tmux(Binary, Fed("</dev/null"));
    EXPECT_EQ(tmux.ExitCode(), 0);
    EXPECT_EQ(tmux.ModesAfter(), tmux.ModesBefore());
    EXPECT_EQ(Trimmed(tmux.Capture()), MenuScreen);
}

} // namespace
