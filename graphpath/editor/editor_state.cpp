/*
 * Holds the one state record and the text appending that cuts at the buffer's capacity.
 */
#include "graphpath/editor/editor_state.h"

#include <algorithm>
#include <charconv>

EditorState Editor;

void ShortText::Append(std::string_view text) {
    const std::size_t room = Capacity - Length;
    const std::size_t taken = std::min(room, text.size());
    std::copy_n(text.data(), taken, Chars.data() + Length);
    Length += taken;
}

void ShortText::AppendNumber(long value) {
    // A 64-bit long takes at most 20 characters with its sign, so the conversion always fits.
    std::array<char, 24> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    Append(std::string_view(digits.data(), static_cast<std::size_t>(result.ptr - digits.data())));
}

void ResetMatrix(DistanceMatrix& matrix) {
    ResetBlock(matrix, MaxNodes);
}
