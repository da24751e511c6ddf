// Helpers shared by the graphics, editor and window tests: a fresh in-memory screen per test
// (written to a picture file when the test fails), its pixels read back, and running code in a
// child process to see how it ends.
#pragma once

#include "graphpath/graphics/graphics.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

// The colour number of the live screen's pixel, 0 off the screen.
int PixelAt(int x, int y);

// Fills the whole screen with one colour (fill state left at that colour).
void FillScreen(int colour);
// Writes the screen through the current colour tables as a PPM picture; returns its path.
std::string SaveScreen(const std::string& name);

struct ChildOutcome {
    bool Exited = false; // ended by exit rather than a signal
    int ExitCode = -1;
    std::string Output; // everything written on standard output
};
// Runs body in a forked child; the child ends with exit code 0 if body returns.
ChildOutcome RunInChild(const std::function<void()>& body);
