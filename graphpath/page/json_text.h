// A small writer of JSON text for what the page's C++ hands to its JavaScript: numbers, texts,
// null, and arrays and objects opened and closed in order. Commas are placed by the writer.
#pragma once

#include <string>
#include <string_view>

class JsonText {
public:
    JsonText& Number(long long value);
    JsonText& Text(std::string_view text);
    JsonText& Null();
    JsonText& Bool(bool value);
    // Inside an object: the name of the next value.
    JsonText& Name(std::string_view name);
    JsonText& OpenArray();
    JsonText& CloseArray();
    JsonText& OpenObject();
    JsonText& CloseObject();

    const std::string& Result() const { return Out; }
    void Clear();

private:
    void BeforeValue();
    std::string Out;
    bool NeedComma = false;
};
