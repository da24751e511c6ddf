// The key decoder's rules, one row each: the bytes a terminal or a pipe sends, and the keys the
// console gets from them.
#include "matrixpath/console/keys.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// One row of the KeyRules table: Decode feeds Bytes to a new decoder, and the keys that come out
// must equal Keys in number, order and value. An empty Keys means the bytes give nothing, which is
// checked as strictly as a key would be.
struct KeyCase {
    // The rule in words. It is not compared with anything; PrintTo shows it when the row fails, so
    // it should tell the row apart from its neighbours.
    const char* Rule;
    // Built from a string literal, so it would end at the first zero byte; a row that needs one
    // must give the length as well. A hex escape takes every hex digit after it, so a literal is
    // split where such a digit follows: "\x9b" "1;5Az" is the byte 9B and then the text 1;5Az.
    std::string Bytes;
    std::vector<Key> Keys;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// KeyCase. Without it a failure would show the row's raw memory instead of its rule.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.Rule;
}

// Runs the bytes through a decoder of its own, so no half-read sequence passes from one call to
// the next. The end of the input is not announced to the decoder: for a lone ESC the loop just
// stops, and the result is empty. For "z\r\n" it collects z at the first byte and Enter at the
// second, and the third adds nothing.
std::vector<Key> Decode(const std::string& bytes) {
    KeyDecoder decoder;
    std::vector<Key> keys;
    for (char ch : bytes) {
        // A plain char may be signed, and then the byte E9 would be -23; the cast gives the
        // decoder 0xE9 on every platform. One byte yields at most one key, and many yield none.
        if (auto key = decoder.Feed(static_cast<std::uint8_t>(ch))) {
            keys.push_back(*key);
        }
    }
    return keys;
}

// Has no state of its own; it only ties the parameter type to the suite name that TEST_P and the
// table below must both use.
class KeyRules : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyRules, GiveTheseKeys) {
    // Comparing whole lists catches a missing key, an extra one and a wrong order alike.
    EXPECT_EQ(Decode(GetParam().Bytes), GetParam().Keys);
}

// Most rows end in one of these to show that the decoder is back to plain keys. z (7A) is also a
// valid final byte of a CSI, so a decoder still inside a sequence would swallow it and the row
// would fail.
const Key Z = 'z', Y = 'y'; // letters that no hex escape before them can swallow

// Each row becomes a test of its own, numbered by its place, so a row put in the middle renumbers
// those after it. The UTF-8 rows follow the bit sums: C3 A9 is (3 << 6) + 29 hex = E9, while the
// overlong E0 82 9B adds up to 9B and must still not act as a CSI, or the A after it would vanish
// as a final byte. In most keypad rows the final byte is the character plus 40 hex: p (70) gives 0
// (30), k (6B) gives + (2B). X for = and l, which gives nothing, are the exceptions to keep.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyRules,
    testing::Values(
        // line ends
        KeyCase{"CR is Enter", "z\r", {Z, KeyEnter}}, KeyCase{"LF is Enter", "z\n", {Z, KeyEnter}},
        KeyCase{"CR LF is one Enter", "z\r\ny\r\n", {Z, KeyEnter, Y, KeyEnter}},
        KeyCase{"LF CR is two", "\n\r", {KeyEnter, KeyEnter}},
        KeyCase{"CR CR LF is two", "\r\r\n", {KeyEnter, KeyEnter}},
        KeyCase{"CR, a byte, LF is two", "\rz\n", {KeyEnter, Z, KeyEnter}},
        // editing and controls
        KeyCase{"^H and ^? are Backspace", "\b\x7f", {KeyBackspace, KeyBackspace}},
        KeyCase{"a tab is a blank", "\t", {Key{' '}}},
        KeyCase{"other controls give nothing", "\x01\x04\x1a\x1f", {}},
        // escape sequences and Alt
        KeyCase{"a lone ESC gives nothing", "\x1b", {}},
        KeyCase{"Alt+key is the key", "\x1bz", {Z}},
        KeyCase{"Alt+Enter is Enter", "\x1b\r", {KeyEnter}},
        KeyCase{"ESC ESC waits on", "\x1b\x1bz", {Z}},
        KeyCase{"an arrow is dropped whole", "\x1b[Ay", {Y}},
        KeyCase{"a CSI with parameters", "\x1b[1;5Dy", {Y}},
        KeyCase{"a function key by SS3", "\x1bOPy", {Y}},
        KeyCase{"a control byte ends a broken CSI and counts", "\x1b[1\r", {KeyEnter}},
        KeyCase{"^? ends a broken CSI and counts", "\x1b[1\x7fz", {KeyBackspace, Z}},
        KeyCase{"an ESC ends a broken CSI and starts the next", "\x1b[1;\x1b[Az", {Z}},
        KeyCase{"a UTF-8 character ends a broken CSI", "\x1b[1\xc3\xa9", {0xE9}},
        KeyCase{"a control byte ends a broken SS3 and counts", "\x1bO\r", {KeyEnter}},
        KeyCase{"an ESC ends a broken SS3 and starts the next", "\x1bO\x1b[Az", {Z}},
        KeyCase{"Alt+blank is a blank", "\x1b z", {Key{' '}, Z}},
        KeyCase{"ESC \\ is a stray ST", "\x1b\\z", {Z}},
        KeyCase{"Alt+Backspace is Backspace", "\x1b\x7f", {KeyBackspace}},
        // the keypad in its application mode
        KeyCase{"keypad digits", "\x1bOp\x1bOt\x1bOy", {'0', '4', '9'}},
        KeyCase{"keypad Enter", "\x1bOM", {KeyEnter}},
        KeyCase{
            "keypad signs", "\x1bOk\x1bOm\x1bOn\x1bOj\x1bOo\x1bOX", {'+', '-', '.', '*', '/', '='}},
        KeyCase{"keypad blank and tab", "\x1bO \x1bOI", {Key{' '}, Key{' '}}},
        KeyCase{"keypad l, + or , by terminal, gives nothing", "\x1bOlz", {Z}},
        KeyCase{"a modified keypad key gives nothing", "\x1bO2p\x1bO1;5Mz", {Z}},
        KeyCase{"keypad digits from the 8-bit SS3", "\x8fq\xc2\x8fr", {'1', '2'}},
        // strings: their ends, and what abandons them
        KeyCase{"a string up to BEL", "\x1b]0;t\x07z", {Z}},
        KeyCase{"a string up to ESC \\", "\x1bP1$r0m\x1b\\z", {Z}},
        KeyCase{"a string up to the 8-bit ST", "\x1b_Gi=1;OK\x9cz", {Z}},
        KeyCase{"a string up to ST in UTF-8", "\x1b^note\xc2\x9cz", {Z}},
        KeyCase{"an ESC in a string starts what follows", "\x1bXab\x1b[Az", {Z}},
        KeyCase{"a C1 CSI in a string starts a CSI",
                "\x1b]2;t\x9b"
                "1;5Az",
                {Z}},
        KeyCase{"a UTF-8 character with a 9C byte stays in the string",
                "\x1b]2;\xc3\x9c\xe2\x80\x9c"
                "ber\x07z",
                {Z}},
        KeyCase{"CR abandons a string and is Enter, CR LF once", "\x1b]0;t\r\nz", {KeyEnter, Z}},
        KeyCase{"LF abandons a string and is Enter", "\x1bPq#0\nz", {KeyEnter, Z}},
        KeyCase{"CAN and SUB abandon a string", "\x1b]0;t\x18z\x1b]0;t\x1ay", {Z, Y}},
        KeyCase{"other controls stay in a string", "\x1b]0;\x01\x08\t\x7f\x07z", {Z}},
        // 8-bit and UTF-8 C1 controls beside Latin-1
        KeyCase{"U+00DB is a character, not a CSI", "\xc3\x9bz", {0xDB, Z}},
        KeyCase{"an overlong CSI is nothing and starts nothing",
                "\xe0\x82\x9b"
                "Az",
                {'A', Z}},
        KeyCase{"other C1 controls give nothing", "\x85\x8e\x9cz", {Z}},
        KeyCase{"the 9B of a broken character is a continuation",
                "\xe2\x9b"
                "Az",
                {'A', Z}},
        // paste markers
        KeyCase{"pasted text counts as typed, the markers not",
                "\x1b[200~12\r\x1b[201~z",
                {'1', '2', KeyEnter, Z}},
        KeyCase{"an ESC in a paste starts a sequence", "\x1b[200~\x1b[A1\x1b[201~", {'1'}},
        // UTF-8
        KeyCase{"e-acute is Latin-1 E9", "\xc3\xa9", {0xE9}},
        KeyCase{"the no-break space is the first", "\xc2\xa0", {0xA0}},
        KeyCase{"y-diaeresis is the last", "\xc3\xbf", {0xFF}},
        KeyCase{"C1 controls give nothing", "\xc2\x85", {}},
        KeyCase{"the euro sign gives nothing", "\xe2\x82\xacz", {Z}},
        KeyCase{"an emoji gives nothing", "\xf0\x9f\x98\x80z", {Z}},
        KeyCase{"overlong two bytes give nothing", "\xc1\xa9\xc0\x80z", {Z}},
        KeyCase{"overlong three bytes give nothing", "\xe0\x83\xa9z", {Z}},
        KeyCase{"overlong four bytes give nothing", "\xf0\x80\x83\xa9z", {Z}},
        KeyCase{"a stray continuation gives nothing", "\xa9z", {Z}},
        KeyCase{"bytes that start no sequence give nothing", "\xf5\xffz", {Z}},
        KeyCase{
            "a broken sequence gives the byte that broke it", "\xc3z\xe2\x82\r", {Z, KeyEnter}}));

// Sequences that real terminals send, each followed by typed "5z" and Enter: none gives a key,
// and none takes the digit (a parameter byte), the letter (a final byte) or Enter after it.
struct Sent {
    const char* Terminal;
    const char* What;
    // Must be a complete sequence, as the test puts typed keys or a second copy of it directly
    // behind. An unfinished one would take those bytes as its own.
    std::string Bytes;
};

// Both labels are printed because What alone repeats: "F1" and "Home" stand in the rows of several
// terminals.
void PrintTo(const Sent& s, std::ostream* os) {
    *os << s.Terminal << ": " << s.What;
}

class TerminalSequences : public testing::TestWithParam<Sent> {};

// The first check types all three keys after the sequence. The second sends it twice running and
// once more between 5 and z, so it must also end cleanly when an ESC or a letter comes next.
TEST_P(TerminalSequences, GiveNoKeyAndKeepTheNextOnes) {
    // If a CSI were still open, 5 would pass as its parameter and z as its final byte, and only
    // Enter would be left.
    const std::vector<Key> typed = {'5', Z, KeyEnter};
    // The keys are joined at run time, so the 5 cannot become part of a hex escape that ends
    // Bytes, as it would in a literal "\x9c5".
    EXPECT_EQ(Decode(GetParam().Bytes + "5z\r"), typed);
    // Twice in a row, and split by a typed key, the same.
    EXPECT_EQ(Decode(GetParam().Bytes + GetParam().Bytes + "5" + GetParam().Bytes + "z\r"), typed);
}

// Some rows need more than the general shape of a CSI. After ESC [ M three bytes belong to the
// mouse report whatever they are, even ESC and CR. In the linux rows a second [ does not end the
// sequence, and the letter after it does. A $ ends rxvt's ESC [ 3 $, but in the mode report ESC [
// ? 2004 ; 2 $ y it is followed by the real final byte y. A change to the decoder for one of these
// has to keep its counterpart working.
INSTANTIATE_TEST_SUITE_P(
    Table, TerminalSequences,
    testing::Values(
        // xterm
        Sent{"xterm", "Up", "\x1b[A"}, Sent{"xterm", "Left, application mode", "\x1bOD"},
        Sent{"xterm", "Home", "\x1b[H"}, Sent{"xterm", "End, application mode", "\x1bOF"},
        Sent{"xterm", "Delete", "\x1b[3~"}, Sent{"xterm", "Page Down", "\x1b[6~"},
        Sent{"xterm", "F1", "\x1bOP"}, Sent{"xterm", "F4", "\x1bOS"},
        Sent{"xterm", "F5", "\x1b[15~"}, Sent{"xterm", "F12", "\x1b[24~"},
        Sent{"xterm", "Ctrl+Up", "\x1b[1;5A"}, Sent{"xterm", "Shift+F1", "\x1b[1;2P"},
        Sent{"xterm", "Ctrl+Alt+F12", "\x1b[24;7~"},
        Sent{"xterm", "Ctrl+Enter, modifyOtherKeys", "\x1b[27;5;13~"},
        Sent{"xterm", "mouse press, X10 encoding", "\x1b[M !!"},
        Sent{"xterm", "mouse, X10 with high and control bytes", "\x1b[M\x23\x1b\r"},
        Sent{"xterm", "mouse, X10 at the far corner", "\x1b[M\x20\xff\xff"},
        Sent{"xterm", "mouse press, SGR", "\x1b[<0;12;5M"},
        Sent{"xterm", "mouse release, SGR", "\x1b[<0;120;45m"}, Sent{"xterm", "focus in", "\x1b[I"},
        Sent{"xterm", "focus out", "\x1b[O"}, Sent{"xterm", "paste start", "\x1b[200~"},
        Sent{"xterm", "paste end", "\x1b[201~"},
        Sent{"xterm", "primary device attributes", "\x1b[?62;c"},
        Sent{"xterm", "device attributes, VT420", "\x1b[?64;1;2;6;9;15;18;21;22c"},
        Sent{"xterm", "secondary device attributes", "\x1b[>41;379;0c"},
        Sent{"xterm", "cursor position report", "\x1b[12;40R"},
        Sent{"xterm", "mode report", "\x1b[?2004;2$y"},
        Sent{"xterm", "background colour, BEL", "\x1b]11;rgb:0000/0000/0000\x07"},
        Sent{"xterm", "foreground colour, ST", "\x1b]10;rgb:ffff/ffff/ffff\x1b\\"},
        Sent{"xterm", "termcap answer", "\x1bP1+r544e=787465726d\x1b\\"},
        Sent{"xterm", "setting answer", "\x1bP1$r0m\x1b\\"},
        Sent{"xterm", "version", "\x1bP>|XTerm(379)\x1b\\"},
        Sent{"xterm", "Up, 8-bit CSI",
             "\x9b"
             "A"},
        Sent{"xterm", "F1, 8-bit SS3", "\x8fP"},
        Sent{"xterm", "F5, 8-bit CSI",
             "\x9b"
             "15~"},
        Sent{"xterm", "colour, 8-bit OSC and ST",
             "\x9d"
             "11;rgb:0/0/0\x9c"},
        Sent{"xterm", "termcap answer, 8-bit DCS",
             "\x90"
             "1+r544e\x9c"},
        Sent{"xterm", "Up, CSI in UTF-8",
             "\xc2\x9b"
             "A"},
        Sent{"xterm", "colour, OSC and ST in UTF-8",
             "\xc2\x9d"
             "11;rgb:0/0/0\xc2\x9c"},
        Sent{"xterm", "Alt+Up, meta sends escape", "\x1b\x1b[A"},
        // VTE (gnome-terminal and others)
        Sent{"VTE", "Home", "\x1bOH"}, Sent{"VTE", "Ctrl+Page Up", "\x1b[5;5~"},
        Sent{"VTE", "Shift+F1, older", "\x1bO1;2P"}, Sent{"VTE", "Shift+F3, older", "\x1bO2R"},
        Sent{"VTE", "secondary device attributes", "\x1b[>65;6800;1c"},
        Sent{"VTE", "background colour", "\x1b]11;rgb:1717/1717/1717\x1b\\"},
        // tmux and screen
        Sent{"tmux", "Home", "\x1b[1~"}, Sent{"tmux", "End", "\x1b[4~"},
        Sent{"tmux", "Ctrl+Right", "\x1b[1;5C"}, Sent{"tmux", "Shift+Tab", "\x1b[Z"},
        Sent{"tmux", "passthrough", "\x1bPtmux;\x1b\x1b]11;?\x07\x1b\\"},
        Sent{"screen", "F1", "\x1bOP"}, Sent{"screen", "Insert", "\x1b[2~"},
        // the Linux console
        Sent{"linux", "F1", "\x1b[[A"}, Sent{"linux", "F3", "\x1b[[C"},
        Sent{"linux", "F5", "\x1b[[E"}, Sent{"linux", "F6", "\x1b[17~"},
        Sent{"linux", "Shift+F1", "\x1b[25~"}, Sent{"linux", "Page Up", "\x1b[5~"},
        // rxvt and urxvt
        Sent{"rxvt", "F1", "\x1b[11~"}, Sent{"rxvt", "Home", "\x1b[7~"},
        Sent{"rxvt", "Shift+Up", "\x1b[a"}, Sent{"rxvt", "Ctrl+Up", "\x1bOa"},
        Sent{"rxvt", "Shift+Delete", "\x1b[3$"}, Sent{"rxvt", "Shift+Home", "\x1b[7$"},
        Sent{"rxvt", "Shift+F11", "\x1b[23$"}, Sent{"rxvt", "Ctrl+Insert", "\x1b[2^"},
        Sent{"rxvt", "Ctrl+Shift+F1", "\x1b[11@"}, Sent{"rxvt", "Meta+Up", "\x1b\x1b[A"},
        Sent{"urxvt", "mouse, decimal encoding", "\x1b[32;12;5M"},
        // kitty
        Sent{"kitty", "Ctrl+a", "\x1b[97;5u"}, Sent{"kitty", "Escape", "\x1b[27u"},
        Sent{"kitty", "Alt+a with its event", "\x1b[97;3:1u"},
        Sent{"kitty", "a keypad key", "\x1b[57399u"}, Sent{"kitty", "F3", "\x1b[13~"},
        Sent{"kitty", "Ctrl+F1", "\x1b[1;5P"}, Sent{"kitty", "keyboard flags", "\x1b[?1u"},
        Sent{"kitty", "graphics answer", "\x1b_Gi=31;OK\x1b\\"}));

TEST(KeyDecoder, AStringOfAnyLengthEndsAtItsTerminator) {
    // 1 << 20 is 1,048,576 letters. A decoder that gave up on a string after some limit would hand
    // out the remaining x's as keys, and the comparison with a single z would fail.
    const std::string title(1 << 20, 'x');
    EXPECT_EQ(Decode("\x1b]2;" + title + "\x07z"), std::vector<Key>{Z});
    EXPECT_EQ(Decode("\x1bP" + title + "\x1b\\" + "z"), std::vector<Key>{Z});
}

// The counterpart for parameters, where the decoder must hold out until the final byte H however
// many numbers come before it.
TEST(KeyDecoder, ACsiOfAnyLengthEndsAtItsFinal) {
    std::string parameters;
    // Adds 100,000 parameters, 300,000 bytes in all. The last semicolon leaves an empty parameter
    // before H, which has to be accepted too.
    for (int i = 0; i < 100000; ++i) {
        parameters += "12;";
    }
    // Were the sequence dropped early, the digits after that point would appear as typed keys
    // ahead of z.
    EXPECT_EQ(Decode("\x1b[" + parameters + "Hz"), std::vector<Key>{Z});
}

} // namespace
