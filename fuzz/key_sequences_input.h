// How key_sequences_fuzz turns its bytes into what a terminal may send, written once for the
// target and for the test that checks what each committed seed makes.
//
// The input steers a generator that writes control sequences of every shape the decoder knows
// (CSI with random parameters, intermediates and finals in its 7-bit, 8-bit and UTF-8 forms; the
// Linux console's function keys; mouse reports with raw bytes; rxvt's shifted keys; SS3 with
// parameters; OSC, DCS, SOS, PM and APC strings with random bodies, UTF-8 in them, and each
// terminator; a lone ESC; an ESC before another sequence) interleaved with typed keys, and
// keeps the keys those typed keys must give, in order.
//
// Each choice the generator makes takes the next bytes of the input, first to last: as many as
// its range needs (one for a range of up to 256 values, two up to 65536, three beyond), read
// big-endian, the value being the range's lowest plus that number modulo the range's size. An
// input that runs out gives the lowest value of every choice after it; the generator goes on
// while bytes are left.
#pragma once

#include "matrixpath/console/keys.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace key_sequences {

// The input's bytes as choices, read from the front.
class Choices {
public:
    Choices(const std::uint8_t* data, std::size_t size) : Data(data), Size(size) {}

    std::size_t Remaining() const { return Size - At; }

    // A value from `lowest` to `highest`, both included.
    template <typename T>
    T InRange(T lowest, T highest) {
        const auto low = static_cast<std::uint64_t>(lowest);
        const std::uint64_t span = static_cast<std::uint64_t>(highest) - low;
        std::uint64_t raw = 0;
        for (std::uint64_t covered = 0; covered < span; covered = covered << 8 | 0xFF) {
            raw = raw << 8 | (At < Size ? Data[At++] : 0u);
        }
        return static_cast<T>(low + raw % (span + 1));
    }
    bool Bool() { return InRange(0, 1) == 1; }

private:
    const std::uint8_t* Data;
    std::size_t Size;
    std::size_t At = 0;
};

// Sequences and typed keys, one after another, while the input lasts.
class Generator {
public:
    Generator(const std::uint8_t* data, std::size_t size) : Input(data, size) {}

    void Run() {
        while (Input.Remaining() > 0) {
            Sequence();
            const int typed = Input.InRange(0, 2);
            for (int i = 0; i < typed; ++i) {
                TypedKey();
            }
        }
    }

    std::string Bytes;
    std::vector<Key> Expected;

private:
    std::uint8_t Byte(std::uint8_t first, std::uint8_t last) { return Input.InRange(first, last); }
    void Put(std::uint8_t byte) { Bytes += static_cast<char>(byte); }
    void Put(const char* text) { Bytes += text; }

    // A key typed between sequences, and what it gives. Letters that start a sequence after an
    // ESC are left out, as a lone ESC may stand before the key.
    void TypedKey() {
        static constexpr char Letters[] =
            "0123456789abcdefghijklmnoqrstuvwyzABCDEFGHIJKLMNQRSTUVWYZ"
            "+-$.,;:<=>?!&*";
        switch (Input.InRange(0, 5)) {
        case 0: {
            const char letter = Letters[Input.InRange<std::size_t>(0, sizeof Letters - 2)];
            Put(static_cast<std::uint8_t>(letter));
            Expected.push_back(Key{static_cast<unsigned char>(letter)});
            break;
        }
        case 1: { // Enter as CR, LF or CR LF; an LF right after a CR would join it
            const int form = Input.InRange(0, 2);
            const bool afterCr = !Bytes.empty() && Bytes.back() == '\r';
            Put(form == 1 && !afterCr ? "\n" : form == 2 ? "\r\n" : "\r");
            Expected.push_back(KeyEnter);
            break;
        }
        case 2:
            Put(Input.Bool() ? "\x7f" : "\b");
            Expected.push_back(KeyBackspace);
            break;
        case 3:
            Put("\t");
            Expected.push_back(Key{' '});
            break;
        case 4: { // a Latin-1 letter in UTF-8
            const std::uint32_t code = Input.InRange<std::uint32_t>(0xA0, 0xFF);
            Put(static_cast<std::uint8_t>(0xC0 | (code >> 6)));
            Put(static_cast<std::uint8_t>(0x80 | (code & 0x3F)));
            Expected.push_back(static_cast<Key>(code));
            break;
        }
        default: // a key without a character: nothing
            Put("\x1b[B");
            break;
        }
    }

    // ESC and an introducer, its 8-bit byte, or that byte in UTF-8.
    void Introducer(char seven, std::uint8_t eight) {
        switch (Input.InRange(0, 2)) {
        case 0:
            Put('\x1b');
            Put(static_cast<std::uint8_t>(seven));
            break;
        case 1:
            Put(eight);
            break;
        default:
            Put(0xC2);
            Put(eight);
            break;
        }
    }

    void Parameters(int most) {
        const int count = Input.InRange(0, most);
        for (int i = 0; i < count; ++i) {
            Put(Byte(0x30, 0x3F));
        }
    }

    void Sequence() {
        if (Input.InRange(0, 7) == 0) {
            Put('\x1b'); // Alt before a sequence, or the Escape key before anything
        }
        switch (Input.InRange(0, 8)) {
        case 0:
            ControlSequence();
            break;
        case 1: // the Linux console's function keys
            Introducer('[', 0x9B);
            Put('[');
            Put(Byte(0x20, 0x7E));
            break;
        case 2: // a mouse report with three raw bytes
            Introducer('[', 0x9B);
            Put('M');
            for (int i = 0; i < 3; ++i) {
                Put(Input.InRange<std::uint8_t>(0, 255));
            }
            break;
        case 3: { // an SGR mouse report
            Introducer('[', 0x9B);
            Put('<');
            // One choice after another (the operands of + are taken in no set order).
            const int button = Input.InRange(0, 127);
            const int column = Input.InRange(1, 9999);
            const int row = Input.InRange(1, 9999);
            Bytes +=
                std::to_string(button) + ";" + std::to_string(column) + ";" + std::to_string(row);
            Put(Input.Bool() ? 'M' : 'm');
            break;
        }
        case 4: // rxvt's shifted keys
            Introducer('[', 0x9B);
            Bytes += std::to_string(Input.InRange(1, 34));
            Put('$');
            break;
        case 5:
            SingleShift();
            break;
        case 6:
        case 7:
            String();
            break;
        default:
            break; // the lone ESC above, or nothing
        }
    }

    // Parameters, intermediates and a final byte; without parameters and intermediates the
    // finals that start the Linux and mouse forms are left to those, and a number followed by
    // "$" is rxvt's own form, made above.
    void ControlSequence() {
        Introducer('[', 0x9B);
        const std::size_t start = Bytes.size();
        Parameters(12);
        const bool digitsOnly = Bytes.find_first_not_of("0123456789", start) == std::string::npos &&
                                Bytes.size() > start;
        const int intermediates = Input.InRange(0, 3);
        for (int i = 0; i < intermediates; ++i) {
            std::uint8_t byte = Byte(0x20, 0x2F);
            if (i == 0 && digitsOnly && byte == '$') {
                byte = ' ';
            }
            Put(byte);
        }
        std::uint8_t final = Byte(0x40, 0x7E);
        if (Bytes.size() == start && (final == '[' || final == 'M')) {
            final = 'A';
        }
        Put(final);
    }

    // Parameters and a final byte; a bare SS3 with a keypad key's final gives that key, so
    // those finals come only after parameters.
    void SingleShift() {
        Introducer('O', 0x8F);
        const std::size_t start = Bytes.size();
        Parameters(3);
        std::uint8_t final = Input.Bool() ? Byte(0x20, 0x2F) : Byte(0x40, 0x7E);
        static const std::string Keypad = "pqrstuvwxyMjkmnoX I";
        if (Bytes.size() == start && Keypad.find(static_cast<char>(final)) != std::string::npos) {
            final = 'P';
        }
        Put(final);
    }

    void String() {
        static constexpr char Sevens[] = "]PX^_";
        static constexpr std::uint8_t Eights[] = {0x9D, 0x90, 0x98, 0x9E, 0x9F};
        const std::size_t kind = Input.InRange<std::size_t>(0, 4);
        Introducer(Sevens[kind], Eights[kind]);
        const int units = Input.InRange(0, 40);
        for (int i = 0; i < units; ++i) {
            BodyUnit();
        }
        switch (Input.InRange(0, 3)) {
        case 0:
            Put('\x07');
            break;
        case 1:
            Put("\x1b\\");
            break;
        case 2:
            Put(0x9C);
            break;
        default:
            Put("\xc2\x9c");
            break;
        }
    }

    // What a string may hold: printable text, controls other than those that end or abandon
    // it, UTF-8 characters from U+00A0 on (their continuation bytes include 0x80..0x9F), and
    // stray bytes from 0xA0 on that lead no character.
    void BodyUnit() {
        switch (Input.InRange(0, 3)) {
        case 0:
            Put(Byte(0x20, 0x7F));
            break;
        case 1: {
            static constexpr char Controls[] = "\x01\x02\x03\x04\x05\x06\x08\x09\x0b\x0c\x0e\x0f"
                                               "\x10\x11\x12\x13\x14\x15\x16\x17\x19\x1c\x1d\x1e"
                                               "\x1f";
            Put(static_cast<std::uint8_t>(
                Controls[Input.InRange<std::size_t>(0, sizeof Controls - 2)]));
            break;
        }
        case 2:
            Character(Input.InRange<std::uint32_t>(0xA0, 0x10FFFF));
            break;
        default: { // 0xA0..0xC1 or 0xF5..0xFF (a stray lead would take a raw ST after it
                   // for its continuation; no terminal sends that)
            const std::uint8_t byte = Byte(0xA0, 0xCC);
            Put(byte <= 0xC1 ? byte : static_cast<std::uint8_t>(byte - 0xC2 + 0xF5));
            break;
        }
        }
    }

    void Character(std::uint32_t code) {
        if (code < 0x800) {
            Put(static_cast<std::uint8_t>(0xC0 | (code >> 6)));
        } else if (code < 0x10000) {
            Put(static_cast<std::uint8_t>(0xE0 | (code >> 12)));
            Put(static_cast<std::uint8_t>(0x80 | ((code >> 6) & 0x3F)));
        } else {
            Put(static_cast<std::uint8_t>(0xF0 | (code >> 18)));
            Put(static_cast<std::uint8_t>(0x80 | ((code >> 12) & 0x3F)));
            Put(static_cast<std::uint8_t>(0x80 | ((code >> 6) & 0x3F)));
        }
        Put(static_cast<std::uint8_t>(0x80 | (code & 0x3F)));
    }

    Choices Input;
};

} // namespace key_sequences

// The bytes a terminal would send for `data`, and the keys they must give.
struct KeySequences {
    std::string Bytes;
    std::vector<Key> Expected;
};

inline KeySequences MakeKeySequences(const std::uint8_t* data, std::size_t size) {
    key_sequences::Generator generator(data, size);
    generator.Run();
    return {std::move(generator.Bytes), std::move(generator.Expected)};
}
