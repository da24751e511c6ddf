// The mouse interface over a driver reached through MouseCall, and OpenGraphics.
#include "graphpath/graphics/mouse.h"

#include "graphpath/graphics/graphics.h"

MouseButtonInfo MouseInfo;

namespace {

// The four words every operation hands to the driver; BX, CX and DX keep what the previous
// call left where a function does not use them.
MouseRegisters Registers;
MouseDriver* Driver = nullptr;

void ButtonQuery(std::uint16_t function, std::uint16_t button, MouseButtonInfo& info) {
    Registers.AX = function;
    Registers.BX = button;
    MouseCall(Registers);
    info.Status = static_cast<std::int16_t>(Registers.AX);
    info.Count = static_cast<std::int16_t>(Registers.BX);
    info.X = static_cast<std::int16_t>(Registers.CX);
    info.Y = static_cast<std::int16_t>(Registers.DX);
}

} // namespace

void SetMouseDriver(MouseDriver* driver) {
    Driver = driver;
}

void MouseCall(MouseRegisters& registers) {
    if (Driver != nullptr) {
        Driver->Interrupt(registers);
    }
}

void MouseShow() {
    Registers.AX = MouseShowFunction;
    MouseCall(Registers);
}

void MouseHide() {
    Registers.AX = MouseHideFunction;
    MouseCall(Registers);
}

void MousePosition(std::int16_t& x, std::int16_t& y) {
    Registers.AX = MousePositionFunction;
    MouseCall(Registers);
    x = static_cast<std::int16_t>(Registers.CX);
    y = static_cast<std::int16_t>(Registers.DX);
}

void MousePressInfo(std::uint16_t button, MouseButtonInfo& info) {
    ButtonQuery(MousePressFunction, button, info);
}

void MouseReleaseInfo(std::uint16_t button, MouseButtonInfo& info) {
    ButtonQuery(MouseReleaseFunction, button, info);
}

// Every rectangle is an area of the picture: a cursor off the picture (beside it in the window,
// or beyond the window) lies in none, whatever the rectangle, so that a release there is never in
// the close area, which reaches one pixel past the screen's right edge.
bool MouseIn(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
    std::int16_t x = 0;
    std::int16_t y = 0;
    MousePosition(x, y);
    return OnScreen(x, y) && PixelRect{x1, y1, x2, y2}.Contains(x, y);
}

void OpenGraphics() {
    int driver = 9; // VGA
    InitGraph(driver, 2, "");
}
