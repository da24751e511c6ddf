#include "matrixpath/console/keys.h"

std::optional<Key> KeyDecoder::Feed(std::uint8_t byte) {
    const bool afterCr = LastWasCr;
    LastWasCr = false;
    switch (State) {
    case Escape:
        if (byte == '[') {
            State = Csi;
            return std::nullopt;
        }
        if (byte == 'O') {
            State = Ss3;
            return std::nullopt;
        }
        State = Ground;
        if (byte == 0x1B) {
            State = Escape;
            return std::nullopt;
        }
        break; // Alt+key: the key itself
    case Csi:
        // Parameter and intermediate bytes 0x20..0x3F; a final byte 0x40..0x7E ends it. Any other
        // byte (a control code) ends it too, so a broken sequence cannot swallow the input.
        if (byte >= 0x20 && byte <= 0x3F) {
            return std::nullopt;
        }
        State = Ground;
        if (byte >= 0x40 && byte <= 0x7E) {
            return std::nullopt;
        }
        break;
    case Ss3:
        State = Ground;
        return std::nullopt;
    case Utf8:
        if ((byte & 0xC0) == 0x80) {
            Utf8Value = (Utf8Value << 6) | (byte & 0x3Fu);
            if (--Utf8Left > 0) {
                return std::nullopt;
            }
            State = Ground;
            if (Utf8Value >= Utf8Min && Utf8Value >= 0xA0 && Utf8Value <= 0xFF) {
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
    if (byte == 0x08 || byte == 0x7F) {
        return KeyBackspace;
    }
    if (byte == '\t') {
        return Key{' '};
    }
    if (byte == 0x1B) {
        State = Escape;
        return std::nullopt;
    }
    if (byte < 0x20) {
        return std::nullopt;
    }
    if (byte < 0x80) {
        return Key{byte};
    }
    if (byte >= 0xC2 && byte <= 0xDF) {
        State = Utf8, Utf8Left = 1, Utf8Value = byte & 0x1Fu, Utf8Min = 0x80;
    } else if (byte >= 0xE0 && byte <= 0xEF) {
        State = Utf8, Utf8Left = 2, Utf8Value = byte & 0x0Fu, Utf8Min = 0x800;
    } else if (byte >= 0xF0 && byte <= 0xF4) {
        State = Utf8, Utf8Left = 3, Utf8Value = byte & 0x07u, Utf8Min = 0x10000;
    }
    return std::nullopt; // a lead byte waits for the rest; a stray byte gives nothing
}
