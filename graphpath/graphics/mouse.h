// The mouse interface: register calls to a driver (functions 1, 2, 3, 5 and 6), the operations
// the editor uses, and OpenGraphics.
#pragma once

#include <cstdint>

struct MouseRegisters {
    std::uint16_t AX = 0, BX = 0, CX = 0, DX = 0;
};

// Status (buttons down: bit 0 left, bit 1 right, bit 2 middle), count of presses or releases of
// the asked button since the previous query of the same kind, and the position of the latest one.
struct MouseButtonInfo {
    std::int16_t Status = 0, Count = 0, X = 0, Y = 0;
};

// The one record that the editor passes to both queries.
extern MouseButtonInfo MouseInfo;

// What answers MouseCall: the platform's driver, or a scripted one in tests.
class MouseDriver {
public:
    virtual ~MouseDriver() = default;
    virtual void Interrupt(MouseRegisters& registers) = 0;
};
void SetMouseDriver(MouseDriver* driver);

// The driver behaviour the editor relies on, fed with events by a platform or a script:
// - functions 1 and 2 move a nesting counter; the cursor starts hidden and shows only when every
//   hide has been matched, and a show while visible changes nothing;
// - function 3 answers the position, always clamped to 0..639 and 0..479;
// - functions 5 and 6 answer the presses or releases of one button since the last query of the
//   same function for that button and reset that count; none are lost between queries.
class CountingMouseDriver : public MouseDriver {
public:
    void Interrupt(MouseRegisters& registers) override;

    void MoveTo(int x, int y);
    void Press(int button);
    void Release(int button);

    bool CursorVisible() const { return HideLevel == 0; }
    int X() const { return PosX; }
    int Y() const { return PosY; }

protected:
    // Called at the start of every query before it is answered: take in new events. A platform
    // also shows the screen here when it has changed, and waits briefly when nothing is new.
    virtual void Pump() {}
    // Called when functions 1 and 2 change the visibility.
    virtual void CursorVisibilityChanged(bool /*visible*/) {}
    // True while Pump runs for a press or release query (functions 5 and 6): the queries that
    // programs repeat in their waiting loops, so the ones where a platform may wait briefly for
    // input when nothing is new. Position queries answer at once.
    bool PollingQuery() const { return Polling; }

private:
    int HideLevel = -1;
    int PosX = 0, PosY = 0;
    int Down = 0;
    bool Polling = false;
    struct Counter {
        std::uint16_t Count = 0;
        std::int16_t X = 0, Y = 0;
    };
    Counter Presses[3], Releases[3];
};

void MouseCall(MouseRegisters& registers);
void MouseShow();
void MouseHide();
void MousePosition(std::int16_t& x, std::int16_t& y);
void MousePressInfo(std::uint16_t button, MouseButtonInfo& info);
void MouseReleaseInfo(std::uint16_t button, MouseButtonInfo& info);
bool MouseIn(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);

// Opens the 640 x 480, 16-colour screen: InitGraph with driver 9, mode 2 and an empty path.
void OpenGraphics();
