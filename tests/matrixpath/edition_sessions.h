// The sessions that both editions of matrixpath play, the terminal's in tmux and the page's in
// Chromium, read from the one table of them (edition_sessions.txt, which the page's tests read
// too), so that the two editions cannot drift apart. The file's form is described at its top.
#pragma once

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace edition {

inline constexpr int Columns = 80;
inline constexpr int Rows = 25;

// Typed text, or a key by its name in the file (one of KeyNames).
struct Keys {
    std::string Typed;
    std::string Named; // empty for typed text
};

inline const std::vector<std::string> KeyNames = {"Enter", "Backspace", "Ctrl-C",
                                                  "Left",  "F1",        "Escape"};

// The screen expected once the program waits again (or has ended): 25 rows of characters
// (trailing blanks do not count; in a pattern row '?' stands for any character), a colour map
// for each (see ColourMap), and the cursor where it is given.
struct ExpectedScreen {
    std::vector<std::string> Text = std::vector<std::string>(Rows);
    std::vector<bool> Pattern = std::vector<bool>(Rows, false);
    std::vector<std::string> Colours = std::vector<std::string>(Rows);
    std::optional<std::pair<int, int>> Cursor; // (column, row)
};

struct Step {
    std::vector<Keys> Typed;             // keys to give first
    std::optional<int> EndsWith;         // the program has ended, with this exit code
    std::optional<ExpectedScreen> Shows; // then the screen
    int Line = 0;                        // where the step is in the file
};

struct Session {
    std::string Name;
    std::vector<Step> Steps;
};

// The colour map of a row's characters: '.' for a blank, otherwise the colour number as one
// hexadecimal digit; trailing '.' removed. Where the file gives none, every character is 7.
inline std::string DefaultColours(const std::string& text) {
    std::string map;
    for (char ch : text) {
        map.push_back(ch == ' ' ? '.' : '7');
    }
    map.erase(map.find_last_not_of('.') + 1);
    return map;
}

inline std::string WithoutTrailingBlanks(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

inline bool RowMatches(const ExpectedScreen& expected, int row, const std::string& shown) {
    const std::string& want = expected.Text[static_cast<std::size_t>(row)];
    const std::string got = WithoutTrailingBlanks(shown);
    if (!expected.Pattern[static_cast<std::size_t>(row)]) {
        return got == want;
    }
    if (got.size() != want.size()) {
        return false;
    }
    for (std::size_t k = 0; k < want.size(); ++k) {
        if (want[k] != '?' && want[k] != got[k]) {
            return false;
        }
    }
    return true;
}

inline std::vector<Session> ReadSessions(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    std::vector<Session> sessions;
    Step step;
    ExpectedScreen* screen = nullptr;
    int screenRow = 0; // rows of the screen given so far
    int number = 0;
    auto fail = [&](const std::string& why) {
        throw std::runtime_error(path + ":" + std::to_string(number) + ": " + why);
    };
    auto closeStep = [&] {
        if (!step.Typed.empty() || step.EndsWith || step.Shows) {
            if (sessions.empty()) {
                fail("a step outside a session");
            }
            sessions.back().Steps.push_back(step);
        }
        step = Step{};
        screen = nullptr;
    };
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (!line.empty() && (line[0] == '|' || line[0] == '~' || line[0] == ':')) {
            if (!screen) {
                fail("a screen row outside a screen");
            }
            const std::string rest = line.substr(1);
            if (line[0] == ':') {
                if (screenRow == 0) {
                    fail("a colour map before any row");
                }
                screen->Colours[static_cast<std::size_t>(screenRow - 1)] = rest;
                continue;
            }
            if (screenRow == Rows) {
                fail("more than 25 rows");
            }
            screen->Text[static_cast<std::size_t>(screenRow)] = WithoutTrailingBlanks(rest);
            screen->Pattern[static_cast<std::size_t>(screenRow)] = line[0] == '~';
            screen->Colours[static_cast<std::size_t>(screenRow)] = DefaultColours(rest);
            ++screenRow;
            continue;
        }
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream words(line);
        std::string word;
        words >> word;
        const std::string argument =
            line.size() > word.size() + 1 ? line.substr(word.size() + 1) : "";
        if (word == "session") {
            closeStep();
            sessions.push_back(Session{argument, {}});
        } else if (word == "end") {
            closeStep();
        } else if (word == "type" || word == "line") {
            if (step.Shows || step.EndsWith) {
                closeStep();
            }
            if (!argument.empty()) {
                step.Typed.push_back(Keys{argument, ""});
            }
            if (word == "line") {
                step.Typed.push_back(Keys{"", "Enter"});
            }
            step.Line = step.Line == 0 ? number : step.Line;
        } else if (word == "press") {
            if (step.Shows || step.EndsWith) {
                closeStep();
            }
            if (std::find(KeyNames.begin(), KeyNames.end(), argument) == KeyNames.end()) {
                fail("no key named " + argument);
            }
            step.Typed.push_back(Keys{"", argument});
            step.Line = step.Line == 0 ? number : step.Line;
        } else if (word == "ended") {
            step.EndsWith = std::stoi(argument);
        } else if (word == "screen") {
            if (step.Shows) {
                closeStep();
            }
            step.Shows = ExpectedScreen{};
            step.Line = step.Line == 0 ? number : step.Line;
            screen = &*step.Shows;
            screenRow = 0;
            std::istringstream position(argument);
            int column = 0, row = 0;
            if (position >> column >> row) {
                screen->Cursor = std::pair{column, row};
            } else if (!step.EndsWith) {
                fail("a screen of a program that waits gives its cursor");
            }
        } else {
            fail("unknown line: " + line);
        }
    }
    closeStep();
    return sessions;
}

} // namespace edition
