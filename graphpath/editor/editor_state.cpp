#include "graphpath/editor/editor_state.h"

#include <algorithm>
#include <charconv>

EditorState Program;

void ShortText::Append(std::string_view text) {
    const std::size_t room = Capacity - Length;
    const std::size_t taken = std::min(room, text.size());
    std::copy_n(text.data(), taken, Chars.data() + Length);
    Length += taken;
}

void ShortText::AppendNumber(long value) {
    std::array<char, 24> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    Append(std::string_view(digits.data(), static_cast<std::size_t>(result.ptr - digits.data())));
}

void ResetMatrix(DistanceMatrix& matrix) {
    for (std::size_t from = 1; from <= MaxNodes; ++from) {
        for (std::size_t to = 1; to <= MaxNodes; ++to) {
            matrix[from][to] = from == to ? std::int16_t{0} : NoLink;
        }
    }
}
