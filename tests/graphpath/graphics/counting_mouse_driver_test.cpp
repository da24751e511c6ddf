// The counting driver's input queue as a platform feeds it: one button change per press or
// release query, positions kept with their changes, and the moment a query may sleep.
#include "graphpath/graphics/graphics.h"
#include "graphpath/graphics/mouse.h"

#include <functional>
#include <gtest/gtest.h>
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
    Platform.QueueButtons(0, -20, 900); // off the screen: clamped when taken in
    const MouseButtonInfo info = Ask(false, 1);
    EXPECT_EQ(info.Count, 1);
    EXPECT_EQ(info.X, 0);
    EXPECT_EQ(info.Y, 479);
}

// A program that does not ask for a long time: the queue stays bounded and no count is lost.
TEST_F(CountingDriverQueue, AFullQueueCountsItsOldestInputAtOnce) {
    constexpr int Clicks = 1000;
    for (int i = 0; i < Clicks; ++i) {
        Platform.QueuePress(0, i % 640, 7);
        Platform.QueueMove(i % 640, 8);
        Platform.QueueRelease(0, i % 640, 9);
    }
    int presses = 0;
    int releases = 0;
    for (int i = 0; i < 4 * Clicks; ++i) {
        presses += Ask(true).Count;
        releases += Ask(false).Count;
    }
    EXPECT_EQ(presses, Clicks);
    EXPECT_EQ(releases, Clicks);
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
