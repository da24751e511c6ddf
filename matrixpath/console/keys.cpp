#include "matrixpath/console/keys.h"

namespace {

constexpr std::uint8_t Bell = 0x07;
constexpr std::uint8_t CtrlH = 0x08;
constexpr std::uint8_t Cancel = 0x18;     // CAN: abandons a sequence
constexpr std::uint8_t Substitute = 0x1A; // SUB: abandons a sequence
constexpr std::uint8_t Esc = 0x1B;
constexpr std::uint8_t Delete = 0x7F;

// What may follow ESC to start a sequence rather than give Alt+key.
constexpr std::uint8_t CsiIntroducer = '[';
constexpr std::uint8_t Ss3Introducer = 'O';
constexpr std::uint8_t DcsIntroducer = 'P';
constexpr std::uint8_t OscIntroducer = ']';
constexpr std::uint8_t SosIntroducer = 'X';
constexpr std::uint8_t PmIntroducer = '^';
constexpr std::uint8_t ApcIntroducer = '_';
constexpr std::uint8_t StringTerminator = '\\'; // ESC \ (ST)

// The same functions as single 8-bit bytes (C1 controls).
constexpr std::uint32_t FirstC1 = 0x80, LastC1 = 0x9F;
constexpr std::uint32_t Ss3Byte = 0x8F, DcsByte = 0x90, SosByte = 0x98, CsiByte = 0x9B;
constexpr std::uint32_t OscByte = 0x9D, PmByte = 0x9E, ApcByte = 0x9F;

// Inside a CSI: parameter bytes, intermediate bytes, then one final byte.
constexpr std::uint8_t FirstParameter = 0x30, LastParameter = 0x3F;
constexpr std::uint8_t FirstIntermediate = 0x20, LastIntermediate = 0x2F;
constexpr std::uint8_t FirstFinal = 0x40, LastFinal = 0x7E;
// Forms that read on past the byte that would end them by the grammar alone.
constexpr std::uint8_t LinuxFunctionIntroducer = '['; // ESC [ [ A .. ESC [ [ E
constexpr std::uint8_t MouseReportFinal = 'M';        // ESC [ M b x y
constexpr int MouseReportBytes = 3;
constexpr std::uint8_t ShiftedKeyFinal = '$'; // rxvt: ESC [ 3 $

// UTF-8: continuation bytes are 10xxxxxx; lead bytes of 2, 3 and 4 bytes, without the leads
// that can only start overlong forms (C0, C1) or code points beyond U+10FFFF (F5..FF).
constexpr std::uint8_t ContinuationMask = 0xC0, ContinuationTag = 0x80;
constexpr std::uint8_t FirstLead2 = 0xC2, LastLead2 = 0xDF;
constexpr std::uint8_t FirstLead3 = 0xE0, LastLead3 = 0xEF;
constexpr std::uint8_t FirstLead4 = 0xF0, LastLead4 = 0xF4;
// The code points that are characters of the console: Latin-1 from the no-break space on.
constexpr std::uint32_t FirstLatin1 = 0xA0, LastLatin1 = 0xFF;

bool IsContinuation(std::uint8_t byte) {
    return (byte & ContinuationMask) == ContinuationTag;
}

// How many continuation bytes a lead byte announces; 0 for a byte that leads nothing.
int ContinuationsAfter(std::uint8_t byte) {
    if (byte >= FirstLead2 && byte <= LastLead2) {
        return 1;
    }
    if (byte >= FirstLead3 && byte <= LastLead3) {
        return 2;
    }
    if (byte >= FirstLead4 && byte <= LastLead4) {
        return 3;
    }
    return 0;
}

bool IsPrintableAscii(std::uint8_t byte) {
    return byte >= FirstPrintable && byte < Delete;
}

// The character of a keypad key in the application mode, sent as a bare SS3 and this byte.
std::optional<Key> KeypadKey(std::uint8_t final) {
    if (final >= 'p' && final <= 'y') {
        return Key{'0' + (final - 'p')};
    }
    switch (final) {
    case 'M':
        return KeyEnter;
    case 'j':
        return Key{'*'};
    case 'k':
        return Key{'+'};
    case 'm':
        return Key{'-'};
    case 'n':
        return Key{'.'};
    case 'o':
        return Key{'/'};
    case 'X':
        return Key{'='};
    case ' ':
    case 'I': // the keypad's tab, a blank like the tab key
        return Key{' '};
    default:
        return std::nullopt;
    }
}

} // namespace

void KeyDecoder::StartSequence(Phase phase) {
    State = phase;
    SequenceEmpty = true;
    DigitsOnly = true;
    ShiftHasParameters = false;
    RawLeft = MouseReportBytes;
    StringUtf8Left = 0;
    StringAfterC2 = false;
}

std::optional<Key> KeyDecoder::Feed(std::uint8_t byte) {
    const bool afterCr = LastWasCr;
    LastWasCr = false;
    switch (State) {
    case Phase::Ground:
        break;

    case Phase::Escape:
        switch (byte) {
        case Esc:
            return std::nullopt; // still one ESC waiting
        case CsiIntroducer:
            StartSequence(Phase::ControlSequence);
            return std::nullopt;
        case Ss3Introducer:
            StartSequence(Phase::SingleShift);
            return std::nullopt;
        case DcsIntroducer:
        case OscIntroducer:
        case SosIntroducer:
        case PmIntroducer:
        case ApcIntroducer:
            StartSequence(Phase::String);
            return std::nullopt;
        case StringTerminator:
            State = Phase::Ground;
            return std::nullopt;
        default:
            State = Phase::Ground; // Alt+key: the key itself, or a control read afresh
            break;
        }
        break;

    case Phase::ControlSequence:
        if (SequenceEmpty && byte == LinuxFunctionIntroducer) {
            State = Phase::LinuxFunction;
            return std::nullopt;
        }
        if (SequenceEmpty && byte == MouseReportFinal) {
            State = Phase::MouseReport;
            return std::nullopt;
        }
        if (byte >= FirstParameter && byte <= LastParameter) {
            DigitsOnly = DigitsOnly && byte <= '9';
            SequenceEmpty = false;
            return std::nullopt;
        }
        if (byte >= FirstIntermediate && byte <= LastIntermediate) {
            if (byte == ShiftedKeyFinal && !SequenceEmpty && DigitsOnly) {
                State = Phase::Ground;
                return std::nullopt;
            }
            DigitsOnly = false;
            SequenceEmpty = false;
            return std::nullopt;
        }
        State = Phase::Ground;
        if (byte >= FirstFinal && byte <= LastFinal) {
            return std::nullopt;
        }
        break; // a byte no CSI holds: read afresh

    case Phase::LinuxFunction:
        State = Phase::Ground;
        if (IsPrintableAscii(byte)) {
            return std::nullopt;
        }
        break;

    case Phase::MouseReport:
        if (--RawLeft == 0) {
            State = Phase::Ground;
        }
        return std::nullopt;

    case Phase::SingleShift:
        if (byte >= FirstParameter && byte <= LastParameter) {
            ShiftHasParameters = true;
            return std::nullopt;
        }
        State = Phase::Ground;
        if (IsPrintableAscii(byte)) {
            return ShiftHasParameters ? std::nullopt : KeypadKey(byte);
        }
        break;

    case Phase::String:
        if (StringUtf8Left > 0 && IsContinuation(byte)) {
            if (StringAfterC2 && byte <= LastC1) {
                return C1Control(byte); // C2 80..C2 9F: a C1 control in UTF-8
            }
            StringAfterC2 = false;
            --StringUtf8Left;
            return std::nullopt;
        }
        StringUtf8Left = 0;
        StringAfterC2 = false;
        if (byte == Bell || byte == Cancel || byte == Substitute) {
            State = Phase::Ground;
            return std::nullopt;
        }
        if (byte == Esc) {
            State = Phase::Escape; // ST, or the start of whatever comes next
            return std::nullopt;
        }
        if (byte == '\r' || byte == '\n') {
            State = Phase::Ground;
            break;
        }
        if (byte >= FirstC1 && byte <= LastC1) {
            return C1Control(byte);
        }
        StringUtf8Left = ContinuationsAfter(byte);
        StringAfterC2 = byte == FirstLead2;
        return std::nullopt;

    case Phase::Utf8:
        if (IsContinuation(byte)) {
            Utf8Value = (Utf8Value << 6) | (byte & 0x3Fu);
            if (--Utf8Left > 0) {
                return std::nullopt;
            }
            State = Phase::Ground;
            if (Utf8Value < Utf8Min) {
                return std::nullopt; // overlong
            }
            if (Utf8Value >= FirstC1 && Utf8Value <= LastC1) {
                return C1Control(Utf8Value);
            }
            if (Utf8Value >= FirstLatin1 && Utf8Value <= LastLatin1) {
                return static_cast<Key>(Utf8Value);
            }
            return std::nullopt;
        }
        State = Phase::Ground; // malformed: drop the character, read this byte afresh
        break;
    }
    return Afresh(byte, afterCr);
}

// A byte outside any sequence or character.
std::optional<Key> KeyDecoder::Afresh(std::uint8_t byte, bool afterCr) {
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
        State = Phase::Escape;
        return std::nullopt;
    }
    if (byte < FirstPrintable) {
        return std::nullopt;
    }
    if (byte < ContinuationTag) {
        return Key{byte};
    }
    if (byte <= LastC1) {
        return C1Control(byte);
    }
    // A lead byte waits for the rest, with the smallest code point its length may carry (a
    // smaller one is an overlong form); a stray byte gives nothing.
    Utf8Left = ContinuationsAfter(byte);
    if (Utf8Left > 0) {
        static constexpr std::uint32_t Smallest[] = {0, 0x80, 0x800, 0x10000};
        static constexpr std::uint8_t ValueBits[] = {0, 0x1F, 0x0F, 0x07};
        State = Phase::Utf8;
        Utf8Value = byte & ValueBits[Utf8Left];
        Utf8Min = Smallest[Utf8Left];
    }
    return std::nullopt;
}

// A C1 control, wherever it comes (it ends any string it meets): an introducer starts its
// sequence, ST and the rest give nothing.
std::optional<Key> KeyDecoder::C1Control(std::uint32_t code) {
    switch (code) {
    case CsiByte:
        StartSequence(Phase::ControlSequence);
        break;
    case Ss3Byte:
        StartSequence(Phase::SingleShift);
        break;
    case DcsByte:
    case OscByte:
    case SosByte:
    case PmByte:
    case ApcByte:
        StartSequence(Phase::String);
        break;
    default:
        State = Phase::Ground;
        break;
    }
    return std::nullopt;
}
