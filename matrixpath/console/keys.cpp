#include "matrixpath/console/keys.h"

namespace {

constexpr std::uint8_t Esc = 0x1B;
constexpr std::uint8_t CtrlH = 0x08;
constexpr std::uint8_t Delete = 0x7F;
constexpr std::uint8_t CsiIntroducer = '['; // ESC [ ... final
constexpr std::uint8_t Ss3Introducer = 'O'; // ESC O x
// Inside a CSI sequence: parameter and intermediate bytes, then one final byte.
constexpr std::uint8_t CsiFirstInner = 0x20, CsiLastInner = 0x3F;
constexpr std::uint8_t CsiFirstFinal = 0x40, CsiLastFinal = 0x7E;

// UTF-8: continuation bytes are 10xxxxxx; lead bytes of 2, 3 and 4 bytes, without the leads
// that can only start overlong forms (C0, C1) or code points beyond U+10FFFF (F5..FF).
constexpr std::uint8_t ContinuationMask = 0xC0, ContinuationTag = 0x80;
constexpr std::uint8_t FirstLead2 = 0xC2, LastLead2 = 0xDF;
constexpr std::uint8_t FirstLead3 = 0xE0, LastLead3 = 0xEF;
constexpr std::uint8_t FirstLead4 = 0xF0, LastLead4 = 0xF4;
// The code points that are characters of the console: Latin-1 from the no-break space on.
constexpr std::uint32_t FirstLatin1 = 0xA0, LastLatin1 = 0xFF;

} // namespace

std::optional<Key> KeyDecoder::Feed(std::uint8_t byte) {
    const bool afterCr = LastWasCr;
    LastWasCr = false;
    switch (State) {
    case Escape:
        if (byte == CsiIntroducer) {
            State = Csi;
            return std::nullopt;
        }
        if (byte == Ss3Introducer) {
            State = Ss3;
            return std::nullopt;
        }
        State = Ground;
        if (byte == Esc) {
            State = Escape;
            return std::nullopt;
        }
        break; // Alt+key: the key itself
    case Csi:
        // A control code ends the sequence too, so a broken sequence cannot swallow the input.
        if (byte >= CsiFirstInner && byte <= CsiLastInner) {
            return std::nullopt;
        }
        State = Ground;
        if (byte >= CsiFirstFinal && byte <= CsiLastFinal) {
            return std::nullopt;
        }
        break;
    case Ss3:
        State = Ground;
        return std::nullopt;
    case Utf8:
        if ((byte & ContinuationMask) == ContinuationTag) {
            Utf8Value = (Utf8Value << 6) | (byte & 0x3Fu);
            if (--Utf8Left > 0) {
                return std::nullopt;
            }
            State = Ground;
            if (Utf8Value >= Utf8Min && Utf8Value >= FirstLatin1 && Utf8Value <= LastLatin1) {
                return static_cast<Key>(Utf8Value);
            }
            return std::nullopt;
        }
        State = Ground; // malformed: drop the sequence, read this byte afresh
        break;
    case Ground:
        break;
    }

    if (byte == '\n') {
        return afterCr ? std::nullopt : std::optional<Key>(KeyEnter);
    }
    if (byte == '\r') {
        LastWasCr = true;
        return KeyEnter;
    }
    if (byte == CtrlH || byte == Delete) {
        return KeyBackspace;
    }
    if (byte == '\t') {
        return Key{' '};
    }
    if (byte == Esc) {
        State = Escape;
        return std::nullopt;
    }
    if (byte < FirstPrintable) {
        return std::nullopt;
    }
    if (byte < ContinuationTag) {
        return Key{byte};
    }
    // A lead byte waits for the rest, with the smallest code point its length may carry (a
    // smaller one is an overlong form); a stray byte gives nothing.
    if (byte >= FirstLead2 && byte <= LastLead2) {
        State = Utf8, Utf8Left = 1, Utf8Value = byte & 0x1Fu, Utf8Min = 0x80;
    } else if (byte >= FirstLead3 && byte <= LastLead3) {
        State = Utf8, Utf8Left = 2, Utf8Value = byte & 0x0Fu, Utf8Min = 0x800;
    } else if (byte >= FirstLead4 && byte <= LastLead4) {
        State = Utf8, Utf8Left = 3, Utf8Value = byte & 0x07u, Utf8Min = 0x10000;
    }
    return std::nullopt;
}
