// What a TERM value means: the terminals the screen writer knows, the ones that get the
// plain-text transcript, and the ones whose bright colours are sent as bold.
#include "matrixpath/terminal/term_families.h"

#include <gtest/gtest.h>

namespace {

struct TermCase {
    const char* Term;
    bool Bold;
};

TEST(TermFamilies, TerminalsTheWriterKnowsAndTheOnesThatGetTheTranscript) {
    for (const char* known : {"xterm", "xterm-256color", "tmux-256color", "screen", "screen.xterm",
                              "linux", "vt100", "vt220", "rxvt-unicode", "konsole", "st",
                              "st-256color", "alacritty", "xterm-kitty", "foot", "putty"}) {
        EXPECT_TRUE(WriterKnowsTerm(known)) << known;
    }
    for (const char* unknown : {"", "dumb", "emacs", "unknown", "vt52", "hp2621", "network"}) {
        EXPECT_FALSE(WriterKnowsTerm(unknown)) << unknown;
    }
}

TEST(TermFamilies, EightColourTerminalsGetBold) {
    for (TermCase c :
         {TermCase{"xterm", false}, TermCase{"xterm-256color", false},
          TermCase{"tmux-256color", false}, TermCase{"screen-256color", false},
          TermCase{"rxvt-unicode", false}, TermCase{"screen", true}, TermCase{"screen.xterm", true},
          TermCase{"linux", true}, TermCase{"vt100", true}, TermCase{"", true}}) {
        EXPECT_EQ(BrightColoursAsBold(c.Term), c.Bold) << c.Term;
    }
}

} // namespace
