/*
 * Classifies a terminal by comparing its TERM name, case-sensitively, with two separate lists of
 * name beginnings; no terminal database is consulted.
 */
#include "matrixpath/terminal/term_families.h"

#include <algorithm>
#include <iterator>

namespace {

bool StartsWith(std::string_view text, std::string_view start) {
    // substr stops at the end of the text, so a shorter text compares unequal.
    return text.substr(0, start.size()) == start;
}

} // namespace

bool WriterKnowsTerm(std::string_view term) {
    // The families of terminals that speak ANSI (ECMA-48) cursor addressing, erase and SGR:
    // the emulators of desktops and consoles, the multiplexers, and the DEC line from the VT100.
    static constexpr std::string_view Families[] = {
        "xterm",   "rxvt",        "urxvt",   "screen",     "tmux",   "linux",     "vt100",
        "vt102",   "vt220",       "vt320",   "vt420",      "vt510",  "ansi",      "cons",
        "konsole", "gnome",       "vte",     "putty",      "st-",    "alacritty", "kitty",
        "foot",    "wezterm",     "Eterm",   "eterm",      "iterm",  "mlterm",    "cygwin",
        "mintty",  "ms-terminal", "contour", "terminator", "dtterm", "aixterm",   "nsterm",
        "hurd",    "fbterm",      "jfbterm", "kon",        "pcansi", "scoansi",   "interix",
        "sun"};
    // Compared whole: the list's "st-" covers names like st-256color, while a plain "st" there
    // would match unrelated names.
    if (term == "st") {
        return true;
    }
    return std::any_of(std::begin(Families), std::end(Families),
                       [&](std::string_view family) { return StartsWith(term, family); });
}

bool BrightColoursAsBold(std::string_view term) {
    // Must come before the beginnings: screen-256color starts with "screen" yet gets 90..97.
    if (term.find("256color") != std::string_view::npos ||
        term.find("direct") != std::string_view::npos) {
        return false;
    }
    for (std::string_view eight : {"linux", "screen", "vt", "ansi", "cons", "dumb", "sun"}) {
        if (StartsWith(term, eight)) {
            return true;
        }
    }
    // An unset TERM arrives as an empty string and counts as 8 colours.
    return term.empty();
}
