// The counting driver's input queue as a platform feeds it: one button change per press or
// release query, positions kept with their changes, and the moment a query may sleep.
#include "graphpath/graphics/graphics.h"
#include "graphpath/graphics/mouse.h"

#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <utility>
#include <vector>

namespace {

// A platform without a window: what it queues comes from the test, and Idle records the query
// it was called from (and may hand over input that "arrives" while it sleeps).
class TestPlatform final : public CountingMouseDriver {
public:
    int IdleCalls = 0;
    std::function<void(TestPlatform&)> WhileIdle;

protected:
    void Idle() override {
        ++IdleCalls;
        if (WhileIdle) {
            WhileIdle(*this);
        }
    }
};

class CountingDriverQueue : public ::testing::Test {
protected:
    void SetUp() override {
        SetDisplayDevice(nullptr);
        int driver = 9;
        InitGraph(driver, 2, "");
        SetMouseDriver(&Platform);
    }
    void TearDown() override { SetMouseDriver(nullptr); }

    MouseButtonInfo Ask(bool presses, std::uint16_t button = 0) {
        MouseButtonInfo info;
        if (presses) {
            MousePressInfo(button, info);
        } else {
            MouseReleaseInfo(button, info);
        }
        return info;
    }
    std::pair<int, int> Position() {
        std::int16_t x = -1, y = -1;
        MousePosition(x, y);
        return {x, y};
    }

    TestPlatform Platform;
};

// A batch as it comes from a window system that hands over a quick click and more at once:
// every press or release query takes in at most one button change, so the counts come one per
// query, in order, each at the position of its own change.
TEST_F(CountingDriverQueue, ButtonChangesReachTheQueriesOnePerQueryInOrder) {
    Platform.QueuePress(0, 100, 200);
    Platform.QueueMove(150, 200);
    Platform.QueueRelease(0, 101, 200);
    Platform.QueuePress(0, 300, 50);
    Platform.QueueRelease(0, 300, 50);
    Platform.QueuePress(1, 5, 5);
    const struct {
        bool Presses;
        std::uint16_t Button;
        std::int16_t Count, X, Y, Status;
    } expected[] = {
        {true, 0, 1, 100, 200, 1}, {false, 0, 1, 101, 200, 0}, {true, 0, 1, 300, 50, 1},
        {false, 0, 1, 300, 50, 0}, {true, 1, 1, 5, 5, 2},      {true, 0, 0, 300, 50, 2},
    };
    for (const auto& e : expected) {
        const MouseButtonInfo info = Ask(e.Presses, e.Button);
        EXPECT_EQ(info.Count, e.Count);
        EXPECT_EQ(info.X, e.X);
        EXPECT_EQ(info.Y, e.Y);
        EXPECT_EQ(info.Status, e.Status);
    }
    EXPECT_EQ(Ask(true, 1).Count, 0) << "nothing is left in the queue";
    EXPECT_EQ(Ask(false, 0).Count, 0);
}

// The editor reads the anchor of a connection right after the press; a drag whose press, moves
// and release arrive in one batch keeps its start where the press was, and its end where the
// release was.
TEST_F(CountingDriverQueue, PositionQueriesTakeNothingInSoAPressKeepsItsPosition) {
    Platform.QueuePress(0, 100, 100);
    Platform.QueueMove(150, 120);
    Platform.QueueMove(190, 100);
    Platform.QueueRelease(0, 190, 100);
    EXPECT_EQ(Ask(false).Count, 0); // the press is taken in; no release yet
    EXPECT_EQ(Ask(true).Count, 1);
    EXPECT_EQ(Position(), std::make_pair(100, 100));
    EXPECT_EQ(Position(), std::make_pair(100, 100));
    EXPECT_EQ(Ask(false).Count, 1); // the moves and the release
    EXPECT_EQ(Position(), std::make_pair(190, 100));
}

TEST_F(CountingDriverQueue, TheSetOfButtonsDownBecomesChangesInButtonOrder) {
    Platform.QueueButtons(1, 10, 10);     // left down
    Platform.QueueButtons(1, 20, 20);     // the same set: a move
    Platform.QueueButtons(1 | 4, 30, 30); // middle down as well
    Platform.QueueButtons(2, 40, 40);     // left up, right down, middle up
    const struct {
        bool Presses;
        std::uint16_t Button;
        std::int16_t X, Status;
    } expected[] = {
        {true, 0, 10, 1}, {true, 2, 30, 5}, {false, 0, 40, 4}, {true, 1, 40, 6}, {false, 2, 40, 2},
    };
    for (const auto& e : expected) {
        const MouseButtonInfo info = Ask(e.Presses, e.Button);
        EXPECT_EQ(info.Count, 1) << e.Button;
        EXPECT_EQ(info.X, e.X) << e.Button;
        EXPECT_EQ(info.Status, e.Status) << e.Button;
    }
    Platform.QueueButtons(0, -20, 900); // off the screen: the position as it is
    const MouseButtonInfo info = Ask(false, 1);
    EXPECT_EQ(info.Count, 1);
    EXPECT_EQ(info.X, -20);
    EXPECT_EQ(info.Y, 900);
}

// What the program sees of a burst, query by query: each press with its position, each release
// with its own. Asks until two passes in a row bring nothing.
struct Change {
    bool Press;
    int X, Y;
    friend bool operator==(const Change&, const Change&) = default;
};
void PrintTo(const Change& c, std::ostream* out) {
    *out << (c.Press ? "press " : "release ") << c.X << "," << c.Y;
}

// A burst of drags, each with its own start and end: drag i is pressed at (i, 100 + i % 7),
// moved twice and released at (i, 300 + i % 7).
void QueueDrags(CountingMouseDriver& driver, int first, int count) {
    for (int i = first; i < first + count; ++i) {
        const int x = i % ScreenWidth;
        driver.QueueMove(x, 100 + i % 7);
        driver.QueuePress(0, x, 100 + i % 7);
        driver.QueueMove(x + 1, 200);
        driver.QueueMove(x, 250);
        driver.QueueRelease(0, x, 300 + i % 7);
    }
}
std::vector<Change> ExpectedDrags(int first, int count) {
    std::vector<Change> changes;
    for (int i = first; i < first + count; ++i) {
        changes.push_back({true, i % ScreenWidth, 100 + i % 7});
        changes.push_back({false, i % ScreenWidth, 300 + i % 7});
    }
    return changes;
}

class CountingDriverBursts : public CountingDriverQueue {
protected:
    std::vector<Change> Drain() {
        std::vector<Change> seen;
        for (int quiet = 0; quiet < 2;) {
            const MouseButtonInfo pressed = Ask(true);
            const MouseButtonInfo released = Ask(false);
            if (pressed.Count > 0) {
                seen.push_back({true, pressed.X, pressed.Y});
            }
            if (released.Count > 0) {
                seen.push_back({false, released.X, released.Y});
            }
            quiet = pressed.Count == 0 && released.Count == 0 ? quiet + 1 : 0;
        }
        return seen;
    }
};

// The moves of a drag take no place of their own: far more drags than the queue has places
// for entries of them come through whole, each press with its own release.
TEST_F(CountingDriverBursts, MovesBetweenButtonChangesTakeNoPlace) {
    constexpr int Drags = 120; // 600 inputs, 240 button changes
    QueueDrags(Platform, 0, Drags);
    EXPECT_EQ(Drain(), ExpectedDrags(0, Drags));
    EXPECT_EQ(Position(), std::make_pair(Drags - 1, 300 + (Drags - 1) % 7));
}

// More than the queue holds, queued with no query between: the first drags come through whole
// and in order, the rest are dropped whole; no press meets another drag's release, and the
// queue works on as before.
TEST_F(CountingDriverBursts, AnOverfullQueueDropsWholeDragsAndNeverJoinsTwo) {
    const struct { int Drags, Kept; } cases[] = {{127, 127}, {128, 127}, {1000, 127}};
    for (const auto& c : cases) {
        QueueDrags(Platform, 0, c.Drags);
        EXPECT_EQ(Drain(), ExpectedDrags(0, c.Kept)) << c.Drags << " drags";
        QueueDrags(Platform, 2000, 3);
        EXPECT_EQ(Drain(), ExpectedDrags(2000, 3)) << "after " << c.Drags << " drags";
    }
}

// A platform that takes its events in only while the queue has room loses none of them, however
// many are waiting: here 1000 drags and all three buttons going down and up at once, handed
// over between the program's queries as they find room.
TEST_F(CountingDriverBursts, APlatformThatWaitsForRoomLosesNothing) {
    std::deque<std::function<void()>> waiting;
    constexpr int Drags = 1000;
    for (int i = 0; i < Drags; ++i) {
        waiting.emplace_back([this, i] { QueueDrags(Platform, i, 1); });
    }
    waiting.emplace_back([this] { Platform.QueueButtons(7, 50, 60); });
    waiting.emplace_back([this] { Platform.QueueButtons(0, 51, 61); });
    std::vector<Change> seen;
    while (!waiting.empty()) {
        while (!waiting.empty() && Platform.QueueHasRoom()) {
            waiting.front()();
            waiting.pop_front();
        }
        for (const bool press : {true, false}) {
            const MouseButtonInfo info = Ask(press);
            if (info.Count > 0) {
                seen.push_back({press, info.X, info.Y});
            }
        }
    }
    const std::vector<Change> rest = Drain();
    seen.insert(seen.end(), rest.begin(), rest.end());
    std::vector<Change> expected = ExpectedDrags(0, Drags);
    expected.push_back({true, 50, 60});
    expected.push_back({false, 51, 61});
    EXPECT_EQ(seen, expected);
    for (std::uint16_t button = 1; button <= 2; ++button) {
        EXPECT_EQ(Ask(true, button).Count, 1) << button;
        EXPECT_EQ(Ask(false, button).Count, 1) << button;
    }
}

// The pointer is lost in the middle of a drag: the release comes at once, where the pointer was
// last seen; the real release, should it still come, is ignored, and the next press is a new
// drag. A press of a button that never came up first brings the release that went unseen.
TEST_F(CountingDriverBursts, LosingThePointerEndsTheDragWhereThePointerWasLastSeen) {
    Platform.QueuePress(0, 100, 100);
    Platform.QueueMove(150, 120);
    Platform.QueuePointerLost();
    Platform.QueueRelease(0, 400, 400);
    Platform.QueuePress(0, 200, 200);
    Platform.QueuePress(0, 300, 300); // its release went unseen
    Platform.QueueButtons(0, 310, 300);
    const std::vector<Change> expected = {{true, 100, 100},  {false, 150, 120}, {true, 200, 200},
                                          {false, 200, 200}, {true, 300, 300},  {false, 310, 300}};
    EXPECT_EQ(Drain(), expected);

    // The window system's own state: only the buttons no longer down are released.
    Platform.QueueButtons(1 | 2, 10, 20);
    Platform.QueueMove(30, 40);
    Platform.QueueButtonsUp(2);
    EXPECT_EQ(Ask(true, 0).Count, 1);
    EXPECT_EQ(Ask(true, 1).Count, 1);
    const MouseButtonInfo released = Ask(false, 0);
    EXPECT_EQ(released.Count, 1);
    EXPECT_EQ(std::make_pair(int{released.X}, int{released.Y}), std::make_pair(30, 40));
    EXPECT_EQ(released.Status, 2);
    EXPECT_EQ(Ask(false, 1).Count, 0) << "button 1 is still down";
}

// Idle comes on the second press or release query in a row that finds nothing to do: never
// while input is queued, while the asked count is not yet read, or right after the screen
// changed; position queries never idle.
TEST_F(CountingDriverQueue, AQueryIdlesOnlyWhenTheProgramHasNothingLeftToDo) {
    Ask(true);
    Ask(true);
    Platform.IdleCalls = 0;

    Ask(false);
    EXPECT_EQ(Platform.IdleCalls, 1) << "quiet twice";

    Platform.QueueMove(5, 5);
    Ask(false);
    Ask(false);
    EXPECT_EQ(Platform.IdleCalls, 1) << "input taken in, then one more pass";
    Ask(false);
    EXPECT_EQ(Platform.IdleCalls, 2);

    Platform.QueuePress(0, 5, 5);
    Ask(false); // takes the press in
    Ask(true);  // a count to report
    EXPECT_EQ(Platform.IdleCalls, 2);

    PutPixel(1, 1, 3); // the program drew: it may have more to do
    Ask(false);
    Ask(false);
    EXPECT_EQ(Platform.IdleCalls, 2);
    Ask(false);
    EXPECT_EQ(Platform.IdleCalls, 3);

    for (int i = 0; i < 5; ++i) {
        Position();
    }
    EXPECT_EQ(Platform.IdleCalls, 3);
}

// What arrives while the query sleeps is taken in by that same query and reported at once; the
// next query does not wait while it holds a count it can report.
TEST_F(CountingDriverQueue, InputArrivingDuringIdleIsReportedWithoutAnotherWait) {
    Ask(false);
    Ask(false);
    Platform.IdleCalls = 0;
    Platform.WhileIdle = [](TestPlatform& p) { p.QueuePress(0, 70, 80); };
    EXPECT_EQ(Ask(false).Count, 0); // the release query slept; the press came meanwhile
    EXPECT_EQ(Platform.IdleCalls, 1);
    const MouseButtonInfo info = Ask(true);
    EXPECT_EQ(info.Count, 1);
    EXPECT_EQ(info.X, 70);
    EXPECT_EQ(Platform.IdleCalls, 1);
}

} // namespace
