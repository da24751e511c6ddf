// The counting mouse driver that every platform and test script builds on, with the one input
// queue of the platforms.
//
// What the editor relies on:
// - functions 1 and 2 move a nesting counter; the cursor starts hidden and shows only when every
//   hide has been matched, and a show while visible changes nothing;
// - function 3 answers the position, always clamped to 0..639 and 0..479;
// - functions 5 and 6 answer the presses or releases of one button since the last query of the
//   same function for that button and reset that count; none are lost between queries.
//
// A platform hands its input over to the queue (QueueMove, QueuePress, QueueRelease,
// QueueButtons) in the order it happened, each button change with the position it happened at.
// Press and release queries take the queue in up to and including one button change each, so a
// press and its release that arrive together still reach the program a query apart, as they
// happen in time: counted in one pass, the release would be swallowed by the program's wait for
// the press. A query that already has a count to report, and every position query, takes
// nothing in, so a position read right after a press is the press's own, however much input is
// queued behind it.
//
// Waiting: when a press or release query finds nothing new for the second time in a row (no
// input taken in, nothing counted for the asked button, and the screen unchanged since the
// previous such query), the program's loop has nothing left to do until the next input: the
// query calls Idle, where the platform shows the screen if it has changed, or else sleeps until
// input arrives. The second quiet query, not the first, because a program may need one more pass
// to act on what the last input changed (the rubber band of a connection is drawn when two polls
// in a row find the cursor in the same place).
#pragma once

#include "graphpath/graphics/mouse_driver.h"

#include <array>
#include <cstddef>
#include <cstdint>

class CountingMouseDriver : public MouseDriver {
public:
    void Interrupt(MouseRegisters& registers) override;

    // The driver's own counting, at once: the cursor moves, a button goes down or up. Scripts in
    // tests call these between two queries, as a user's hand acts between two polls.
    void MoveTo(int x, int y);
    void Press(int button);
    void Release(int button);

    // The input queue. Positions are screen pixels and may lie off the screen (they are clamped
    // when taken in); buttons other than 0, 1 and 2 are ignored. QueueButtons takes the set of
    // buttons now down (bit k for button k) and queues the changes from the set queued before.
    void QueueMove(int x, int y);
    void QueuePress(int button, int x, int y);
    void QueueRelease(int button, int x, int y);
    void QueueButtons(int buttonsDown, int x, int y);

    bool CursorVisible() const { return HideLevel == 0; }

    // Entries the queue holds; beyond them the oldest entry is taken in at once, so that a
    // program that does not ask for a long time loses no count and the queue stays bounded.
    static constexpr std::size_t QueueCapacity = 256;

protected:
    // Called at the start of every position, press and release query: the platform takes in the
    // input that has arrived (into the queue), without waiting.
    virtual void Pump() {}
    // Called by a press or release query when the program has nothing left to do: show the
    // screen if it changed since it was last shown; otherwise sleep until input arrives and take
    // it into the queue.
    virtual void Idle() {}
    // Called when functions 1 and 2 change the visibility.
    virtual void CursorVisibilityChanged(bool /*visible*/) {}

private:
    struct QueuedInput {
        enum Kind : std::uint8_t { Moved, Pressed, Released } What = Moved;
        std::uint8_t Button = 0;
        int X = 0, Y = 0;
    };
    void Enqueue(const QueuedInput& input);
    void Apply(const QueuedInput& input);
    bool TakeQueued();
    void AnswerButtonQuery(MouseRegisters& registers);

    int HideLevel = -1;
    int PosX = 0, PosY = 0;
    int Down = 0;
    struct Counter {
        std::uint16_t Count = 0;
        std::int16_t X = 0, Y = 0;
    };
    Counter Presses[MouseButtonCount], Releases[MouseButtonCount];

    std::array<QueuedInput, QueueCapacity> Queue{};
    std::size_t QueueHead = 0, QueueSize = 0;
    int QueuedDown = 0; // the buttons down once everything queued is taken in

    bool LastButtonQueryQuiet = false;
    std::uint64_t ScreenAtLastButtonQuery = 0;
};
