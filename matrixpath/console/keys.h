// Key codes, and the decoder that turns the bytes of a terminal or a pipe into them. Keys are
// decoded here, at the input edge, and nowhere else: the console sees only these codes.
#pragma once

#include <cstdint>
#include <optional>

// 0..255 are character codes (the console takes 32..255 as printable); the rest are keys.
using Key = int;
inline constexpr Key FirstPrintable = 32;
inline constexpr Key LastCharacter = 255;
inline constexpr Key KeyEnter = 256;
inline constexpr Key KeyBackspace = 257;
inline constexpr Key KeyBreak = 258;      // Ctrl-C noted by the terminal while it waited
inline constexpr Key KeyEndOfInput = 259; // no more keys will ever come

// Bytes in, keys out, one byte at a time, so that a caller can feed whatever a read gave.
//
// Typed text:
// - Enter is CR or LF; CR LF (line ends of some text files) is one Enter.
// - Backspace is ^H or ^?; a tab becomes a blank (ReadNumber treats both as separators).
// - Other control bytes give nothing.
// - UTF-8 sequences for U+00A0..U+00FF give that character code (Latin-1); every other
//   non-ASCII character, overlong forms, and every malformed byte give nothing, and a byte that
//   breaks off a sequence is read afresh. So typed text beyond ASCII never puts a control code
//   or a wide character on the screen.
//
// Control sequences are read whole by their grammar and give no key, whatever terminal sent
// them and whatever they mean (cursor and function keys, modified keys, mouse reports,
// answers to queries, focus reports, paste markers):
// - CSI (ESC [) takes any parameter bytes (0x30..0x3F) and intermediate bytes (0x20..0x2F)
//   and ends at its final byte (0x40..0x7E). Three forms read on from what the grammar alone
//   says: ESC [ [ and one more byte (the Linux console's F1..F5), ESC [ M and three raw bytes
//   of any value (a mouse report in the oldest encoding), and a number followed by "$" (rxvt's
//   shifted keys, which end there; elsewhere "$" is an intermediate as usual).
// - SS3 (ESC O) takes parameter bytes and ends at the next byte from 0x20..0x7E. A bare SS3
//   from the keypad in its application mode gives the key's character (ESC O p..y the digits,
//   ESC O M Enter, ESC O j k m n o X "*+-./=", ESC O SP a blank, ESC O I a tab's blank);
//   ESC O l is left out, as terminals disagree whether it is "+" or ",".
// - OSC (ESC ]), DCS (ESC P), SOS (ESC X), PM (ESC ^) and APC (ESC _) are strings that end at
//   BEL or ST (ESC \ or 0x9C), however long, read with a fixed amount of state. UTF-8
//   characters inside a string are stepped over whole, so that a continuation byte is never
//   taken for ST.
// - The 8-bit forms of these introducers and of ST (0x9B CSI, 0x8F SS3, 0x90 DCS, 0x9D OSC,
//   0x98 SOS, 0x9E PM, 0x9F APC, 0x9C ST) count the same, as single bytes or UTF-8 encoded
//   (C2 9B): in UTF-8 a byte from 0x80..0x9F can only continue a character, so one that
//   continues none is a C1 control, and a character that decodes to U+0080..U+009F is one too.
//   Every other C1 control gives nothing.
// - Text pasted between the paste markers (ESC [ 200 ~ and ESC [ 201 ~) counts as typed; the
//   markers themselves, like every sequence, give nothing.
// - ESC and a byte that starts no sequence (Alt+key) gives that byte's key, as terminals send
//   Alt+key as ESC and the key. The bytes that do start one ("[", "O", "P", "]", "X", "^", "_")
//   follow the grammar, and so does ESC \ (ST, giving nothing); ESC ESC is one ESC still
//   waiting.
// - An ESC, and every unfinished sequence, waits for the next byte however long that takes,
//   with no timer: the Escape key alone gives nothing and Alt+key gives the key, so waiting
//   changes nothing for them, while a sequence whose bytes a slow link (ssh, a serial line)
//   spreads apart is still dropped whole and never becomes typed text.
// - No sequence swallows what follows it: a sequence ends at its own last byte, and a byte
//   that cannot belong to the sequence it meets (a control byte, ^?, a byte from 0x80 on)
//   abandons the sequence and is read afresh, so that Enter, Backspace or the ESC of the next
//   sequence is never lost. A string is abandoned by CR or LF (read afresh) and by CAN, SUB
//   or any C1 control, as no terminal puts these inside one, so that an Alt+] typed by mistake
//   leaves the line usable.
class KeyDecoder {
public:
    std::optional<Key> Feed(std::uint8_t byte);

private:
    enum class Phase : std::uint8_t {
        Ground,          // between sequences and characters
        Escape,          // after ESC
        ControlSequence, // after CSI: parameters, intermediates, then the final byte
        LinuxFunction,   // after CSI [: one more byte
        MouseReport,     // after CSI M: raw bytes
        SingleShift,     // after SS3: parameters, then the final byte
        String,          // after OSC, DCS, SOS, PM or APC, up to its end
        Utf8,            // inside a UTF-8 character of typed text
    };

    std::optional<Key> Afresh(std::uint8_t byte, bool afterCr);
    std::optional<Key> C1Control(std::uint32_t code);
    void StartSequence(Phase phase);

    Phase State = Phase::Ground;
    bool LastWasCr = false;
    // Inside a CSI: nothing after the introducer yet; only digits so far.
    bool SequenceEmpty = true;
    bool DigitsOnly = true;
    // Inside an SS3: parameters seen.
    bool ShiftHasParameters = false;
    // Inside a mouse report: raw bytes still to come.
    int RawLeft = 0;
    // Inside a string: continuation bytes still to come in the current UTF-8 character, and
    // whether the next one could make it a C1 control (after C2).
    int StringUtf8Left = 0;
    bool StringAfterC2 = false;
    // Inside a UTF-8 character of typed text.
    int Utf8Left = 0;
    std::uint32_t Utf8Value = 0;
    std::uint32_t Utf8Min = 0;
};
