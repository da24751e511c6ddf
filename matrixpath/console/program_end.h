// The one way to end the program from deep inside: thrown by the console (run-time error 106,
// Ctrl-Break, end of input) or by the terminal (a terminating signal, lost output, input that
// cannot be read), caught in main after the terminal has been restored.
#pragma once

struct ProgramEnd {
    int ExitCode = 0;
    int Signal = 0; // a terminating signal to re-raise once the terminal is restored, or 0
    int Error = 0;  // the errno of a failed write or read, for the message on stderr, or 0
};

inline constexpr int ExitChoiceSix = 0;
inline constexpr int ExitRuntimeError = 106;
inline constexpr int ExitBreak = 255;
// End of input (a pipe or file that runs out, a terminal that went away): a clean end, as if
// the user had chosen 6, because a script of keys that stops early has nothing more to say.
inline constexpr int ExitEndOfInput = 0;
// Standard input could not be read (closed, or a read error): the values of the usual
// EX_NOINPUT and EX_IOERR.
inline constexpr int ExitInputLost = 66;
// Output was lost (a full disk, an I/O error, a pipe whose reader went away).
inline constexpr int ExitOutputLost = 74;

// The status a shell sees for a process ended by `signal`.
inline constexpr int ExitBySignal(int signal) {
    return 128 + signal;
}
