// The key decoder against sequences a terminal may send (fuzz/key_sequences_input.h makes them
// from the input, interleaved with typed keys). Exactly the typed keys must come out, in order:
// no part of a sequence becomes a key, and no sequence takes a key that follows it. The decoder
// is fed one byte at a time and has no timer, so a sequence split across reads, however far
// apart, is this same byte stream.
#include "fuzz/key_sequences_input.h"
#include "matrixpath/console/keys.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const KeySequences made = MakeKeySequences(data, size);
    KeyDecoder decoder;
    std::vector<Key> keys;
    for (char byte : made.Bytes) {
        if (auto key = decoder.Feed(static_cast<std::uint8_t>(byte))) {
            keys.push_back(*key);
        }
    }
    if (keys != made.Expected) {
        std::abort();
    }
    return 0;
}
