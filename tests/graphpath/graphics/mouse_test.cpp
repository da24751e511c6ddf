// The mouse interface over the counting driver fed by a script: events are handed to the driver
// in batches, each batch arriving at the next query, as a user's clicks arrive between two polls.
#include "graphpath/graphics/graphics.h"
#include "graphpath/graphics/mouse.h"
#include "screen_support.h"

#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

class ScriptedMouse : public CountingMouseDriver {
public:
    using Batch = std::function<void(CountingMouseDriver&)>;
    void Then(Batch batch) { Batches.push_back(std::move(batch)); }
    int VisibilityCalls = 0;
    int Pumps = 0;

protected:
    void Pump() override {
        ++Pumps;
        if (!Batches.empty()) {
            Batches.front()(*this);
            Batches.pop_front();
        }
    }
    void CursorVisibilityChanged(bool) override { ++VisibilityCalls; }

private:
    std::deque<Batch> Batches;
};

void Click(CountingMouseDriver& mouse, int x, int y) {
    mouse.MoveTo(x, y);
    mouse.Press(0);
    mouse.Release(0);
}

class MouseTest : public ::testing::Test {
protected:
    void SetUp() override { SetMouseDriver(&Mouse); }
    void TearDown() override { SetMouseDriver(nullptr); }
    ScriptedMouse Mouse;
};

TEST_F(MouseTest, PressesAndReleasesBetweenPollsAreCountedAndReset) {
    struct Case {
        const char* What;
        int Clicks;
        int ExpectedPresses, ExpectedReleases;
    } const cases[] = {
        {"a press and its release between two polls", 1, 1, 1},
        {"two clicks between two polls", 2, 2, 2},
        {"no press", 0, 0, 0},
    };
    for (const Case& c : cases) {
        ScriptedMouse mouse;
        SetMouseDriver(&mouse);
        mouse.Then([&c](CountingMouseDriver& m) {
            for (int i = 0; i < c.Clicks; ++i) {
                Click(m, 100 + i, 200);
            }
        });
        MouseButtonInfo info;
        MousePressInfo(0, info);
        EXPECT_EQ(info.Count, c.ExpectedPresses) << c.What;
        MouseReleaseInfo(0, info);
        EXPECT_EQ(info.Count, c.ExpectedReleases) << c.What;
        MousePressInfo(0, info);
        EXPECT_EQ(info.Count, 0) << c.What << ": the second query finds none";
        MouseReleaseInfo(0, info);
        EXPECT_EQ(info.Count, 0) << c.What;
    }
    SetMouseDriver(&Mouse);
}

TEST_F(MouseTest, QueriesReportStatusAndThePositionOfTheLatestEvent) {
    Mouse.Then([](CountingMouseDriver& m) {
        m.MoveTo(10, 20);
        m.Press(0);
        m.MoveTo(30, 40);
        m.Press(1); // right button held
        m.MoveTo(50, 60);
    });
    MouseButtonInfo info;
    MousePressInfo(0, info);
    EXPECT_EQ(info.Status, 3); // left and right down
    EXPECT_EQ(info.Count, 1);
    EXPECT_EQ(info.X, 10);
    EXPECT_EQ(info.Y, 20);
    MousePressInfo(1, info);
    EXPECT_EQ(info.Count, 1);
    EXPECT_EQ(info.X, 30);
    MouseReleaseInfo(0, info);
    EXPECT_EQ(info.Count, 0); // releases are counted apart from presses
    Mouse.Then([](CountingMouseDriver& m) { m.Release(0); });
    MouseReleaseInfo(0, info);
    EXPECT_EQ(info.Status, 2);
    EXPECT_EQ(info.Count, 1);
    EXPECT_EQ(info.X, 50);
    EXPECT_EQ(info.Y, 60);
}

TEST_F(MouseTest, ButtonsAreCountedApartAndUnknownButtonsCountNothing) {
    Mouse.Then([](CountingMouseDriver& m) {
        m.Press(1);
        m.Press(2);
        m.Press(2);
        m.Press(7); // no such button
    });
    MouseButtonInfo info;
    MousePressInfo(0, info);
    EXPECT_EQ(info.Count, 0);
    MousePressInfo(2, info);
    EXPECT_EQ(info.Count, 2);
    EXPECT_EQ(info.Status, 6);
    MousePressInfo(3, info);
    EXPECT_EQ(info.Count, 0);
    MousePressInfo(65535, info);
    EXPECT_EQ(info.Count, 0);
}

TEST_F(MouseTest, CountsNeverTurnNegativeHoweverManyPilesUp) {
    Mouse.Then([](CountingMouseDriver& m) {
        for (int i = 0; i < 70000; ++i) {
            m.Press(0);
        }
    });
    MouseButtonInfo info;
    MousePressInfo(0, info);
    EXPECT_EQ(info.Count, 32767);
}

TEST_F(MouseTest, MouseInIncludesAllFourEdgesOfTheCloseArea) {
    struct Case {
        int X, Y;
        bool Inside;
    } const cases[] = {
        {600, 30, true},  {599, 30, false}, {600, 0, true},  {639, 0, true},
        {620, 31, false}, {639, 30, true},  {620, 15, true},
    };
    for (const Case& c : cases) {
        Mouse.Then([&c](CountingMouseDriver& m) { m.MoveTo(c.X, c.Y); });
        EXPECT_EQ(MouseIn(600, 0, 640, 30), c.Inside) << c.X << "," << c.Y;
    }
}

TEST_F(MouseTest, MouseInAnswersForWhereTheCursorIsNowNotWhereThePressWas) {
    Mouse.Then([](CountingMouseDriver& m) {
        Click(m, 100, 100);
        m.MoveTo(300, 300);
    });
    MouseButtonInfo info;
    MousePressInfo(0, info);
    EXPECT_EQ(info.X, 100);
    EXPECT_FALSE(MouseIn(80, 80, 120, 120));
    EXPECT_TRUE(MouseIn(280, 280, 320, 320));
}

// Off the picture the position follows the pointer, within 16 bits, and lies in no rectangle:
// not even in those reaching one pixel past the screen's edge, as the close area does.
TEST_F(MouseTest, PositionsOffThePictureAreAnsweredAsTheyAreAndLieInNoRectangle) {
    struct Case {
        int X, Y, ExpectedX, ExpectedY;
        bool InCloseArea, InWholeScreen;
    } const cases[] = {
        {639, 0, 639, 0, true, true},
        {640, 0, 640, 0, false, false},
        {640, 30, 640, 30, false, false},
        {620, -1, 620, -1, false, false},
        {-5, -1, -5, -1, false, false},
        {320, 480, 320, 480, false, false},
        {100000, -100000, 32767, -32768, false, false},
        {639, 479, 639, 479, false, true},
    };
    for (const Case& c : cases) {
        Mouse.Then([&c](CountingMouseDriver& m) { m.MoveTo(c.X, c.Y); });
        std::int16_t x = -1;
        std::int16_t y = -1;
        MousePosition(x, y);
        EXPECT_EQ(x, c.ExpectedX);
        EXPECT_EQ(y, c.ExpectedY);
        EXPECT_EQ(MouseIn(600, 0, 640, 30), c.InCloseArea) << c.X << "," << c.Y;
        EXPECT_EQ(MouseIn(0, 0, 640, 480), c.InWholeScreen) << c.X << "," << c.Y;
        EXPECT_EQ(MouseIn(-32768, -32768, 32767, 32767), c.InWholeScreen) << c.X << "," << c.Y;
    }
}

// A press off the picture never happened for the program, nor did the release that ends it;
// a press on the picture is counted, and so is its release wherever it comes.
TEST_F(MouseTest, PressesOffThePictureAreNotCountedNorTheirReleases) {
    struct Case {
        const char* What;
        int PressX, PressY, ReleaseX, ReleaseY;
        std::int16_t Presses, Releases, Status;
    } const cases[] = {
        {"beside the cross, released on it", 645, 10, 620, 10, 0, 0, 0},
        {"above the picture", 300, -20, 300, -20, 0, 0, 0},
        {"on the picture, released beside it", 620, 10, 700, 10, 1, 1, 0},
        {"on the picture, still held off it", 620, 10, 700, 10, 1, 0, 1},
    };
    for (const Case& c : cases) {
        ScriptedMouse mouse;
        SetMouseDriver(&mouse);
        const bool released = c.Releases > 0 || c.Presses == 0;
        mouse.Then([&c, released](CountingMouseDriver& m) {
            m.MoveTo(c.PressX, c.PressY);
            m.Press(0);
            m.MoveTo(c.ReleaseX, c.ReleaseY);
            if (released) {
                m.Release(0);
            }
        });
        MouseButtonInfo info;
        MousePressInfo(0, info);
        EXPECT_EQ(info.Count, c.Presses) << c.What;
        MouseReleaseInfo(0, info);
        EXPECT_EQ(info.Count, c.Releases) << c.What;
        EXPECT_EQ(info.Status, c.Status) << c.What;
        if (c.Releases > 0) {
            EXPECT_EQ(info.X, c.ReleaseX) << c.What;
        }
    }
    SetMouseDriver(&Mouse);
}

TEST_F(MouseTest, HideAndShowNestAndTheCursorStartsHidden) {
    EXPECT_FALSE(Mouse.CursorVisible());
    MouseShow();
    EXPECT_TRUE(Mouse.CursorVisible());
    MouseShow(); // already visible: changes nothing, so one hide hides again
    MouseHide();
    EXPECT_FALSE(Mouse.CursorVisible());
    MouseShow();
    EXPECT_TRUE(Mouse.CursorVisible());

    MouseHide();
    MouseHide();
    MouseShow();
    EXPECT_FALSE(Mouse.CursorVisible()) << "hide, hide, show leaves it hidden";
    MouseShow();
    EXPECT_TRUE(Mouse.CursorVisible()) << "one more show shows it";
    // The platform hears only of real changes: show, hide, show, hide, show.
    EXPECT_EQ(Mouse.VisibilityCalls, 5);
}

TEST_F(MouseTest, QueriesTakeInInputButShowAndHideDoNot) {
    std::int16_t x = 0;
    std::int16_t y = 0;
    MouseButtonInfo info;
    MousePosition(x, y);
    MousePressInfo(0, info);
    MouseReleaseInfo(0, info);
    MouseShow();
    MouseHide();
    EXPECT_EQ(Mouse.Pumps, 3);
}

// A driver that does not answer leaves the registers as they were: a press query reads back
// the button number it sent, and the position keeps its last value.
TEST(MouseWithoutDriver, RegistersComeBackUntouched) {
    SetMouseDriver(nullptr);
    MouseButtonInfo info;
    MousePressInfo(0, info);
    EXPECT_EQ(info.Status, 5);
    EXPECT_EQ(info.Count, 0);
    std::int16_t x = 0;
    std::int16_t y = 0;
    MousePosition(x, y);
    EXPECT_EQ(x, info.X);
    EXPECT_EQ(y, info.Y);
    MouseRegisters registers{7, 8, 9, 10};
    MouseCall(registers);
    EXPECT_EQ(registers.AX, 7);
    EXPECT_EQ(registers.DX, 10);
}

TEST(MouseRegistersOfTheDriver, UnusedRegistersKeepWhatTheyHeld) {
    CountingMouseDriver driver;
    MouseRegisters registers{1, 11, 22, 33};
    driver.Interrupt(registers);
    EXPECT_EQ(registers.BX, 11);
    EXPECT_EQ(registers.CX, 22);
    EXPECT_EQ(registers.DX, 33);
    registers = {4, 11, 22, 33}; // function 4 is not offered: nothing changes
    driver.Interrupt(registers);
    EXPECT_EQ(registers.AX, 4);
    EXPECT_EQ(registers.CX, 22);
    driver.MoveTo(5, 6);
    registers = {3, 11, 22, 33};
    driver.Interrupt(registers);
    EXPECT_EQ(registers.AX, 3);
    EXPECT_EQ(registers.BX, 0);
    EXPECT_EQ(registers.CX, 5);
    EXPECT_EQ(registers.DX, 6);
}

TEST(OpenGraphicsCall, OpensTheScreen) {
    SetDisplayDevice(nullptr);
    OpenGraphics();
    SetColor(2); // would end the program if the screen were not open
    PutPixel(3, 3, 2);
    EXPECT_EQ(PixelAt(3, 3), 2);
}

} // namespace
