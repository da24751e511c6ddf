// Arbitrary key bytes, through the real key decoder, into the console's line input, ReadNumber,
// ReadText and AskRepeat on the model, with every screen through the changed-cells writer at a
// terminal size taken from the input and through the plain-text transcript
// (console_input_session.h): no sanitizer report, the cursor always on the screen, every line
// within 126 characters, and the only ways out the program's own ends.
#include "fuzz/console_input_session.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    PlayConsoleInput(data, size);
    return 0;
}
