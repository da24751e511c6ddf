// The mouse interface over a driver reached through MouseCall, the counting driver that the
// platform and the test scripts build on, and OpenGraphics.
#include "graphpath/graphics/mouse.h"

#include "graphpath/graphics/graphics.h"

#include <algorithm>
#include <limits>

MouseButtonInfo MouseInfo;

namespace {

// The four words every operation hands to the driver; BX, CX and DX keep what the previous
// call left where a function does not use them.
MouseRegisters Registers;
MouseDriver* Driver = nullptr;

enum : std::uint16_t {
    FunctionShow = 1,
    FunctionHide = 2,
    FunctionPosition = 3,
    FunctionPressInfo = 5,
    FunctionReleaseInfo = 6,
};

constexpr int ButtonCount = 3;

// Counts stay readable as the signed count of MouseButtonInfo, however many events pile up.
constexpr std::uint16_t MaxCount = std::numeric_limits<std::int16_t>::max();

std::uint16_t Word(int value) {
    return static_cast<std::uint16_t>(value);
}

} // namespace

void SetMouseDriver(MouseDriver* driver) {
    Driver = driver;
}

void CountingMouseDriver::Interrupt(MouseRegisters& registers) {
    switch (registers.AX) {
    case FunctionShow:
        if (HideLevel < 0 && ++HideLevel == 0) {
            CursorVisibilityChanged(true);
        }
        break;
    case FunctionHide:
        if (HideLevel-- == 0) {
            CursorVisibilityChanged(false);
        }
        break;
    case FunctionPosition:
        Pump();
        registers.BX = Word(Down);
        registers.CX = Word(PosX);
        registers.DX = Word(PosY);
        break;
    case FunctionPressInfo:
    case FunctionReleaseInfo: {
        Polling = true;
        Pump();
        Polling = false;
        const std::uint16_t button = registers.BX;
        const bool presses = registers.AX == FunctionPressInfo;
        registers.AX = Word(Down);
        if (button < ButtonCount) {
            Counter& counter = presses ? Presses[button] : Releases[button];
            registers.BX = counter.Count;
            registers.CX = Word(counter.X);
            registers.DX = Word(counter.Y);
            counter.Count = 0;
        } else {
            // No such button: nothing was ever counted for it.
            registers.BX = 0;
            registers.CX = Word(PosX);
            registers.DX = Word(PosY);
        }
        break;
    }
    default:
        break; // functions this driver does not offer leave the registers as they are
    }
}

void CountingMouseDriver::MoveTo(int x, int y) {
    PosX = std::clamp(x, 0, ScreenWidth - 1);
    PosY = std::clamp(y, 0, ScreenHeight - 1);
}

void CountingMouseDriver::Press(int button) {
    if (button < 0 || button >= ButtonCount) {
        return;
    }
    Down |= 1 << button;
    Counter& counter = Presses[button];
    counter.Count =
        std::min<std::uint16_t>(static_cast<std::uint16_t>(counter.Count + 1), MaxCount);
    counter.X = static_cast<std::int16_t>(PosX);
    counter.Y = static_cast<std::int16_t>(PosY);
}

void CountingMouseDriver::Release(int button) {
    if (button < 0 || button >= ButtonCount) {
        return;
    }
    Down &= ~(1 << button);
    Counter& counter = Releases[button];
    counter.Count =
        std::min<std::uint16_t>(static_cast<std::uint16_t>(counter.Count + 1), MaxCount);
    counter.X = static_cast<std::int16_t>(PosX);
    counter.Y = static_cast<std::int16_t>(PosY);
}

// With no driver the registers come back untouched, as from an interrupt nobody answers.
void MouseCall(MouseRegisters& registers) {
    if (Driver != nullptr) {
        Driver->Interrupt(registers);
    }
}

void MouseShow() {
    Registers.AX = FunctionShow;
    MouseCall(Registers);
}

void MouseHide() {
    Registers.AX = FunctionHide;
    MouseCall(Registers);
}

void MousePosition(std::int16_t& x, std::int16_t& y) {
    Registers.AX = FunctionPosition;
    MouseCall(Registers);
    x = static_cast<std::int16_t>(Registers.CX);
    y = static_cast<std::int16_t>(Registers.DX);
}

namespace {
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

void MousePressInfo(std::uint16_t button, MouseButtonInfo& info) {
    ButtonQuery(FunctionPressInfo, button, info);
}

void MouseReleaseInfo(std::uint16_t button, MouseButtonInfo& info) {
    ButtonQuery(FunctionReleaseInfo, button, info);
}

bool MouseIn(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
    std::int16_t x = 0;
    std::int16_t y = 0;
    MousePosition(x, y);
    return x1 <= x && x <= x2 && y1 <= y && y <= y2;
}

void OpenGraphics() {
    int driver = 9; // VGA
    InitGraph(driver, 2, "");
}
