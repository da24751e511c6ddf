// The one way to end the program from deep inside: thrown by the console (run-time error 106,
// Ctrl-Break, end of input) or by the terminal (SIGTERM, SIGHUP), caught in main after the
// terminal has been restored.
#pragma once

struct ProgramEnd {
    int ExitCode = 0;
    int Signal = 0; // a terminating signal to re-raise once the terminal is restored, or 0
};

inline constexpr int ExitChoiceSix = 0;
inline constexpr int ExitRuntimeError = 106;
inline constexpr int ExitBreak = 255;
// End of input (a pipe or file that runs out, a terminal that went away): a clean end, as if
// the user had chosen 6, because a script of keys that stops early has nothing more to say.
inline constexpr int ExitEndOfInput = 0;
