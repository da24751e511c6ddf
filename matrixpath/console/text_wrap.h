// Text cut into lines for a terminal narrower than the text, for the messages the screen writer
// shows itself (the size notice, the last line at exit).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A text in lines of at most `width` characters that never cuts a word: lines break at blanks
// (the blanks at a break go) and after a colon (as in "1A2B:0042"); the blanks within a line
// stay as they are; a word wider than `width` is left out whole. `complete` tells whether every
// word found room.
std::vector<std::string> WrapWords(std::string_view text, int width, bool* complete = nullptr);

// The lines of the first of `texts` that fits whole in `width` x `rows`, or nothing when none
// does.
std::optional<std::vector<std::string>> FirstThatFits(const std::vector<std::string>& texts,
                                                      int width, int rows);
