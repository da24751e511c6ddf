// Scripted editor sessions: a mouse driver that plays a script of moves, presses and releases
// behind MouseCall, the test pictures the editor loads, and helpers that look at the screen.
#pragma once

#include "graphpath/editor/editor_state.h"
#include "graphpath/editor/screen_layout.h"
#include "graphpath/graphics/graphics.h"
#include "graphpath/graphics/mouse.h"
#include "screen_support.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Solid colours of the test pictures, so that a pixel tells which picture lies there.
inline constexpr int NormalIconColour = 9;
inline constexpr int HighlightedIconColour = 14;
inline constexpr int HeaderColour = 3;
inline constexpr int AboutColour = 13;
inline constexpr int HeaderHeight = 30;

// One step is played at the start of one polling pass: every waiting loop of the editor asks
// for the releases once per pass, and that query is where the step's events reach the driver,
// so several events can fall between two polls as they do with a real mouse.
struct ScriptStep {
    struct Event {
        enum Kind { Move, Press, Release } What;
        int X = 0, Y = 0, Button = 0;
    };
    std::vector<Event> Events;
    std::function<void()> Check; // runs before the events, to look at the screen mid-session
};

class MouseScript {
public:
    MouseScript& Move(int x, int y);
    MouseScript& Press(int x, int y, int button = 0); // move there and press, in one pass
    MouseScript& Release(int button = 0);
    MouseScript& ReleaseAt(int x, int y); // move there and release, in one pass
    MouseScript& Idle(int passes = 1);    // passes in which nothing happens
    MouseScript& Click(int x, int y);     // press, then release in the next pass
    MouseScript& Tap(int x, int y);       // press and release between the same two polls
    MouseScript& Check(std::function<void()> check);
    MouseScript& ChooseTool(std::uint8_t tool); // a click in the middle of the tool's icon
    MouseScript& Drag(int fromX, int fromY, int toX, int toY); // press, move, rest, release
    MouseScript& Close();                                      // a click in the close area

    std::deque<ScriptStep> Steps;
};

// Thrown when the editor polls past the end of its script: the session would wait for ever.
struct ScriptRanOut {};
// Thrown when the editor keeps querying the driver without ever asking for releases, the query
// where the script is played: it would spin for ever without seeing the script.
struct ScriptNeverPlayed {};

class ScriptedMouse final : public CountingMouseDriver {
public:
    void Load(MouseScript script) { Steps = std::move(script.Steps); }
    std::size_t Remaining() const { return Steps.size(); }

    void Interrupt(MouseRegisters& registers) override;

    // When set, any change of the screen made while the cursor was visible is counted.
    bool WatchCursorDrawing = false;
    int DrawingWhileVisible = 0;

protected:
    void Pump() override;

private:
    std::deque<ScriptStep> Steps;
    std::uint16_t Function = 0;
    std::uint64_t SeenVersion = 0;
    long QueriesSinceReleaseQuery = 0;
};

// A fixture with fresh program state, the test pictures in the current directory and no
// window. On a failure it writes the screen as it was at the end of the session to
// graphpath-failures/<test>.ppm so that a person can look at it.
class EditorSession : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the whole program on the script, from fresh program state and a fresh driver; the
    // script has to end with a press in the close area. Afterwards Shot holds the screen. With
    // watchCursor, the session fails if anything is drawn while the cursor is visible.
    void Run(MouseScript script, bool watchCursor = false);

    int Pixel(int x, int y) const {
        return Shot.Pixels[static_cast<std::size_t>(y * ScreenWidth + x)];
    }
    // Every pixel of the rectangle (cut to the screen) has the colour.
    ::testing::AssertionResult AllOfColour(const PixelRect& rect, int colour) const;
    // The rectangle of Shot equals what drawExpected draws there on the live screen.
    ::testing::AssertionResult RegionShows(const PixelRect& rect,
                                           const std::function<void()>& drawExpected);
    // The status line holds exactly this text in the message colour.
    ::testing::AssertionResult StatusLineShows(const std::string& text);
    // The distance box holds exactly this text in the total colour.
    ::testing::AssertionResult DistanceBoxShows(const std::string& text);

    std::unique_ptr<ScriptedMouse> Mouse;
    Framebuffer Shot{};
    int ExitCode = -1;
};

// A named screen position, for tables of presses.
struct Spot {
    const char* Name;
    int X, Y;
};

inline void PrintTo(const Spot& spot, std::ostream* out) {
    *out << spot.Name;
}

// Node 1 at (100, 100) and node 2 at (190, 100), joined by a connection of 10, chosen as start
// and end, and the route between them computed: "1 - 2" in the status line, 10 in the distance box.
MouseScript ShownRouteOfTwoNodes();

// Pixels of the colour in the rectangle (cut to the screen).
int CountOfColour(const Framebuffer& screen, const PixelRect& rect, int colour);
// Pixels that differ between two screens.
int DifferingPixels(const Framebuffer& a, const Framebuffer& b);
// A 4-bit BMP of one colour with the standard palette.
std::vector<std::uint8_t> SolidBmp(int width, int height, int colour);
