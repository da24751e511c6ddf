// The built program in a real terminal: a private tmux server (its own socket) runs the program
// in one pane of a given size and TERM, records `stty -g` before and after and the exit code
// in files, and then keeps the pane, so that the last screen can be captured after the exit.
// Every wait is a bounded poll for screen content or a file, never a fixed sleep. The files
// live in a folder of their own under TMPDIR (or /tmp), removed whole when the session ends.
#pragma once

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

inline std::string Quote(const std::string& text) {
    std::string quoted = "'";
    for (char ch : text) {
        quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    }
    return quoted + "'";
}

// A folder of its own under TMPDIR, or /tmp where TMPDIR is not set.
inline std::filesystem::path MakeSessionFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/matrixpath-e2e-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a folder for the session: " + pattern);
    }
    return pattern;
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct SessionOptions {
    std::string Term = "xterm-256color";
    int Columns = 80;
    int Rows = 25;
    std::string Stdin;        // a shell redirection or pipe prefix, e.g. "printf '6\\n' |"
    std::string Stdout;       // a redirection after the program, e.g. "> out.txt"
    bool Interactive = false; // an interactive bash in the pane instead; the test types commands
};

// A session of the given size and the default TERM.
inline SessionOptions Sized(int columns, int rows) {
    SessionOptions options;
    options.Columns = columns;
    options.Rows = rows;
    return options;
}

class TmuxSession {
public:
    explicit TmuxSession(const std::string& binary, SessionOptions options = {})
        : Interactive(options.Interactive) {
        Dir = MakeSessionFolder();
        Socket = (Dir / "tmux.sock").string(); // a private server, gone with the folder
        const std::string program = options.Stdin + " env TERM=" + options.Term +
                                    " sh -c 'echo $$ > pid.tmp && mv pid.tmp pid && exec " +
                                    "\"$0\"' " + Quote(binary) + " " + options.Stdout;
        std::ofstream(Dir / "run.sh")
            << "cd " << Quote(Dir.string())
            << "\n"
            // Ctrl-C goes to the whole foreground group; the shell must outlive the program to
            // record its exit. A trap (unlike an ignore) is reset for the program it starts.
            << "trap : INT\n"
            << "stty -g > before\n"
            // bash's own "Terminated" or "Hangup" goes to /dev/null instead of onto the
            // screen; the program's errors (a sanitizer's, say) still show.
            << "exec 3>&2 2>/dev/null\n"
            << program << " 2>&3\n"
            << "echo $? > rc.tmp\n"
            << "stty -g > after\n"
            << "mv rc.tmp rc\n"
            << "exec sleep 600\n"; // keeps the pane, and so the last screen, until the test ends
        // The interactive shell keeps its history to itself (an empty HISTFILE saves none), so
        // that the commands a test types never reach the user's own.
        const std::string command =
            options.Interactive
                ? "'env PS1=$ HISTFILE= TERM=" + options.Term + " bash --norc --noprofile -i'"
                : "'bash " + (Dir / "run.sh").string() + "'";
        // History enough for every row a session of 70-node screens scrolls away.
        std::ofstream(Dir / "tmux.conf") << "set-option -g history-limit 50000\n";
        Tmux("-f " + Quote((Dir / "tmux.conf").string()) + " new-session -d -c " +
             Quote(Dir.string()) + " -x " + std::to_string(options.Columns) + " -y " +
             std::to_string(options.Rows) + " " + command);
        Tmux("set-option -g window-size manual");
    }

    ~TmuxSession() {
        // A program still running when its test ends (an assertion failed, or the test only
        // looked at its screen) is stopped for good first: it must not outlive the test, not
        // even in a sanitizer's exit check that the hangup of the killed server would disturb.
        // The pane's script then records the exit in the folder, so the folder is removed
        // only once that is done ("rc" is its last write).
        if (std::filesystem::exists(Dir / "pid") && !std::filesystem::exists(Dir / "rc")) {
            const pid_t pid = std::atoi(ReadFile(Dir / "pid").c_str());
            if (pid > 0) {
                kill(pid, SIGKILL);
            }
            if (!Interactive) {
                WaitFor([&] { return std::filesystem::exists(Dir / "rc"); },
                        std::chrono::seconds(5));
            }
        }
        Tmux("kill-server");
        // Whatever the pane's processes still write as they go (a shell that was not running
        // the script) fails once the folder is gone; a removal that met such a write is done
        // again.
        WaitFor([&] {
            std::error_code ignored;
            std::filesystem::remove_all(Dir, ignored);
            return !std::filesystem::exists(Dir);
        });
    }

    int Tmux(const std::string& arguments) const {
        const std::string command =
            "tmux -S " + Quote(Socket) + " " + arguments + " >/dev/null 2>&1";
        return std::system(command.c_str());
    }

    std::string TmuxOutput(const std::string& arguments) const {
        const std::string command = "tmux -S " + Quote(Socket) + " " + arguments + " 2>/dev/null";
        std::string output;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            std::array<char, 4096> chunk;
            std::size_t n;
            while ((n = fread(chunk.data(), 1, chunk.size(), pipe)) > 0) {
                output.append(chunk.data(), n);
            }
            pclose(pipe);
        }
        return output;
    }

    // Literal text, then named keys such as Enter, BSpace, C-c, Left.
    void Type(const std::string& text) const { Tmux("send-keys -l " + Quote(text)); }
    void Press(const std::string& keys) const { Tmux("send-keys " + keys); }
    void Resize(int columns, int rows) const {
        Tmux("resize-window -x " + std::to_string(columns) + " -y " + std::to_string(rows));
    }

    // The pane's rows; with colours, SGR sequences stay in the text.
    std::vector<std::string> Capture(bool colours = false) const {
        std::vector<std::string> rows;
        std::stringstream text(TmuxOutput(std::string("capture-pane -p") + (colours ? " -e" : "")));
        for (std::string line; std::getline(text, line);) {
            rows.push_back(line);
        }
        return rows;
    }

    bool WaitFor(const std::function<bool()>& done,
                 std::chrono::milliseconds limit = std::chrono::seconds(10)) const {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            if (done()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return done();
    }

    // The pane's scrollback and then its rows, oldest first.
    std::vector<std::string> History() const {
        std::vector<std::string> rows;
        std::stringstream text(TmuxOutput("capture-pane -p -S -"));
        for (std::string line; std::getline(text, line);) {
            rows.push_back(line);
        }
        return rows;
    }

    // Waits until the pane shows `text` on row `row` (1-based), or anywhere for row 0.
    bool WaitForText(const std::string& text, int row = 0) const {
        return WaitFor([&] {
            const auto rows = Capture();
            if (row > 0) {
                return static_cast<int>(rows.size()) >= row &&
                       rows[row - 1].find(text) != std::string::npos;
            }
            for (const auto& line : rows) {
                if (line.find(text) != std::string::npos) {
                    return true;
                }
            }
            return false;
        });
    }

    // The cursor's cell in the pane, counted from 1 like the model's positions.
    std::pair<int, int> Cursor() const {
        std::stringstream text(TmuxOutput("display-message -p '#{cursor_x} #{cursor_y}'"));
        int column = -1, row = -1;
        text >> column >> row;
        return {column + 1, row + 1};
    }

    // The program's pid once it runs.
    int Pid() const {
        WaitFor([&] { return std::filesystem::exists(Dir / "pid"); });
        return std::atoi(ReadFile(Dir / "pid").c_str());
    }

    // The exit code as the shell saw it (128 + n for a signal), once the program has ended.
    std::optional<int> ExitCode() const {
        if (!WaitFor([&] { return std::filesystem::exists(Dir / "rc"); })) {
            return std::nullopt;
        }
        return std::atoi(ReadFile(Dir / "rc").c_str());
    }

    std::string File(const std::string& name) const { return ReadFile(Dir / name); }
    bool Exists(const std::string& name) const { return std::filesystem::exists(Dir / name); }
    std::string ModesBefore() const { return ReadFile(Dir / "before"); }
    std::string ModesAfter() const { return ReadFile(Dir / "after"); }

private:
    bool Interactive = false;
    std::filesystem::path Dir;
    std::string Socket;
};
