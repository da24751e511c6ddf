#include "matrixpath/console/text_wrap.h"

#include <algorithm>

std::vector<std::string> WrapText(std::string_view text, int width) {
    const auto room = static_cast<std::size_t>(std::max(width, 1));
    std::vector<std::string> lines;
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t blank = text.find(' ', at);
        std::string_view word =
            text.substr(at, blank == std::string_view::npos ? std::string_view::npos : blank - at);
        at = blank == std::string_view::npos ? text.size() : blank + 1;
        while (!word.empty()) {
            const std::size_t needed = line.empty() ? word.size() : line.size() + 1 + word.size();
            if (needed <= room) {
                if (!line.empty()) {
                    line += ' ';
                }
                line += word;
                word = {};
            } else if (!line.empty()) {
                lines.push_back(line);
                line.clear();
            } else { // a word longer than a line: as much as fits, the rest on the next
                lines.emplace_back(word.substr(0, room));
                word.remove_prefix(room);
            }
        }
    }
    if (!line.empty()) {
        lines.push_back(line);
    }
    return lines;
}
