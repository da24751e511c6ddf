#include "graphpath/graphics/counting_mouse_driver.h"

#include "graphpath/graphics/graphics.h"

#include <algorithm>
#include <limits>

namespace {

// Counts stay readable as the signed count of MouseButtonInfo, however many events pile up.
constexpr std::uint16_t MaxCount = std::numeric_limits<std::int16_t>::max();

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
    PosX = std::clamp(x, 0, ScreenWidth - 1);
    PosY = std::clamp(y, 0, ScreenHeight - 1);
}

void CountingMouseDriver::Press(int button) {
    if (!IsButton(button)) {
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
    if (!IsButton(button)) {
        return;
    }
    Down &= ~(1 << button);
    Counter& counter = Releases[button];
    counter.Count =
        std::min<std::uint16_t>(static_cast<std::uint16_t>(counter.Count + 1), MaxCount);
    counter.X = static_cast<std::int16_t>(PosX);
    counter.Y = static_cast<std::int16_t>(PosY);
}

void CountingMouseDriver::QueueMove(int x, int y) {
    if (QueueSize > 0) {
        QueuedInput& last = Queue[(QueueHead + QueueSize - 1) % QueueCapacity];
        if (last.What == QueuedInput::Moved) {
            last.X = x; // only the latest position of a run of moves matters
            last.Y = y;
            return;
        }
    }
    Enqueue({QueuedInput::Moved, 0, x, y});
}

void CountingMouseDriver::QueuePress(int button, int x, int y) {
    if (IsButton(button)) {
        QueuedDown |= 1 << button;
        Enqueue({QueuedInput::Pressed, static_cast<std::uint8_t>(button), x, y});
    }
}

void CountingMouseDriver::QueueRelease(int button, int x, int y) {
    if (IsButton(button)) {
        QueuedDown &= ~(1 << button);
        Enqueue({QueuedInput::Released, static_cast<std::uint8_t>(button), x, y});
    }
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

void CountingMouseDriver::Enqueue(const QueuedInput& input) {
    if (QueueSize == QueueCapacity) {
        Apply(Queue[QueueHead]); // counted now rather than lost; the order stays as it was
        QueueHead = (QueueHead + 1) % QueueCapacity;
        --QueueSize;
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
