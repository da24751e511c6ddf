// The form of the run-time error line, checked by hand (std::regex trips gcc 12's
// maybe-uninitialized warning under the sanitizers).
#pragma once

#include <string>

inline bool IsHexDigits(const std::string& text) {
    for (char ch : text) {
        if (!((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F'))) {
            return false;
        }
    }
    return !text.empty();
}

// "XXXX:XXXX" with capital hexadecimal digits.
inline bool IsFailurePoint(const std::string& text) {
    return text.size() == 9 && text[4] == ':' && IsHexDigits(text.substr(0, 4)) &&
           IsHexDigits(text.substr(5));
}

// "Runtime error 106 at XXXX:XXXX."
inline bool IsRuntimeError106(const std::string& line) {
    const std::string head = "Runtime error 106 at ";
    return line.size() == head.size() + 10 && line.compare(0, head.size(), head) == 0 &&
           IsFailurePoint(line.substr(head.size(), 9)) && line.back() == '.';
}
