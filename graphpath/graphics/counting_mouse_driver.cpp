#include "graphpath/graphics/counting_mouse_driver.h"

#include "graphpath/graphics/graphics.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace {

// Counts stay readable as the signed count of MouseButtonInfo, however many events pile up.
constexpr std::uint16_t MaxCount = std::numeric_limits<std::int16_t>::max();

// Button changes the queue holds at most: one place is kept for the latest position.
constexpr std::size_t ButtonChangeRoom = CountingMouseDriver::QueueCapacity - 1;

// Positions are answered in 16 bits; a pointer further off the picture is as far as that.
int Bounded(int coordinate) {
    return std::clamp<int>(coordinate, std::numeric_limits<std::int16_t>::min(),
                           std::numeric_limits<std::int16_t>::max());
}

std::size_t ButtonsIn(int set) {
    return static_cast<std::size_t>(std::popcount(static_cast<unsigned>(set)));
}

std::uint16_t Word(int value) {
    return static_cast<std::uint16_t>(value);
}

bool IsButton(int button) {
    return button >= 0 && button < MouseButtonCount;
}

} // namespace

void CountingMouseDriver::Interrupt(MouseRegisters& registers) {
    switch (registers.AX) {
    case MouseShowFunction:
        if (HideLevel < 0 && ++HideLevel == 0) {
            CursorVisibilityChanged(true);
        }
        break;
    case MouseHideFunction:
        if (HideLevel-- == 0) {
            CursorVisibilityChanged(false);
        }
        break;
    case MousePositionFunction:
        Pump();
        registers.BX = Word(Down);
        registers.CX = Word(PosX);
        registers.DX = Word(PosY);
        break;
    case MousePressFunction:
    case MouseReleaseFunction:
        AnswerButtonQuery(registers);
        break;
    default:
        break; // functions this driver does not offer leave the registers as they are
    }
}

void CountingMouseDriver::AnswerButtonQuery(MouseRegisters& registers) {
    const std::uint16_t button = registers.BX;
    const bool presses = registers.AX == MousePressFunction;
    const auto counted = [&] {
        if (button >= MouseButtonCount) {
            return std::uint16_t{0}; // no such button: nothing was ever counted for it
        }
        return (presses ? Presses[button] : Releases[button]).Count;
    };

    // A query that has a count to report takes nothing more in: what is queued behind the press
    // it reports must not move the cursor away before the program has read the press's position.
    Pump();
    bool news = counted() == 0 && TakeQueued();
    const auto quiet = [&] {
        return !news && counted() == 0 && ScreenVersion() == ScreenAtLastButtonQuery;
    };
    if (quiet() && LastButtonQueryQuiet) {
        Idle();
        news = TakeQueued();
    }
    LastButtonQueryQuiet = quiet();
    ScreenAtLastButtonQuery = ScreenVersion();

    registers.AX = Word(Down);
    if (button < MouseButtonCount) {
        Counter& counter = presses ? Presses[button] : Releases[button];
        registers.BX = counter.Count;
        registers.CX = Word(counter.X);
        registers.DX = Word(counter.Y);
        counter.Count = 0;
    } else {
        registers.BX = 0;
        registers.CX = Word(PosX);
        registers.DX = Word(PosY);
    }
}

void CountingMouseDriver::MoveTo(int x, int y) {
    PosX = Bounded(x);
    PosY = Bounded(y);
}

// A press off the picture is not counted, and neither is the release that ends it.
void CountingMouseDriver::Press(int button) {
    if (!IsButton(button)) {
        return;
    }
    const int bit = 1 << button;
    if (!OnScreen(PosX, PosY)) {
        PressedOffPicture |= bit;
        return;
    }
    PressedOffPicture &= ~bit;
    Down |= bit;
    Counter& counter = Presses[button];
    counter.Count =
        std::min<std::uint16_t>(static_cast<std::uint16_t>(counter.Count + 1), MaxCount);
    counter.X = static_cast<std::int16_t>(PosX);
    counter.Y = static_cast<std::int16_t>(PosY);
}

void CountingMouseDriver::Release(int button) {
    if (!IsButton(button)) {
        return;
    }
    const int bit = 1 << button;
    if ((PressedOffPicture & bit) != 0) {
        PressedOffPicture &= ~bit;
        return;
    }
    Down &= ~bit;
    Counter& counter = Releases[button];
    counter.Count =
        std::min<std::uint16_t>(static_cast<std::uint16_t>(counter.Count + 1), MaxCount);
    counter.X = static_cast<std::int16_t>(PosX);
    counter.Y = static_cast<std::int16_t>(PosY);
}

void CountingMouseDriver::QueueMove(int x, int y) {
    QueuedX = Bounded(x);
    QueuedY = Bounded(y);
    if (QueueSize > 0 && Last().What == QueuedInput::Moved) {
        Last().X = QueuedX; // only the latest position of a run of moves matters
        Last().Y = QueuedY;
        return;
    }
    Enqueue({QueuedInput::Moved, 0, QueuedX, QueuedY});
}

void CountingMouseDriver::QueuePress(int button, int x, int y) {
    if (!IsButton(button)) {
        return;
    }
    const int bit = 1 << button;
    if ((QueuedDown & bit) != 0) {
        QueueRelease(button, QueuedX, QueuedY); // its release went unseen
    }
    QueuedDown |= bit;
    // The press, and a place for every release kept, its own among them.
    if (ButtonChangesQueued() + 1 + ButtonsIn(ReleasesKept()) > ButtonChangeRoom) {
        DroppedPresses |= bit; // no room for the press and its release: both are dropped
        QueueMove(x, y);
        return;
    }
    QueuedX = Bounded(x);
    QueuedY = Bounded(y);
    DropTrailingMove();
    Enqueue({QueuedInput::Pressed, static_cast<std::uint8_t>(button), QueuedX, QueuedY});
}

void CountingMouseDriver::QueueRelease(int button, int x, int y) {
    if (!IsButton(button)) {
        return;
    }
    const int bit = 1 << button;
    if ((QueuedDown & bit) == 0 || (DroppedPresses & bit) != 0) {
        // Up already (released when the pointer was lost), or the end of a dropped press: the
        // pointer is there all the same.
        QueuedDown &= ~bit;
        DroppedPresses &= ~bit;
        QueueMove(x, y);
        return;
    }
    QueuedDown &= ~bit;
    QueuedX = Bounded(x);
    QueuedY = Bounded(y);
    DropTrailingMove(); // the release takes the place kept for it since the press
    Enqueue({QueuedInput::Released, static_cast<std::uint8_t>(button), QueuedX, QueuedY});
}

void CountingMouseDriver::QueueButtons(int buttonsDown, int x, int y) {
    bool changed = false;
    for (int button = 0; button < MouseButtonCount; ++button) {
        const int bit = 1 << button;
        if ((buttonsDown & bit) != (QueuedDown & bit)) {
            if ((buttonsDown & bit) != 0) {
                QueuePress(button, x, y);
            } else {
                QueueRelease(button, x, y);
            }
            changed = true;
        }
    }
    if (!changed) {
        QueueMove(x, y);
    }
}

bool CountingMouseDriver::QueuePointerLost() {
    return QueueButtonsUp(0);
}

bool CountingMouseDriver::QueueButtonsUp(int buttonsDown) {
    bool released = false;
    for (int button = 0; button < MouseButtonCount; ++button) {
        const int bit = 1 << button;
        if ((QueuedDown & bit) != 0 && (buttonsDown & bit) == 0) {
            QueueRelease(button, QueuedX, QueuedY);
            released = true;
        }
    }
    return released;
}

bool CountingMouseDriver::QueueHasRoom() const {
    // Every button may go down in one input, each needing a place for itself and its release.
    constexpr std::size_t WorstInput = 2 * MouseButtonCount;
    return ButtonChangesQueued() + ButtonsIn(ReleasesKept()) + WorstInput <= ButtonChangeRoom;
}

CountingMouseDriver::QueuedInput& CountingMouseDriver::Last() {
    return Queue[(QueueHead + QueueSize - 1) % QueueCapacity];
}

std::size_t CountingMouseDriver::ButtonChangesQueued() const {
    const bool trailingMove =
        QueueSize > 0 &&
        Queue[(QueueHead + QueueSize - 1) % QueueCapacity].What == QueuedInput::Moved;
    return QueueSize - (trailingMove ? 1 : 0);
}

// The program takes a button change in together with the moves before it, so a move followed by
// a change is never seen on its own.
void CountingMouseDriver::DropTrailingMove() {
    if (QueueSize > 0 && Last().What == QueuedInput::Moved) {
        --QueueSize;
    }
}

// Button changes never take the place kept for the latest position, so there is always room;
// should there not be, nothing is written outside the queue.
void CountingMouseDriver::Enqueue(const QueuedInput& input) {
    if (QueueSize == QueueCapacity) {
        return;
    }
    Queue[(QueueHead + QueueSize) % QueueCapacity] = input;
    ++QueueSize;
}

void CountingMouseDriver::Apply(const QueuedInput& input) {
    MoveTo(input.X, input.Y);
    if (input.What == QueuedInput::Pressed) {
        Press(input.Button);
    } else if (input.What == QueuedInput::Released) {
        Release(input.Button);
    }
}

bool CountingMouseDriver::TakeQueued() {
    bool taken = false;
    while (QueueSize > 0) {
        const QueuedInput input = Queue[QueueHead];
        QueueHead = (QueueHead + 1) % QueueCapacity;
        --QueueSize;
        Apply(input);
        taken = true;
        if (input.What != QueuedInput::Moved) {
            break; // one button change per query; the rest waits for the next queries
        }
    }
    return taken;
}
