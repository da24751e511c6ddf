// Arbitrary file bytes through the picture reader, drawn at a corner inside the screen and at
// one where most of the picture falls off it.
#include "graphpath/graphics/bmp.h"
#include "graphpath/graphics/graphics.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool opened = [] {
        SetDisplayDevice(nullptr); // the screen in memory
        int driver = 9;
        InitGraph(driver, 2, "");
        return true;
    }();
    (void)opened;
    ShowBmpBytes(0, 0, data, size);
    ShowBmpBytes(620, -10, data, size);
    return 0;
}
