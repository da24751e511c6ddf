/*
 * Runs the real editor loop under a scripted mouse and keeps its last screen for the tests to
 * examine. MouseScript only queues steps; ScriptedMouse plays one step each time it is pumped
 * after the editor has asked for button releases, so one step equals one pass of a waiting loop.
 * EditorSession::Run starts with a fresh editor and mouse, plays the script until the editor
 * returns or an exception ends it, then copies the screen into Shot. The pictures the editor loads
 * are made once per process, in a temporary folder that becomes the current directory.
 */
#include "editor_session.h"

#include "graphpath/editor/event_loop.h"
#include "graphpath/editor/palette.h"
#include "pictures/bmp_writer.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The mouse function, passed in AX, that asks for button releases. It marks one pass of a waiting
// loop, and script steps are played only after it.
constexpr std::uint16_t ReleaseQuery = 6;

// The folder the tests started in, where failure pictures go.
fs::path StartFolder() {
    // Set on the first call and fixed from then on, so that call must come before the current
    // directory changes.
    static const fs::path folder = fs::current_path();
    return folder;
}

// One folder of test pictures per test process, made before the first test and entered,
// because the editor reads its pictures from the current directory; removed again after the
// last test, so that no run leaves folders behind.
class PictureFolder final : public ::testing::Environment {
public:
    void SetUp() override {
        // Called only to fix the starting folder before current_path moves away from it.
        StartFolder();
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        Folder =
            fs::temp_directory_path() / ("graphpath-editor-tests-" + std::to_string(::getpid()));
        fs::create_directories(Folder);
        fs::current_path(Folder);
        // Each tool has an a picture for normal and a b picture for highlighted. Each is a single
        // flat colour, so one pixel tells which of the two is shown.
        for (int k = 1; k <= ToolCount; ++k) {
            WriteFileBytes("icon" + std::to_string(k) + "a.bmp",
                           SolidBmp(25, 21, NormalIconColour));
            WriteFileBytes("icon" + std::to_string(k) + "b.bmp",
                           SolidBmp(25, 21, HighlightedIconColour));
        }
        WriteFileBytes("header.bmp", SolidBmp(ScreenWidth, HeaderHeight, HeaderColour));
        WriteFileBytes("about.bmp", SolidBmp(30, 300, AboutColour));
    }

    void TearDown() override {
        // The folder is left first, since some systems refuse to remove the current directory. A
        // removal that fails is ignored and does not fail the tests.
        fs::current_path(StartFolder());
        std::error_code ignored;
        fs::remove_all(Folder, ignored);
    }

private:
    fs::path Folder;
};

// Registered before main runs; gtest owns the environment from here on.
[[maybe_unused]] ::testing::Environment* const PictureFolderEnvironment =
    ::testing::AddGlobalTestEnvironment(new PictureFolder);

// Writes a binary PPM: a text header, then three bytes per pixel in the order of the framebuffer.
// The mask keeps a colour number within the 16 table entries.
void WritePpm(const fs::path& file, const Framebuffer& screen) {
    std::ofstream out(file, std::ios::binary);
    out << "P6\n" << ScreenWidth << ' ' << ScreenHeight << "\n255\n";
    const std::array<ShownColour, 16> shown = ShownColours();
    for (const std::uint8_t colour : screen.Pixels) {
        const ShownColour& c = shown[colour & 15];
        const char rgb[3] = {static_cast<char>(c.Red), static_cast<char>(c.Green),
                             static_cast<char>(c.Blue)};
        out.write(rgb, 3);
    }
}

} // namespace

// The tools are used in the order the route needs: nodes, connection, start, end, compute. The
// script does not close the editor, so callers can add steps and must finish with Close.
MouseScript ShownRouteOfTwoNodes() {
    MouseScript script;
    script.Click(100, 100)
        .Click(190, 100)
        .ChooseTool(ToolConnect)
        .Drag(100, 100, 190, 100)
        .ChooseTool(ToolStart)
        .Click(100, 100)
        .ChooseTool(ToolEnd)
        .Click(190, 100)
        .ChooseTool(ToolCompute);
    return script;
}

MouseScript& MouseScript::Move(int x, int y) {
    Steps.push_back({{{ScriptStep::Event::Move, x, y}}, {}});
    return *this;
}

// Move and press share one step, so the editor sees the button go down at (x, y). The zeros in the
// press are not used, because Pump passes on only its button.
MouseScript& MouseScript::Press(int x, int y, int button) {
    Steps.push_back(
        {{{ScriptStep::Event::Move, x, y}, {ScriptStep::Event::Press, 0, 0, button}}, {}});
    return *this;
}

MouseScript& MouseScript::Release(int button) {
    Steps.push_back({{{ScriptStep::Event::Release, 0, 0, button}}, {}});
    return *this;
}

// The move comes first in the step, so the release happens at the new position with no pass in
// between.
MouseScript& MouseScript::ReleaseAt(int x, int y) {
    Steps.push_back({{{ScriptStep::Event::Move, x, y}, {ScriptStep::Event::Release}}, {}});
    return *this;
}

MouseScript& MouseScript::Idle(int passes) {
    for (int i = 0; i < passes; ++i) {
        // An empty step still uses up one pass, in which the mouse does nothing.
        Steps.push_back({});
    }
    return *this;
}

// Takes two passes, with the button held between them, unlike Tap, which presses and releases
// within one.
MouseScript& MouseScript::Click(int x, int y) {
    return Press(x, y).Release();
}

MouseScript& MouseScript::Tap(int x, int y) {
    Steps.push_back({{{ScriptStep::Event::Move, x, y},
                      {ScriptStep::Event::Press},
                      {ScriptStep::Event::Release}},
                     {}});
    return *this;
}

// The check runs while the editor is still inside its loop, so whatever it captures by reference
// must live until Run returns.
MouseScript& MouseScript::Check(std::function<void()> check) {
    Steps.push_back({{}, std::move(check)});
    return *this;
}

MouseScript& MouseScript::ChooseTool(std::uint8_t tool) {
    const PixelRect icon = IconBox(tool);
    return Click((icon.Left + icon.Right) / 2, (icon.Top + icon.Bottom) / 2);
}

MouseScript& MouseScript::Drag(int fromX, int fromY, int toX, int toY) {
    // The Idle gives the editor a pass at rest on the end point before the button goes up.
    return Press(fromX, fromY).Move(toX, toY).Idle().Release();
}

MouseScript& MouseScript::Close() {
    return Click(620, 10);
}

void ScriptedMouse::Interrupt(MouseRegisters& registers) {
    // Remembered for Pump, which plays a step only if the latest call was the release query.
    Function = registers.AX;
    // Far more queries than any handler makes between two polls of a waiting loop.
    constexpr long QueryLimit = 1'000'000;
    // Counts the calls since the last release query. A loop that polls without ever asking for
    // releases would never advance the script, so past the limit the exception ends the session
    // instead of letting it hang.
    QueriesSinceReleaseQuery = Function == ReleaseQuery ? 0 : QueriesSinceReleaseQuery + 1;
    if (QueriesSinceReleaseQuery > QueryLimit) {
        throw ScriptNeverPlayed{};
    }
    // This must come before the call is passed on: the drawing happened under the cursor state in
    // force until now, and a hide in this very call would cover it up.
    if (WatchCursorDrawing && ScreenVersion() != SeenVersion && CursorVisible()) {
        ++DrawingWhileVisible;
    }
    CountingMouseDriver::Interrupt(registers);
    // Taken after the call, so that a change of the screen made by the driver itself is not
    // counted as the editor's.
    SeenVersion = ScreenVersion();
}

void ScriptedMouse::Pump() {
    if (Function != ReleaseQuery) {
        return;
    }
    if (Steps.empty()) {
        // The editor would wait forever for input that never comes; the exception carries control
        // out of its loop to Run.
        throw ScriptRanOut{};
    }
    // The step is taken off the queue before its check and events run, so Remaining counts only
    // steps not yet started.
    ScriptStep step = std::move(Steps.front());
    Steps.pop_front();
    if (step.Check) {
        step.Check();
    }
    for (const ScriptStep::Event& e : step.Events) {
        switch (e.What) {
        case ScriptStep::Event::Move:
            MoveTo(e.X, e.Y);
            break;
        case ScriptStep::Event::Press:
            Press(e.Button);
            break;
        case ScriptStep::Event::Release:
            Release(e.Button);
            break;
        }
    }
}

namespace {
// graphpath-failures/<suite>.<test>.ppm in the folder the tests started in.
fs::path FailurePicture() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // Names of parameterised tests contain slashes, as in Drags/RubberBand, which would otherwise
    // be taken for folders.
    for (char& c : name) {
        if (c == '/') {
            c = '_';
        }
    }
    return StartFolder() / "graphpath-failures" / (name + ".ppm");
}
} // namespace

void EditorSession::SetUp() {
    SetDisplayDevice(nullptr);
    std::error_code ignored;
    fs::remove(FailurePicture(), ignored); // no stale picture from an earlier run
}

void EditorSession::TearDown() {
    // Mouse is destroyed with the fixture after this, so the pointer to it is withdrawn first.
    SetMouseDriver(nullptr);
    if (!HasFailure()) {
        return;
    }
    const fs::path file = FailurePicture();
    fs::create_directories(file.parent_path());
    // Shot, not the live screen, because RegionShows may have drawn its expected picture over the
    // latter.
    WritePpm(file, Shot);
    std::printf("The screen at the end of the session is in %s\n", file.c_str());
}

// Can be called more than once in a test. Results of an earlier run that are still needed have to
// be copied first, because Editor, Mouse and Shot are all replaced.
void EditorSession::Run(MouseScript script, bool watchCursor) {
    Editor = EditorState{};
    Mouse = std::make_unique<ScriptedMouse>();
    Mouse->Load(std::move(script));
    Mouse->WatchCursorDrawing = watchCursor;
    SetMouseDriver(Mouse.get());
    // Both exceptions become test failures here and go no further, so the screen is still copied
    // and the checks below still run.
    try {
        ExitCode = RunEditor();
    } catch (const ScriptRanOut&) {
        ADD_FAILURE() << "the script ran out before a press in the close area ended the program";
    } catch (const ScriptNeverPlayed&) {
        ADD_FAILURE() << "the program polls the mouse without asking for releases";
    }
    // Copied straight away, before an expected picture is drawn over the live screen.
    Shot = Screen();
    EXPECT_EQ(Mouse->Remaining(), 0u) << "the program ended before the script did";
    EXPECT_TRUE(Mouse->CursorVisible()) << "every hide of the cursor is matched by a show";
    // The count rises only when watchCursor is set; without it this check has nothing to find.
    EXPECT_EQ(Mouse->DrawingWhileVisible, 0) << "drawing happened with the cursor visible";
}

::testing::AssertionResult EditorSession::AllOfColour(const PixelRect& rect, int colour) const {
    // Edges are inclusive and clipped to the screen. The search stops at the first wrong pixel and
    // names it; a rectangle wholly off the screen succeeds.
    for (int y = std::max<int>(rect.Top, 0); y <= std::min<int>(rect.Bottom, ScreenHeight - 1);
         ++y) {
        for (int x = std::max<int>(rect.Left, 0); x <= std::min<int>(rect.Right, ScreenWidth - 1);
             ++x) {
            if (Pixel(x, y) != colour) {
                return ::testing::AssertionFailure() << "(" << x << ", " << y << ") has colour "
                                                     << Pixel(x, y) << ", not " << colour;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult EditorSession::RegionShows(const PixelRect& rect,
                                                      const std::function<void()>& drawExpected) {
    // Draws on the live screen, which still holds the session's picture and earlier expected
    // drawings. drawExpected must therefore fill the whole rectangle, or pixels it leaves out are
    // compared with themselves or with those leftovers.
    drawExpected();
    const Framebuffer& expected = Screen();
    int differing = 0;
    int firstX = -1, firstY = -1;
    for (int y = std::max<int>(rect.Top, 0); y <= std::min<int>(rect.Bottom, ScreenHeight - 1);
         ++y) {
        for (int x = std::max<int>(rect.Left, 0); x <= std::min<int>(rect.Right, ScreenWidth - 1);
             ++x) {
            const auto i = static_cast<std::size_t>(y * ScreenWidth + x);
            if (expected.Pixels[i] != Shot.Pixels[i]) {
                // The old count is tested before it goes up, so only the first difference, in row
                // order, is kept for the message.
                if (differing++ == 0) {
                    firstX = x;
                    firstY = y;
                }
            }
        }
    }
    if (differing == 0) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << differing << " pixels differ, the first at (" << firstX << ", " << firstY
           << "): colour " << Pixel(firstX, firstY) << " instead of "
           << int{expected.Pixels[static_cast<std::size_t>(firstY * ScreenWidth + firstX)]};
}

::testing::AssertionResult EditorSession::StatusLineShows(const std::string& text) {
    // The whole box is filled before the text is drawn, so remains of an earlier, longer text
    // count as a difference.
    return RegionShows(StatusLine, [&] {
        FillBox(StatusLine, 7);
        SetColor(5);
        OutTextXY(80, 460, text);
    });
}

::testing::AssertionResult EditorSession::DistanceBoxShows(const std::string& text) {
    return RegionShows(DistanceBox, [&] {
        FillBox(DistanceBox, 7);
        SetColor(2);
        OutTextXY(20, 420, text);
    });
}

// Both edges are included, so columns 300..400 of one row count up to 101. Parts off the screen
// are left out.
int CountOfColour(const Framebuffer& screen, const PixelRect& rect, int colour) {
    int count = 0;
    for (int y = std::max<int>(rect.Top, 0); y <= std::min<int>(rect.Bottom, ScreenHeight - 1);
         ++y) {
        for (int x = std::max<int>(rect.Left, 0); x <= std::min<int>(rect.Right, ScreenWidth - 1);
             ++x) {
            count += screen.Pixels[static_cast<std::size_t>(y * ScreenWidth + x)] == colour;
        }
    }
    return count;
}

int DifferingPixels(const Framebuffer& a, const Framebuffer& b) {
    int count = 0;
    for (std::size_t i = 0; i < a.Pixels.size(); ++i) {
        count += a.Pixels[i] != b.Pixels[i] ? 1 : 0;
    }
    return count;
}

std::vector<std::uint8_t> SolidBmp(int width, int height, int colour) {
    BmpFile picture;
    picture.Width = width;
    picture.Height = height;
    // With the standard palette the given colour number should appear on the screen as the same
    // colour the tests look for.
    picture.Palette = StandardPalette();
    // One row of the colour, copied height times. Both sizes must not be negative, because they
    // are turned into unsigned counts.
    picture.Rows = StoredRows(std::vector<std::vector<std::uint8_t>>(
        static_cast<std::size_t>(height),
        std::vector<std::uint8_t>(static_cast<std::size_t>(width),
                                  static_cast<std::uint8_t>(colour))));
    return EncodeBmp(picture);
}
