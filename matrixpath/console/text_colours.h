// The colours the program writes in, named as in its colour table, by their numbers in the
// standard 16-colour text palette (SetTextColor takes any of 0..15).
#pragma once

namespace TextColour {

inline constexpr int LightGrey = 7;     // headings, menu texts, prompts, answers, route output
inline constexpr int LightGreen = 10;   // table cells holding 0
inline constexpr int LightCyan = 11;    // the table's row numbers
inline constexpr int LightMagenta = 13; // the table's column numbers
inline constexpr int Yellow = 14;       // table cells holding NoLink
inline constexpr int White = 15;        // table cells holding any other distance

} // namespace TextColour
