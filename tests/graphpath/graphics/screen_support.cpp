/*
 * Opens a screen before each test and, when a test fails, dumps what it held through SaveScreen
 * before the next SetUp opens another. PixelAt, FillScreen and SaveScreen work on that one shared
 * screen, while RunInChild forks and collects the child's standard output through a pipe.
 */
#include "screen_support.h"

#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

void ScreenTest::SetUp() {
    SetDisplayDevice(nullptr);
    int driver = 9;
    InitGraph(driver, 2, "");
}

void ScreenTest::TearDown() {
    if (HasFailure()) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string path =
            SaveScreen(std::string(info->test_suite_name()) + "." + info->name());
        std::printf("screen written to %s\n", path.c_str());
    }
}

int PixelAt(int x, int y) {
    if (x < 0 || x >= ScreenWidth || y < 0 || y >= ScreenHeight) {
        return 0;
    }
    return Screen().Pixels[static_cast<std::size_t>(y * ScreenWidth + x)];
}

void FillScreen(int colour) {
    SetFillStyle(1, colour);
    Bar(0, 0, ScreenWidth, ScreenHeight);
}

std::string SaveScreen(const std::string& name) {
    std::string path = name + ".ppm";
    // Parameterised test names hold slashes: "A/B.C/0.ppm" becomes "A_B.C_0.ppm", one file in the
    // working directory.
    for (char& c : path) {
        if (c == '/') {
            c = '_';
        }
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return "(not written)";
    }
    std::fprintf(file, "P6\n%d %d\n255\n", ScreenWidth, ScreenHeight);
    const std::array<ShownColour, 16> shown = ShownColours();
    for (const std::uint8_t pixel : Screen().Pixels) {
        const ShownColour& c = shown[pixel & 15];
        const unsigned char rgb[3] = {c.Red, c.Green, c.Blue};
        std::fwrite(rgb, 1, 3, file);
    }
    std::fclose(file);
    return path;
}

ChildOutcome RunInChild(const std::function<void()>& body) {
    // Text still buffered here would be copied into the child and turn up in Output.
    std::fflush(stdout);
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return {};
    }
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[1]);
        body();
        std::fflush(stdout);
        // Skips the exit handlers and static destructors inherited from the parent, hence the
        // flush just before.
        _exit(0);
    }
    // While the parent held this end open, read would never report end of file.
    close(pipeEnds[1]);
    ChildOutcome outcome;
    char buffer[256];
    ssize_t n = 0;
    // Drained before waitpid, since a child filling the pipe would block and never end.
    while ((n = read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
        outcome.Output.append(buffer, static_cast<std::size_t>(n));
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    outcome.Exited = WIFEXITED(status);
    outcome.ExitCode = outcome.Exited ? WEXITSTATUS(status) : -1;
    return outcome;
}
