#include "matrixpath/terminal/terminal.h"

#include "matrixpath/terminal/term_families.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <poll.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

// ---- signals: the handlers only set flags, which the program reads at its next wait

namespace {

volatile std::sig_atomic_t BreakFlag = 0;
volatile std::sig_atomic_t EndSignal = 0;
volatile std::sig_atomic_t ResizeFlag = 0;
volatile std::sig_atomic_t SuspendFlag = 0;
volatile std::sig_atomic_t ContinuedFlag = 0;

extern "C" void NoteSignal(int signal) {
    switch (signal) {
    case SIGINT:
        BreakFlag = 1;
        break;
    case SIGWINCH:
        ResizeFlag = 1;
        break;
    case SIGTSTP:
        SuspendFlag = 1;
        break;
    case SIGCONT:
        ContinuedFlag = 1;
        break;
    default:
        EndSignal = signal;
        break;
    }
}

// The signals whose default ends the process and that come from outside at any time: the
// program ends at its next wait, with the terminal restored, by the same signal. The real-time
// signals (default: end) join them at run time.
constexpr int EndingSignals[] = {
    SIGHUP,    SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGALRM,
    SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGPIPE, SIGIO,
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};

// The signals of a fault in the program itself, which cannot wait: their handler restores the
// modes at once and hands the signal on to the action that was there before (the default, or
// a sanitizer's report).
constexpr int FaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};
struct sigaction PreviousFault[std::size(FaultSignals)];

sigset_t Ours;       // the signals that NoteSignal handles
sigset_t OursEnding; // of those, the ones whose default ends the process (SIGINT too)

// The modes to restore from an exit handler or a fault, where no destructor runs.
volatile std::sig_atomic_t ModesToRestore = 0;
volatile std::sig_atomic_t ScreenToReset = 0;
int ModesFd = 0;
termios ModesSaved{};

// Whether the terminal `fd` has this process's group in its foreground (or is no controlling
// terminal at all, where job control does not apply). Safe in a signal handler.
bool ForegroundOf(int fd) {
    const pid_t group = tcgetpgrp(fd);
    return group < 0 || group == getpgrp();
}

// Safe in a signal handler.
void RestoreModesNow() {
    if (ScreenToReset) {
        ScreenToReset = 0;
        constexpr char reset[] = "\x1b[0m\r\n";
        (void)!write(STDOUT_FILENO, reset, sizeof reset - 1);
    }
    if (ModesToRestore) {
        ModesToRestore = 0;
        if (ForegroundOf(ModesFd)) {
            tcsetattr(ModesFd, TCSANOW, &ModesSaved);
        }
    }
}

extern "C" void RestoreAndFault(int signal, siginfo_t* info, void*) {
    RestoreModesNow();
    for (std::size_t i = 0; i < std::size(FaultSignals); ++i) {
        if (FaultSignals[i] == signal) {
            sigaction(signal, &PreviousFault[i], nullptr);
        }
    }
    // A fault comes back when the instruction runs again; a signal that was sent (kill, raise,
    // abort) is sent once more. Either way it meets the previous action on the way out.
    if (info == nullptr || info->si_code <= 0) {
        raise(signal);
    }
}

extern "C" void RestoreAtExit() {
    RestoreModesNow();
}

void SetAction(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0; // no SA_RESTART: a blocking wait returns at once with EINTR
    sigaction(signal, &action, nullptr);
}

// Our handler for `signal`, unless whoever started the program ignores it (nohup, a shell's
// background job), in which case it stays ignored.
void Take(int signal, bool ending, bool evenIfIgnored) {
    struct sigaction current {};
    sigaction(signal, nullptr, &current);
    if (current.sa_handler == SIG_IGN && !evenIfIgnored) {
        return;
    }
    sigaddset(&Ours, signal);
    if (ending) {
        sigaddset(&OursEnding, signal);
    }
    SetAction(signal, NoteSignal);
}

void InstallHandlers() {
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    sigemptyset(&Ours);
    sigemptyset(&OursEnding);
    for (int signal : EndingSignals) {
        Take(signal, true, false);
    }
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) {
        Take(signal, true, false);
    }
    Take(SIGINT, true, false);
    Take(SIGTSTP, false, false);
    Take(SIGWINCH, false, true);
    Take(SIGCONT, false, true); // ignoring it would not stop it from continuing the program
    for (std::size_t i = 0; i < std::size(FaultSignals); ++i) {
        struct sigaction action {};
        action.sa_sigaction = RestoreAndFault;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_SIGINFO;
        sigaction(FaultSignals[i], &action, &PreviousFault[i]);
    }
    std::atexit(RestoreAtExit);
}

// Every signal of `set` to `handler`.
void SetActions(const sigset_t& set, void (*handler)(int)) {
    for (int signal = 1; signal < NSIG; ++signal) {
        if (sigismember(&set, signal) == 1) {
            SetAction(signal, handler);
        }
    }
}

[[noreturn]] void ReRaise(int signal) {
    std::signal(signal, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(signal);
    std::_Exit(ExitBySignal(signal));
}

std::string_view TermName() {
    const char* term = std::getenv("TERM");
    return term != nullptr ? term : "";
}

// Whether each typed line is shown already where the transcript is read: standard input is a
// terminal that echoes it, and the transcript does not go to a file (which shows nothing of what
// is typed, so the answers belong in it). A pipe, as to tee, ends on that terminal too.
bool TypedLinesShown() {
    termios modes{};
    struct stat out {};
    return isatty(STDIN_FILENO) == 1 && tcgetattr(STDIN_FILENO, &modes) == 0 &&
           (modes.c_lflag & ECHO) != 0 &&
           !(fstat(STDOUT_FILENO, &out) == 0 && S_ISREG(out.st_mode));
}

} // namespace

// ---- the terminal

Terminal::Terminal()
    : InIsTty(isatty(STDIN_FILENO) == 1), OutIsTty(isatty(STDOUT_FILENO) == 1),
      ShowsScreen(OutIsTty && WriterKnowsTerm(TermName())), Mirror(BrightColoursAsBold(TermName())),
      PlainTranscript(TypedLinesShown()) {
    InstallHandlers();
    WantsMode = ShowsScreen && InIsTty && tcgetattr(In, &Saved) == 0;
    EnsureForeground();
    if (EndSignal) {
        const int signal = EndSignal;
        throw ProgramEnd{ExitBySignal(signal), signal};
    }
    EnterMode();
    QuerySize();
}

Terminal::~Terminal() {
    if (!HasLeft) {
        RestoreMode();
    }
}

bool Terminal::InForeground() const {
    if (OutIsTty) {
        return ForegroundOf(Out);
    }
    return !InIsTty || ForegroundOf(In);
}

// Until the program has its terminal in the foreground (started with &, or continued by bg),
// it stops itself as a background program does that wants the terminal.
void Terminal::EnsureForeground() {
    while (!EndSignal && !InForeground()) {
        if (!StopUntilContinued(SIGTTOU)) {
            // The stop was refused: the process group has no shell any more (it is orphaned),
            // so the terminal will never be the program's.
            throw ProgramEnd{ExitInputLost, 0, EIO};
        }
    }
}

// Stops the process by `signal` until it is continued; false when it was not stopped. While
// it is stopped, every terminating signal has its default action, so that one sent to the
// stopped program (kill, or kill %1) ends it at once; the modes are the user's by then.
bool Terminal::StopUntilContinued(int signal) {
    if (EndSignal) {
        return true;
    }
    SetActions(OursEnding, SIG_DFL);
    SetAction(signal, SIG_DFL);
    ContinuedFlag = 0;
    raise(signal);
    // ... stopped here until SIGCONT, whose handler runs before raise returns ...
    const bool stopped = ContinuedFlag != 0;
    ContinuedFlag = 0;
    SetActions(Ours, NoteSignal);
    return stopped;
}

void Terminal::EnterMode() {
    if (!WantsMode) {
        return;
    }
    termios raw = Saved;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | IEXTEN)); // ISIG stays
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    ModesFd = In;
    ModesSaved = Saved;
    ModesToRestore = 1;
    ScreenToReset = 1;
    ModeSet = tcsetattr(In, TCSANOW, &raw) == 0;
}

bool Terminal::RestoreMode() {
    if (!ModeSet) {
        return false;
    }
    ModeSet = false;
    ModesToRestore = 0;
    ScreenToReset = 0;
    // In the background the terminal belongs to another program (a shell that took it back
    // when another process of the job stopped first), which sets its own modes.
    return InForeground() && tcsetattr(In, TCSANOW, &Saved) == 0;
}

void Terminal::QuerySize() {
    if (!ShowsScreen) {
        return;
    }
    winsize size{};
    if (ioctl(Out, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
        Mirror.Resize(size.ws_col, size.ws_row);
    }
}

// Waits with our signals blocked except inside ppoll, so that a signal that arrives after the
// flags were checked still ends the wait. Waiting for input, any noted signal ends it; waiting
// for output only a terminating one does (the others are acted on at the next read).
bool Terminal::WaitFor(int fd, short events) {
    const bool input = (events & POLLIN) != 0;
    sigset_t previous;
    sigprocmask(SIG_BLOCK, &Ours, &previous);
    bool ready = false;
    if (!EndSignal && (!input || (!BreakFlag && !ResizeFlag && !SuspendFlag && !ContinuedFlag))) {
        pollfd wait{fd, events, 0};
        ready = ppoll(&wait, 1, nullptr, &previous) > 0;
    }
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    return ready;
}

// Whether a read of the input would return at once: bytes waiting, its end, or an error.
bool Terminal::InputWaiting() const {
    pollfd now{In, POLLIN, 0};
    return poll(&now, 1, 0) == 1 && now.revents != 0;
}

// All of `bytes`, or false: output lost (OutputError), or given up because the program is
// ending by a signal and the output would have to be waited for.
bool Terminal::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        if (OutputError != 0) {
            return false;
        }
        if (EndSignal) {
            pollfd now{Out, POLLOUT, 0};
            if (poll(&now, 1, 0) != 1 || (now.revents & POLLOUT) == 0) {
                return false;
            }
        }
        const ssize_t n = write(Out, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
            continue;
        }
        const int error = n < 0 ? errno : EIO;
        if (error == EINTR || error == EAGAIN || error == EWOULDBLOCK) {
            // A signal, or an output that cannot take more just now (a descriptor made
            // non-blocking by the parent, a reader that pauses, a terminal held by Ctrl-S):
            // wait until it can.
            if (error != EINTR) {
                WaitFor(Out, POLLOUT);
            }
            continue;
        }
        // A real failure: a full disk, a failed device, a pipe whose reader went away. A
        // SIGPIPE or SIGXFSZ that came with it was this write's own, not one sent to end us.
        if ((error == EPIPE && EndSignal == SIGPIPE) || (error == EFBIG && EndSignal == SIGXFSZ)) {
            EndSignal = 0;
        }
        OutputError = error;
        return false;
    }
    return true;
}

void Terminal::Send(std::string_view bytes) {
    if (!Write(bytes) && OutputError != 0) {
        throw ProgramEnd{ExitOutputLost, 0, OutputError};
    }
}

bool Terminal::TakeBreak() {
    if (BreakFlag) {
        BreakFlag = 0;
        return true;
    }
    return false;
}

void Terminal::DiscardPendingKeys() {
    if (InIsTty && InForeground()) {
        tcflush(In, TCIFLUSH);
    }
    BufferLength = BufferPos = 0;
    Decoder = KeyDecoder{};
}

// Ctrl-Z: the terminal as it was while stopped (on a screen, the last one readable and the
// cursor below it), the program's mode and a full redraw after; a transcript writes nothing
// before, and after only its waiting prompt again where it goes to the terminal.
void Terminal::Suspend(const Screen& shown, const ScreenHistory& history) {
    if (ShowsScreen && InForeground()) {
        Write(Mirror.Final(shown, history));
    }
    const bool restored = RestoreMode();
    StopUntilContinued(SIGTSTP); // refused in an orphaned group: the program just goes on
    TakeBack(restored);
}

// After a stop: wait for the foreground, take the modes anew where the program had restored
// the user's before it stopped (the user may have changed them meanwhile; otherwise what the
// terminal has now may be the program's own, and the saved ones stay), and redraw everything.
// A transcript on a terminal shows its waiting prompt again below what the shell wrote there.
void Terminal::TakeBack(bool modesRestored) {
    if (!ShowsScreen) {
        if (OutIsTty) {
            EnsureForeground();
            if (!EndSignal) {
                Send(PlainTranscript.PromptAgain());
            }
        }
        return;
    }
    EnsureForeground();
    if (EndSignal) {
        return;
    }
    if (WantsMode && modesRestored) {
        termios now{};
        if (tcgetattr(In, &now) == 0) {
            Saved = now;
        }
    }
    EnterMode();
    QuerySize();
    Mirror.Invalidate();
}

Key Terminal::ReadKey(const Screen& shown, const ScreenHistory& history) {
    if (ShowsScreen) {
        return NextKey(shown, history);
    }
    if (OutIsTty) {
        EnsureForeground();
    }
    Send(PlainTranscript.BeforeKey(shown, history));
    const Key key = NextKey(shown, history);
    PlainTranscript.AfterKey(key);
    return key;
}

Key Terminal::NextKey(const Screen& shown, const ScreenHistory& history) {
    for (;;) {
        if (OutputError != 0) {
            throw ProgramEnd{ExitOutputLost, 0, OutputError};
        }
        if (EndSignal) {
            const int signal = EndSignal;
            throw ProgramEnd{ExitBySignal(signal), signal};
        }
        if (BreakFlag) {
            BreakFlag = 0;
            return KeyBreak;
        }
        if (SuspendFlag) {
            SuspendFlag = 0;
            Suspend(shown, history);
            continue;
        }
        if (ContinuedFlag) { // continued after a stop the program did not make (SIGSTOP)
            ContinuedFlag = 0;
            TakeBack(false);
            continue;
        }
        if (ResizeFlag) {
            ResizeFlag = 0;
            QuerySize();
        }
        while (BufferPos < BufferLength) {
            if (auto key = Decoder.Feed(Buffer[BufferPos++])) {
                return *key;
            }
        }
        if (AtEnd) {
            return KeyEndOfInput;
        }
        // About to read: the terminal must be ours. Where the read would block, the screen
        // goes out first, in one write; where keys typed ahead are waiting already, they are
        // read first, so that screens they pass through cost no bytes (on a slow link each
        // would be sent whole, its scrolled rows too). No timer: an idle prompt wakes the
        // program up only for a key or a signal.
        EnsureForeground();
        if (EndSignal || (ShowsScreen && !InputWaiting() && !Write(Mirror.Frame(shown, history)))) {
            continue;
        }
        if (!WaitFor(In, POLLIN)) {
            continue;
        }
        const ssize_t n = read(In, Buffer, sizeof Buffer);
        if (n > 0) {
            BufferLength = static_cast<int>(n);
            BufferPos = 0;
        } else if (n == 0) {
            AtEnd = true; // the end of the pipe or file, Ctrl-D, a terminal that hung up
        } else if (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK && !EndSignal) {
            throw ProgramEnd{ExitInputLost, 0, errno};
        }
    }
}

ProgramEnd Terminal::Leave(const Screen& last, const ScreenHistory& history, ProgramEnd end) {
    if (!HasLeft) {
        HasLeft = true;
        if (ShowsScreen) {
            if (InForeground()) {
                Write(Mirror.Final(last, history));
            }
        } else if (!OutIsTty || InForeground()) {
            Write(PlainTranscript.Final(last, history));
        }
        RestoreMode();
    }
    if (end.Signal == 0 && EndSignal != 0) {
        end = ProgramEnd{ExitBySignal(EndSignal), EndSignal};
    }
    if (end.Signal == 0 && OutputError != 0) {
        end = ProgramEnd{ExitOutputLost, 0, OutputError};
    }
    return end;
}

int Terminal::Exit(const ProgramEnd& end) {
    if (end.Signal != 0) {
        ReRaise(end.Signal);
    }
    if (end.Error != 0) {
        const char* name = strerrorname_np(end.Error);
        const std::string line = std::string("matrixpath: ") +
                                 (end.ExitCode == ExitOutputLost ? "keluaran tidak dapat ditulis"
                                                                 : "masukan tidak dapat dibaca") +
                                 " (" + (name != nullptr ? name : std::to_string(end.Error)) +
                                 ").\n";
        (void)!write(STDERR_FILENO, line.data(), line.size());
    }
    return end.ExitCode;
}
