/*
 * Appends JSON text to one growing string, with a single flag telling whether the next value needs
 * a comma before it. Values and opening brackets go through BeforeValue, which settles the comma;
 * closing brackets skip it and leave the flag set, since a closed array or object is itself a
 * finished value. Nesting is not tracked, so the caller must pair opens and closes.
 */
#include "graphpath/page/json_text.h"

#include <cstdio>

void JsonText::BeforeValue() {
    if (NeedComma) {
        Out += ',';
    }
    NeedComma = true;
}

JsonText& JsonText::Number(long long value) {
    BeforeValue();
    Out += std::to_string(value);
    return *this;
}

// Quotes and backslashes escaped, control characters as \u00XX; every other byte as it is (the
// program's texts are ASCII).
JsonText& JsonText::Text(std::string_view text) {
    BeforeValue();
    Out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            Out += '\\';
            Out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            Out += escaped;
        } else {
            Out += c;
        }
    }
    Out += '"';
    return *this;
}

JsonText& JsonText::Null() {
    BeforeValue();
    Out += "null";
    return *this;
}

JsonText& JsonText::Bool(bool value) {
    BeforeValue();
    Out += value ? "true" : "false";
    return *this;
}

JsonText& JsonText::Name(std::string_view name) {
    Text(name);
    Out += ':';
    // The value must follow the colon directly, without a comma.
    NeedComma = false;
    return *this;
}

JsonText& JsonText::OpenArray() {
    BeforeValue();
    Out += '[';
    NeedComma = false;
    return *this;
}

JsonText& JsonText::CloseArray() {
    Out += ']';
    NeedComma = true;
    return *this;
}

JsonText& JsonText::OpenObject() {
    BeforeValue();
    Out += '{';
    NeedComma = false;
    return *this;
}

JsonText& JsonText::CloseObject() {
    Out += '}';
    NeedComma = true;
    return *this;
}

void JsonText::Clear() {
    Out.clear();
    NeedComma = false;
}
