#include "matrixpath/terminal/terminal.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

// ---- signals: each handler only sets a flag

namespace {

volatile std::sig_atomic_t BreakFlag = 0;
volatile std::sig_atomic_t EndSignal = 0;
volatile std::sig_atomic_t ResizeFlag = 0;
volatile std::sig_atomic_t SuspendFlag = 0;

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
    default:
        EndSignal = signal;
        break;
    }
}

constexpr int HandledSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGWINCH, SIGTSTP};

void InstallHandlers() {
    struct sigaction action {};
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0; // no SA_RESTART: a blocking wait returns at once with EINTR
    for (int signal : HandledSignals) {
        sigaction(signal, &action, nullptr);
    }
    std::signal(SIGPIPE, SIG_IGN); // a closed output is noticed by write instead
}

sigset_t HandledSet() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : HandledSignals) {
        sigaddset(&set, signal);
    }
    return set;
}

// The exit handler's copy, for a way out that skips the destructor (exit from a library).
bool AtExitRestore = false;
int AtExitFd = 0;
termios AtExitModes{};

void RestoreAtExit() {
    if (AtExitRestore) {
        tcsetattr(AtExitFd, TCSANOW, &AtExitModes);
        AtExitRestore = false;
    }
}

} // namespace

// ---- the terminal

Terminal::Terminal() : Mirror(BrightColoursAsBold(std::getenv("TERM") ? std::getenv("TERM") : "")) {
    InIsTty = isatty(In) == 1;
    OutIsTty = isatty(Out) == 1;
    InstallHandlers();
    if (InIsTty && tcgetattr(In, &Saved) == 0) {
        AtExitFd = In;
        AtExitModes = Saved;
        static bool registered = false;
        if (!registered) {
            std::atexit(RestoreAtExit);
            registered = true;
        }
        EnterMode();
    }
    QuerySize();
}

Terminal::~Terminal() {
    if (!Left) {
        RestoreMode();
    }
}

void Terminal::EnterMode() {
    termios raw = Saved;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | IEXTEN)); // ISIG stays
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    if (tcsetattr(In, TCSANOW, &raw) == 0) {
        ModeSet = true;
        AtExitRestore = true;
    }
}

void Terminal::RestoreMode() {
    if (ModeSet) {
        tcsetattr(In, TCSANOW, &Saved);
        ModeSet = false;
        AtExitRestore = false;
    }
}

void Terminal::QuerySize() {
    if (!OutIsTty) {
        return;
    }
    winsize size{};
    if (ioctl(Out, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
        Mirror.Resize(size.ws_col, size.ws_row);
    }
}

void Terminal::Write(std::string_view bytes) {
    while (!bytes.empty() && !OutputBroken) {
        const ssize_t n = write(Out, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            OutputBroken = true; // a hung-up terminal or a closed pipe: nothing more to show
        }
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
    if (InIsTty) {
        tcflush(In, TCIFLUSH);
    }
    BufferLength = BufferPos = 0;
    Decoder = KeyDecoder{};
}

// Ctrl-Z: the terminal as it was while stopped, the program's mode and screen again after.
void Terminal::Suspend(const Screen& shown) {
    Write(Mirror.Final(shown));
    RestoreMode();
    std::signal(SIGTSTP, SIG_DFL);
    raise(SIGTSTP);
    // ... stopped here until SIGCONT ...
    InstallHandlers();
    if (InIsTty && tcgetattr(In, &Saved) == 0) {
        AtExitModes = Saved;
        EnterMode();
    }
    QuerySize();
    Mirror.Invalidate();
}

// Waits for input with the handled signals blocked except inside ppoll, so that a signal that
// arrives after the flags were checked still wakes the wait.
bool Terminal::WaitForInput(int timeoutMs) {
    const sigset_t handled = HandledSet();
    sigset_t previous;
    sigprocmask(SIG_BLOCK, &handled, &previous);
    bool ready = false;
    if (!BreakFlag && !EndSignal && !ResizeFlag && !SuspendFlag) {
        pollfd fd{In, POLLIN, 0};
        timespec timeout{timeoutMs / 1000, (timeoutMs % 1000) * 1000000L};
        ready = ppoll(&fd, 1, timeoutMs < 0 ? nullptr : &timeout, &previous) > 0;
    }
    sigprocmask(SIG_SETMASK, &previous, nullptr);
    return ready;
}

Key Terminal::ReadKey(const Screen& shown) {
    for (;;) {
        if (EndSignal) {
            const int signal = EndSignal;
            throw ProgramEnd{128 + signal, signal};
        }
        if (BreakFlag) {
            BreakFlag = 0;
            return KeyBreak;
        }
        if (SuspendFlag) {
            SuspendFlag = 0;
            Suspend(shown);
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
        // About to block: the screen goes out first, in one write.
        if (OutIsTty) {
            Write(Mirror.Frame(shown));
        }
        if (!WaitForInput(-1)) {
            continue;
        }
        const ssize_t n = read(In, Buffer, sizeof Buffer);
        if (n > 0) {
            BufferLength = static_cast<int>(n);
            BufferPos = 0;
        } else if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
            continue;
        } else {
            AtEnd = true; // end of the pipe or file, or a terminal that hung up
        }
    }
}

void Terminal::Leave(const Screen& last) {
    if (Left) {
        return;
    }
    Left = true;
    if (OutIsTty) {
        Write(Mirror.Final(last));
    } else {
        Write(PlainText(last));
    }
    RestoreMode();
}

void Terminal::ReRaise(int signal) {
    std::signal(signal, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(signal);
    std::_Exit(128 + signal);
}
