// The driver's side of the mouse interface: the four register words every call hands over, the
// function numbers a driver answers, and the one driver that MouseCall reaches.
#pragma once

#include <cstdint>

struct MouseRegisters {
    std::uint16_t AX = 0, BX = 0, CX = 0, DX = 0;
};

// Function numbers, put into AX.
inline constexpr std::uint16_t MouseShowFunction = 1;
inline constexpr std::uint16_t MouseHideFunction = 2;
inline constexpr std::uint16_t MousePositionFunction = 3;
inline constexpr std::uint16_t MousePressFunction = 5;   // BX: the button
inline constexpr std::uint16_t MouseReleaseFunction = 6; // BX: the button

// Buttons 0 (left), 1 (right) and 2 (middle); bit k of the status word is button k down.
inline constexpr int MouseButtonCount = 3;

// What answers MouseCall: the platform's counting driver, or a scripted one in tests.
class MouseDriver {
public:
    virtual ~MouseDriver() = default;
    virtual void Interrupt(MouseRegisters& registers) = 0;
};
void SetMouseDriver(MouseDriver* driver);

// Hands the four words to the driver, whose results replace them. With no driver the registers
// come back untouched, as from an interrupt nobody answers.
void MouseCall(MouseRegisters& registers);
