// The mouse interface the editor uses: the queries and the cursor's show and hide over the driver
// that MouseCall reaches, and OpenGraphics. The counting driver comes with it, as the driver
// every platform and test script builds on.
#pragma once

#include "graphpath/graphics/counting_mouse_driver.h"
#include "graphpath/graphics/mouse_driver.h"

#include <cstdint>

// Status (buttons down: bit 0 left, bit 1 right, bit 2 middle), count of presses or releases of
// the asked button since the previous query of the same kind, and the position of the latest one.
struct MouseButtonInfo {
    std::int16_t Status = 0, Count = 0, X = 0, Y = 0;
};

// The one record that the editor passes to both queries.
extern MouseButtonInfo MouseInfo;

void MouseShow();
void MouseHide();
void MousePosition(std::int16_t& x, std::int16_t& y);
void MousePressInfo(std::uint16_t button, MouseButtonInfo& info);
void MouseReleaseInfo(std::uint16_t button, MouseButtonInfo& info);
// Whether the cursor lies in the rectangle (all four edges included) now; never while it is off
// the 640 x 480 picture.
bool MouseIn(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);

// Opens the 640 x 480, 16-colour screen: InitGraph with driver 9, mode 2 and an empty path.
void OpenGraphics();
