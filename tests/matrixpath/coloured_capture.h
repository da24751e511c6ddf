// A pane of tmux captured with its colours (capture-pane -e) read back cell by cell: each row's
// characters and its colour map in the form of the model tests ("." for a blank, a hex digit for
// the PC colour number, "?" for the terminal's default colour). Any background colour other than
// the default is noted, as the program never sets one.
#pragma once

#include <sstream>
#include <string>
#include <vector>

struct ColouredRow {
    std::string Text;
    std::string Colours;
    bool BackgroundSet = false;
};

// The attributes in effect: capture-pane -e carries them from one row to the next.
struct Attributes {
    int Colour = -1; // ANSI 0..15, -1 for the default
    bool Bold = false;
};

inline ColouredRow ParseRow(const std::string& raw, Attributes& in) {
    static constexpr int PcColour[8] = {0, 4, 2, 6, 1, 5, 3, 7}; // ANSI order to PC order
    ColouredRow row;
    int& colour = in.Colour;
    bool& bold = in.Bold;
    for (std::size_t i = 0; i < raw.size();) {
        if (raw[i] == '\x1b' && i + 1 < raw.size() && raw[i + 1] == '[') {
            std::size_t end = raw.find_first_of("ABCDEFGHJKSTfmsu", i + 2);
            if (end == std::string::npos) {
                break;
            }
            if (raw[end] == 'm') {
                std::vector<int> params;
                std::stringstream list(raw.substr(i + 2, end - i - 2));
                for (std::string p; std::getline(list, p, ';');) {
                    params.push_back(p.empty() ? 0 : std::stoi(p));
                }
                if (params.empty()) {
                    params.push_back(0);
                }
                for (std::size_t k = 0; k < params.size(); ++k) {
                    const int p = params[k];
                    if (p == 0) {
                        colour = -1, bold = false;
                    } else if (p == 1) {
                        bold = true;
                    } else if (p == 22) {
                        bold = false;
                    } else if (p >= 30 && p <= 37) {
                        colour = p - 30;
                    } else if (p == 39) {
                        colour = -1;
                    } else if (p >= 90 && p <= 97) {
                        colour = p - 90 + 8;
                    } else if (p == 38 && k + 2 < params.size() && params[k + 1] == 5) {
                        colour = params[k + 2];
                        k += 2;
                    } else if ((p >= 40 && p <= 47) || (p >= 100 && p <= 107) || p == 48) {
                        row.BackgroundSet = true;
                    }
                }
            }
            i = end + 1;
            continue;
        }
        const char ch = raw[i++];
        row.Text.push_back(ch);
        if (ch == ' ') {
            row.Colours.push_back('.');
        } else if (colour < 0) {
            row.Colours.push_back('?');
        } else {
            int pc = PcColour[colour & 7] + (colour >= 8 || bold ? 8 : 0);
            row.Colours.push_back("0123456789abcdef"[pc]);
        }
    }
    row.Colours.erase(row.Colours.find_last_not_of('.') + 1);
    return row;
}

inline std::vector<ColouredRow> ParseRows(const std::vector<std::string>& raw) {
    Attributes attributes;
    std::vector<ColouredRow> rows;
    for (const auto& line : raw) {
        rows.push_back(ParseRow(line, attributes));
    }
    return rows;
}
