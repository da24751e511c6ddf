#include "matrixpath/matrix_table.h"

#include <algorithm>

namespace {

// The end of a table line. The matrix entry draws the table over the one it drew before, whose
// line may have been longer (a cell of six characters pushes the rest of its line right), so
// the rest of the row is blanked first: the screen never shows characters of an earlier table.
void EndTableLine(Console& c) {
    c.ClearToEndOfRow();
    c.WriteLineEnd();
}

} // namespace

void WriteMatrixTable(Console& c, const DistanceMatrix& matrix, std::uint8_t nodeCount) {
    // The program keeps NodeCount within 0..70; the clamp keeps every read inside the matrix
    // even for a caller that does not.
    const int n = std::min<int>(nodeCount, MaxNodes);
    c.WriteText("", 5);
    for (int col = 1; col <= n; ++col) {
        c.SetTextColor(TextColour::LightMagenta);
        c.WriteNumber(col, 5);
    }
    EndTableLine(c);
    for (int row = 1; row <= n; ++row) {
        c.SetTextColor(TextColour::LightCyan);
        c.WriteNumber(row, 5);
        for (int col = 1; col <= n; ++col) {
            const std::int16_t v = matrix[row][col];
            c.SetTextColor(v == 0        ? TextColour::LightGreen
                           : v == NoLink ? TextColour::Yellow
                                         : TextColour::White);
            if (v == NoLink) {
                c.WriteText("-", 5);
            } else {
                c.WriteNumber(v, 5);
            }
        }
        EndTableLine(c);
    }
}

void InitMatrix(DistanceMatrix& matrix, std::uint8_t nodeCount) {
    ResetBlock(matrix, nodeCount);
}

void WriteNetwork(Program& program) {
    Console& c = program.Display;
    constexpr int HeadingWidth = 12 + static_cast<int>(MatrixHeading.size()); // 12 blanks first
    c.WriteText(MatrixHeading, HeadingWidth);
    c.WriteLineEnd();
    c.WriteLineEnd();
    WriteMatrixTable(c, program.State.Network, program.State.NodeCount);
    c.WriteLineEnd();
}

namespace {

// The network under its heading, then the wait for Enter: what the view and the sample show
// after clearing the screen.
void ShowNetwork(Program& program) {
    WriteNetwork(program);
    program.Display.WaitEnter(); // echoes in the colour the table left, on purpose
}

struct Link {
    int From, To;
    std::int16_t Distance;
};

constexpr Link SampleLinks[] = {
    {1, 2, 6}, {1, 3, 4}, {1, 5, 4}, {2, 5, 16}, {5, 6, 4}, {6, 8, 17}, {8, 9, 3},
};

} // namespace

void ViewMatrix(Program& program) {
    program.Display.ClearScreen();
    program.Display.SetTextColor(TextColour::LightGrey);
    ShowNetwork(program);
}

void LoadSample(Program& program) {
    ProgramState& s = program.State;
    program.Display.SetTextColor(TextColour::LightGrey);
    s.NodeCount = 9;
    InitMatrix(s.Network, s.NodeCount);
    for (const Link& link : SampleLinks) {
        s.Network[link.From][link.To] = link.Distance;
    }
    program.Display.ClearScreen();
    ShowNetwork(program);
}
