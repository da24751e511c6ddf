// The counting mouse driver that every platform and test script builds on, with the one input
// queue of the platforms.
//
// What the editor relies on:
// - functions 1 and 2 move a nesting counter; the cursor starts hidden and shows only when every
//   hide has been matched, and a show while visible changes nothing;
// - function 3 answers the position;
// - functions 5 and 6 answer the presses or releases of one button since the last query of the
//   same function for that button and reset that count; none are lost between queries.
//
// Positions off the picture. The position follows the pointer also where it lies off the 640 x
// 480 picture (the letterbox around it, beyond the window or the page's canvas while a button is
// held): function 3 answers it as it is, kept within 16 bits, so that a rubber band follows the
// pointer and is clipped at the screen's edge. Such a position lies in none of the picture's
// areas (MouseIn answers false there, whatever the rectangle), and a press made there is not
// counted, nor is the release that ends it: for the program it never happened. A release off
// the picture that ends a press made on it is counted as usual, at its own position, so a drag
// released there ends as one released away from every node. A platform passes positions as it
// has them, without clamping or correcting them.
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
// Bursts. The queue keeps the button changes in order and, after the last of them, the latest
// position; moves in between are of no use to the program, since one query takes a button change
// together with the moves before it, and are dropped as the next change comes. Every press the
// queue takes has room kept for its release, so a press is never paired with another one's
// release. A platform that holds events of its own (SDL's queue, the page's list) takes them in
// only while QueueHasRoom() answers true, and they wait there, in order; should a platform queue
// more all the same, a press that finds no room is dropped together with its release, silently,
// and the order of everything kept stays as it was.
//
// Losing the pointer. When the program may not see a button go up (its window loses the focus,
// is minimised or hidden, the page is blurred or hidden, the pointer capture is lost), the
// platform calls QueuePointerLost: every button still down is released where the pointer was
// last seen, so a drag ends there as a release there would end it. Where the platform can ask
// the window system which buttons are really down, it passes that to QueueButtonsUp, which
// releases the ones no longer down. A release of a button already up is ignored, and a press of
// a button still down (its release went unseen) is preceded by that release, so no later click
// completes an old drag.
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

    // The input queue. Positions are screen pixels and may lie off the screen; buttons other
    // than 0, 1 and 2 are ignored. QueueButtons takes the set of buttons now down (bit k for
    // button k) and queues the changes from the set queued before.
    void QueueMove(int x, int y);
    void QueuePress(int button, int x, int y);
    void QueueRelease(int button, int x, int y);
    void QueueButtons(int buttonsDown, int x, int y);
    // The pointer is lost: every button queued down is released at the latest queued position.
    // True when there was one.
    bool QueuePointerLost();
    // The buttons really down now, from the window system: those queued down but not in the set
    // are released at the latest queued position; nothing is pressed. True when one was.
    bool QueueButtonsUp(int buttonsDown);
    // Whether the queue can take any one more input (a move, or every button changing at once)
    // without dropping anything.
    bool QueueHasRoom() const;

    bool CursorVisible() const { return HideLevel == 0; }

    // Entries the queue holds: button changes, and one place kept for the latest position.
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
    void DropTrailingMove();
    QueuedInput& Last();
    std::size_t ButtonChangesQueued() const;
    // Buttons queued down whose release has a place kept in the queue: those whose press found
    // room.
    int ReleasesKept() const { return QueuedDown & ~DroppedPresses; }
    void Apply(const QueuedInput& input);
    bool TakeQueued();
    void AnswerButtonQuery(MouseRegisters& registers);

    int HideLevel = -1;
    int PosX = 0, PosY = 0;
    int Down = 0;
    int PressedOffPicture = 0; // buttons whose press was not counted, nor will their release be
    struct Counter {
        std::uint16_t Count = 0;
        std::int16_t X = 0, Y = 0;
    };
    Counter Presses[MouseButtonCount], Releases[MouseButtonCount];

    std::array<QueuedInput, QueueCapacity> Queue{};
    std::size_t QueueHead = 0, QueueSize = 0;
    int QueuedDown = 0;           // the buttons down once everything queued is taken in
    int DroppedPresses = 0;       // buttons queued down whose press found no room: their release is
                                  // dropped too
    int QueuedX = 0, QueuedY = 0; // the latest position handed over

    bool LastButtonQueryQuiet = false;
    std::uint64_t ScreenAtLastButtonQuery = 0;
};
