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
// - Enter is CR or LF; CR LF (line ends of some text files) is one Enter.
// - Backspace is ^H or ^?; a tab becomes a blank (ReadNumber treats both as separators).
// - Other control bytes, and escape sequences (CSI ... final, SS3 x: arrows, function keys),
//   give no key at all. ESC and another byte (Alt+key) gives that byte's key; ESC ESC is one
//   ESC still waiting.
// - An ESC waits for the byte after it however long that takes, with no timer: the Escape key
//   alone gives nothing and Alt+key gives the key, so waiting changes nothing for them, while
//   an arrow whose bytes a slow link (ssh, a serial line) spreads apart is still dropped whole
//   and never becomes typed text.
// - UTF-8 sequences for U+00A0..U+00FF give that character code (Latin-1); every other
//   non-ASCII character, overlong forms, and every malformed byte give nothing, and a byte that
//   breaks off a sequence is read afresh. So typed text beyond ASCII never puts a control code
//   or a wide character on the screen.
class KeyDecoder {
public:
    std::optional<Key> Feed(std::uint8_t byte);

private:
    enum Phase { Ground, Escape, Csi, Ss3, Utf8 };
    Phase State = Ground;
    bool LastWasCr = false;
    int Utf8Left = 0;
    std::uint32_t Utf8Value = 0;
    std::uint32_t Utf8Min = 0;
};
