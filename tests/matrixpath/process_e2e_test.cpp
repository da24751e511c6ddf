// End-to-end without a terminal: the built matrixpath with standard input and output as pipes,
// files or closed, as scripts and shells give them: the transcript it writes, whole; output that
// cannot go out at once (a non-blocking pipe whose reader pauses); and the failures (a full
// disk, a reader that went away, input that cannot be read) with their exit codes and messages.
// Also keys piped in ahead to a program whose output is a terminal (a pseudo-terminal of the
// test's own, read whole): the screens they pass through are never sent.
#include "expected_screens.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

const char* const Binary = MATRIXPATH_BINARY;

// How standard output is given to the program.
enum class Output {
    Pipe,            // a pipe the test reads to its end
    NonBlockingPipe, // the same, non-blocking and one page long, read only once it is full
    PipeClosedEarly, // a pipe of one page whose reader reads a little and then closes it
    Full,            // /dev/full
    Terminal,        // a pseudo-terminal of 80 x 25 (TERM xterm-256color) the test reads to its end
};

struct Ran {
    std::string Output; // what the test read of standard output
    std::string Errors; // standard error
    int ExitCode = -1;  // -1 when it did not exit normally
    int Signal = 0;
};

std::string ReadAll(int fd) {
    std::string text;
    char chunk[4096];
    for (;;) {
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n > 0) {
            text.append(chunk, static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            return text;
        }
    }
}

// Bytes in the pipe `fd` that nobody has read yet.
int Pending(int fd) {
    int bytes = 0;
    return ioctl(fd, FIONREAD, &bytes) == 0 ? bytes : -1;
}

// The state letter of a process (R running, S sleeping, Z ended but not yet waited for ...).
char State(pid_t pid) {
    const int fd = open(("/proc/" + std::to_string(pid) + "/stat").c_str(), O_RDONLY);
    const std::string stat = fd < 0 ? "" : ReadAll(fd);
    if (fd >= 0) {
        close(fd);
    }
    const std::size_t end = stat.rfind(") ");
    return end == std::string::npos ? '?' : stat[end + 2];
}

// Runs the program with `input` as its standard input (or with it closed, when nullopt).
Ran RunMatrixpath(const std::optional<std::string>& input, Output output) {
    int in[2], out[2], err[2];
    EXPECT_EQ(pipe(in), 0);
    EXPECT_EQ(pipe(out), 0);
    EXPECT_EQ(pipe(err), 0);
    int pageSize = 0;
    if (output == Output::NonBlockingPipe || output == Output::PipeClosedEarly) {
        pageSize = fcntl(out[1], F_SETPIPE_SZ, 4096);
        EXPECT_GT(pageSize, 0);
    }
    int terminal = -1, terminalSide = -1; // the pseudo-terminal's two ends
    if (output == Output::Terminal) {
        terminal = posix_openpt(O_RDWR | O_NOCTTY);
        EXPECT_GE(terminal, 0);
        EXPECT_EQ(grantpt(terminal), 0);
        EXPECT_EQ(unlockpt(terminal), 0);
        terminalSide = open(ptsname(terminal), O_RDWR | O_NOCTTY);
        EXPECT_GE(terminalSide, 0);
        const winsize size{25, 80, 0, 0};
        EXPECT_EQ(ioctl(terminal, TIOCSWINSZ, &size), 0);
    }
    if (output == Output::NonBlockingPipe) {
        // The flag is on the pipe's open file, which the program shares: its writes see EAGAIN.
        EXPECT_EQ(fcntl(out[1], F_SETFL, fcntl(out[1], F_GETFL) | O_NONBLOCK), 0);
    }
    const pid_t pid = fork();
    if (pid == 0) {
        if (input) {
            dup2(in[0], STDIN_FILENO);
        } else {
            close(STDIN_FILENO);
        }
        if (output == Output::Full) {
            const int full = open("/dev/full", O_WRONLY);
            dup2(full, STDOUT_FILENO);
        } else if (output == Output::Terminal) {
            dup2(terminalSide, STDOUT_FILENO);
            close(terminalSide);
            close(terminal);
            setenv("TERM", "xterm-256color", 1);
        } else {
            dup2(out[1], STDOUT_FILENO);
        }
        dup2(err[1], STDERR_FILENO);
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) {
            close(fd);
        }
        signal(SIGPIPE, SIG_DFL);
        execl(Binary, Binary, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    close(err[1]);
    if (output == Output::Terminal) {
        close(terminalSide);
    }
    if (input) {
        EXPECT_EQ(write(in[1], input->data(), input->size()), static_cast<ssize_t>(input->size()));
    }
    close(in[1]);

    Ran ran;
    if (output == Output::NonBlockingPipe) {
        // The reader pauses until the program, with all its input there, sleeps: its writes
        // met EAGAIN and it waits for room (a program that gave up would have run to its end).
        // Then the reader reads everything.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        char state = '?';
        while (std::chrono::steady_clock::now() < until) {
            state = State(pid);
            if (state == 'Z' || (state == 'S' && Pending(out[0]) > pageSize / 2)) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_EQ(state, 'S') << "the program does not wait for room in the pipe";
    }
    if (output == Output::Terminal) {
        ran.Output = ReadAll(terminal); // ends with EIO once the program has closed its side
        close(terminal);
        close(out[0]);
    } else if (output == Output::PipeClosedEarly) {
        char some[64];
        EXPECT_GT(read(out[0], some, sizeof some), 0);
        close(out[0]);
    } else {
        ran.Output = ReadAll(out[0]);
        close(out[0]);
    }
    ran.Errors = ReadAll(err[0]);
    close(err[0]);
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    if (WIFEXITED(status)) {
        ran.ExitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        ran.Signal = WTERMSIG(status);
    }
    return ran;
}

std::string Repeated(const std::string& text, int times) {
    std::string all;
    for (int k = 0; k < times; ++k) {
        all += text;
    }
    return all;
}

TEST(Piped, ASessionWritesItsWholeTranscript) {
    const Ran ran = RunMatrixpath("4\n\n2\n1\n9\nT\n6\n", Output::Pipe);
    EXPECT_EQ(ran.Output, PipedSessionTranscript);
    EXPECT_EQ(ran.ExitCode, 0);
    EXPECT_EQ(ran.Errors, "");
}

TEST(Piped, OutputThatMustWaitForRoomIsAllWritten) {
    // Forty times the sample and back: about 40 KB through a pipe of one page that is full
    // before its reader starts.
    std::string typed;
    std::string expected;
    for (int k = 0; k < 40; ++k) {
        typed += "4\n\n";
        expected += MenuTranscript + "4\n" + "\n" + SampleTranscript + "\n" + "\n";
    }
    typed += "6\n";
    expected += MenuTranscript + "6\n";
    const Ran ran = RunMatrixpath(typed, Output::NonBlockingPipe);
    EXPECT_EQ(ran.ExitCode, 0);
    EXPECT_EQ(ran.Errors, "");
    EXPECT_EQ(ran.Output.size(), expected.size());
    EXPECT_EQ(ran.Output, expected);
}

TEST(Piped, TheEndOfTheInputIsACleanEnd) {
    const Ran ran = RunMatrixpath("", Output::Pipe);
    EXPECT_EQ(ran.Output, MenuTranscript + "\n");
    EXPECT_EQ(ran.ExitCode, 0);
    EXPECT_EQ(ran.Errors, "");
}

// Keys typed ahead of the program (here all of them piped in at once, more than one read takes)
// pass screens that the terminal never needs to see: the screen goes out only when the program
// would wait for more, so the sample table, passed at a read's end with keys still waiting, is
// never sent; what is sent is the menu the program ends on, at the end of the input.
TEST(TypedAhead, ScreensPassedWhileKeysWaitAreNotSentToTheTerminal) {
    const std::string typed = "4\n" + Repeated("x\x7f", 150) + "\n"; // beyond 256 bytes
    const Ran ran = RunMatrixpath(typed, Output::Terminal);
    EXPECT_EQ(ran.ExitCode, 0);
    EXPECT_EQ(ran.Errors, "");
    EXPECT_EQ(ran.Output.find("Matrik Keterhubungan"), std::string::npos)
        << "the sample table went out on its way";
    EXPECT_NE(ran.Output.find("Pilihan"), std::string::npos);
}

struct FailureCase {
    const char* Name;
    std::optional<std::string> Input;
    Output Out;
    int ExitCode;
    const char* Message;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.Name;
}

class Failures : public testing::TestWithParam<FailureCase> {};

TEST_P(Failures, EndWithTheirOwnCodeAndOneLineOnStandardError) {
    const FailureCase& c = GetParam();
    const Ran ran = RunMatrixpath(c.Input, c.Out);
    EXPECT_EQ(ran.Signal, 0);
    EXPECT_EQ(ran.ExitCode, c.ExitCode);
    EXPECT_EQ(ran.Errors, c.Message);
}

std::string FailureName(const testing::TestParamInfo<FailureCase>& param) {
    return param.param.Name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Failures,
    testing::Values(
        FailureCase{"DiskFull", "6\n", Output::Full, 74,
                    "matrixpath: keluaran tidak dapat ditulis (ENOSPC).\n"},
        // More than the pipe holds, so that the program is still writing when the reader goes.
        FailureCase{"ReaderWentAway", Repeated("4\n\n", 20) + "6\n", Output::PipeClosedEarly, 74,
                    "matrixpath: keluaran tidak dapat ditulis (EPIPE).\n"},
        FailureCase{"InputClosed", std::nullopt, Output::Pipe, 66,
                    "matrixpath: masukan tidak dapat dibaca (EBADF).\n"}),
    FailureName);

TEST(Piped, WithTheInputClosedTheMenuIsStillWritten) {
    EXPECT_EQ(RunMatrixpath(std::nullopt, Output::Pipe).Output, MenuTranscript + "\n");
}

} // namespace
