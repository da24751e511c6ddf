/*
 * Fills lines greedily, word by word. Words splits the text into views into the caller's string,
 * which WrapWords copies into lines. FirstThatFits runs that on each text in turn and takes the
 * first that loses no word and needs few enough lines.
 */
#include "matrixpath/console/text_wrap.h"

#include <algorithm>

namespace {

// The words of a text with the blanks before each: a word ends at a blank or after a colon.
struct Word {
    std::string_view Blanks;
    std::string_view Text;
};

std::vector<Word> Words(std::string_view text) {
    std::vector<Word> words;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = text.find_first_not_of(' ', at);
        if (start == std::string_view::npos) {
            break;
        }
        std::size_t end = start;
        // Testing end == start takes at least one character, so the word after a colon is not
        // empty and the loop advances: "1A2B:0042" gives "1A2B:" and "0042", the second with empty
        // Blanks.
        while (end < text.size() && text[end] != ' ' && (end == start || text[end - 1] != ':')) {
            ++end;
        }
        words.push_back(Word{text.substr(at, start - at), text.substr(start, end - start)});
        at = end;
    }
    return words;
}

} // namespace

std::vector<std::string> WrapWords(std::string_view text, int width, bool* complete) {
    // A negative width would convert to a huge size; as 0 it leaves out every word.
    const auto room = static_cast<std::size_t>(std::max(width, 0));
    std::vector<std::string> lines;
    std::string line;
    bool open = false; // a line has been started
    bool all = true;
    bool first = true; // the text's first word, whose blanks are its indent
    for (const Word& word : Words(text)) {
        const bool indented = first;
        // Cleared even if the first word is left out, so no later word's blanks count as the
        // indent.
        first = false;
        if (word.Text.size() > room) {
            all = false;
            continue;
        }
        if (open && line.size() + word.Blanks.size() + word.Text.size() <= room) {
            line += word.Blanks;
            line += word.Text;
            continue;
        }
        if (open) {
            lines.push_back(line);
            line.clear();
        } else if (indented && word.Blanks.size() + word.Text.size() <= room) {
            line = word.Blanks; // the text's own indent, where it fits
        }
        line += word.Text;
        open = true;
    }
    if (open) {
        lines.push_back(line);
    }
    if (complete != nullptr) {
        *complete = all;
    }
    return lines;
}

std::optional<std::vector<std::string>> FirstThatFits(const std::vector<std::string>& texts,
                                                      int width, int rows) {
    for (const std::string& text : texts) {
        bool complete = false;
        std::vector<std::string> lines = WrapWords(text, width, &complete);
        // A blank text gives no lines and so fits in 0 rows: an empty list, not nullopt.
        if (complete && static_cast<int>(lines.size()) <= rows) {
            return lines;
        }
    }
    return std::nullopt;
}
