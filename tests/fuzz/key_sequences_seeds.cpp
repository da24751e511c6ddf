// The seeds of key_sequences_fuzz (fuzz/key_sequences_input.h makes them into terminal bytes):
// each one path of the generator, written as the choices it makes, in its order. A choice of up
// to 256 values is one byte, the value less the lowest; the two numbers of a mouse report take
// two bytes and a character in a string three, big-endian.
#include "seed_corpora.h"

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

Bytes Two(unsigned value) {
    return {static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
}
Bytes Three(unsigned value) {
    return {static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value)};
}

// The kinds of sequence, and the forms of an introducer (ESC and a byte, its 8-bit byte, or
// that byte in UTF-8).
enum Kind : std::uint8_t {
    ControlSequence,
    LinuxKey,
    X10Mouse,
    SgrMouse,
    RxvtShifted,
    SingleShift,
    String,
    Nothing = 8
};
enum Form : std::uint8_t { Seven, Eight, Utf8 };

// A sequence's first choices: whether an ESC stands before it, and its kind.
Bytes Sequence(Kind kind, bool escapeBefore = false) {
    return {static_cast<std::uint8_t>(escapeBefore ? 0 : 1), kind};
}

// The bytes of a CSI's or SS3's parts and final, as the generator's ranges count them.
std::uint8_t Parameter(char ch) {
    return static_cast<std::uint8_t>(ch - 0x30);
}
std::uint8_t Intermediate(char ch) {
    return static_cast<std::uint8_t>(ch - 0x20);
}
std::uint8_t Final(char ch) {
    return static_cast<std::uint8_t>(ch - 0x40);
}

// The typed keys after a sequence: their count, then each key's choices.
Bytes Typed(std::initializer_list<Bytes> keys) {
    Bytes all{static_cast<std::uint8_t>(keys.size())};
    for (const Bytes& key : keys) {
        all.insert(all.end(), key.begin(), key.end());
    }
    return all;
}
const Bytes Digit7 = {0, 7}, Digit9 = {0, 9}, Digit5 = {0, 5}, LetterA = {0, 10};
const Bytes EnterCr = {1, 0}, EnterLf = {1, 1}, EnterCrLf = {1, 2};
const Bytes CtrlH = {2, 0}, Delete = {2, 1}, Tab = {3};
const Bytes LatinSmallEWithAcute = {4, 0xE9 - 0xA0};
const Bytes NoCharacter = {5};

// A string's body units: printable, a control, a character, a stray byte.
Bytes Printable(char ch) {
    return {0, static_cast<std::uint8_t>(ch - 0x20)};
}
const Bytes FirstControl = {1, 0}; // SOH
Bytes Character(unsigned code) {
    return Join({{2}, Three(code - 0xA0)});
}
Bytes Stray(std::uint8_t choice) {
    return {3, choice};
}
enum Terminator : std::uint8_t { Bel, EscapeBackslash, EightBitSt, Utf8St };

FuzzSeed Seed(std::string name, Bytes bytes) {
    return {std::move(name), std::move(bytes)};
}

} // namespace

std::vector<FuzzSeed> KeySequencesSeeds() {
    return {
        Seed("csi-7-bit-with-parameters",
             Join({Sequence(ControlSequence),
                   {Seven, 3, Parameter('1'), Parameter(';'), Parameter('5'), 0, Final('A')},
                   Typed({Digit7})})),
        Seed("csi-8-bit-with-an-intermediate", Join({Sequence(ControlSequence),
                                                     {Eight, 0, 1, Intermediate(' '), Final('q')},
                                                     Typed({EnterCrLf, CtrlH})})),
        Seed("csi-in-utf-8", Join({Sequence(ControlSequence),
                                   {Utf8, 1, Parameter('2'), 0, Final('~')},
                                   Typed({EnterCr})})),
        // A bare "[" final would make the Linux form, so it becomes "A".
        Seed("csi-bare-final-of-another-form",
             Join({Sequence(ControlSequence), {Seven, 0, 0, Final('[')}, Typed({})})),
        // "$" after a number alone would make rxvt's form, so it becomes a blank.
        Seed("csi-number-then-dollar-intermediate",
             Join({Sequence(ControlSequence),
                   {Seven, 1, Parameter('3'), 1, Intermediate('$'), Final('~')},
                   Typed({LetterA})})),
        Seed("linux-function-key",
             Join({Sequence(LinuxKey), {Seven, 'A' - 0x20}, Typed({Delete})})),
        Seed("x10-mouse-report",
             Join({Sequence(X10Mouse), {Seven, ' ', '!', '!'}, Typed({LetterA})})),
        Seed("sgr-mouse-report",
             Join({Sequence(SgrMouse), {Eight, 0}, Two(12 - 1), Two(34 - 1), {1}, Typed({Tab})})),
        Seed("rxvt-shifted-key",
             Join({Sequence(RxvtShifted), {Seven, 3 - 1}, Typed({LatinSmallEWithAcute})})),
        Seed("ss3-with-a-parameter", Join({Sequence(SingleShift),
                                           {Seven, 1, Parameter('5'), 0, Final('P')},
                                           Typed({NoCharacter})})),
        // A bare keypad final would give the keypad's key, so it becomes "P".
        Seed("ss3-8-bit-bare-keypad-final",
             Join({Sequence(SingleShift), {Eight, 0, 0, Final('p')}, Typed({})})),
        Seed("osc-ended-by-bel", Join({Sequence(String),
                                       {0, Seven, 3},
                                       Printable('1'),
                                       FirstControl,
                                       Character(0x20AC),
                                       {Bel},
                                       Typed({Digit9})})),
        Seed("dcs-8-bit-ended-by-esc-backslash", Join({Sequence(String),
                                                       {1, Eight, 2},
                                                       Stray(0xA5 - 0xA0),
                                                       Printable('q'),
                                                       {EscapeBackslash},
                                                       Typed({})})),
        Seed("sos-in-utf-8-ended-by-8-bit-st",
             Join({Sequence(String), {2, Utf8, 0, EightBitSt}, Typed({})})),
        Seed("pm-with-a-4-byte-character", Join({Sequence(String),
                                                 {3, Seven, 1},
                                                 Character(0x1F600),
                                                 {EscapeBackslash},
                                                 Typed({})})),
        // A stray lead byte from 0xF5 on (the choices past 0xC1 count from there).
        Seed("apc-ended-by-st-in-utf-8",
             Join({Sequence(String), {4, Seven, 1}, Stray(0xC2 - 0xA0 + 3), {Utf8St}, Typed({})})),
        Seed("escape-before-a-key", Join({Sequence(Nothing, true), Typed({Digit5})})),
        Seed("escape-before-a-sequence",
             Join({Sequence(ControlSequence, true), {Seven, 0, 0, Final('B')}, Typed({EnterLf})})),
        // The input runs out after the kind: every choice after it is its lowest.
        Seed("input-ends-inside-a-sequence", Sequence(ControlSequence)),
    };
}
