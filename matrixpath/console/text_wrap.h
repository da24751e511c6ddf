// Text cut into lines for a terminal narrower than the text, for the messages the screen writer
// shows itself.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// A text cut into lines of at most `width` characters at its blanks (a longer word is cut
// where the line ends).
std::vector<std::string> WrapText(std::string_view text, int width);
