#include "matrixpath/matrix_entry.h"

#include "matrixpath/matrix_table.h"

namespace {

constexpr const char* CountPrompt = "Masukkan jumlah node       : ";

// The node count at the top of a cleared screen, within the limit of the matrix: a count above
// MaxNodes (after the cut to 8 bits) would make the table and InitMatrix reach outside the matrix,
// so it is refused with a message on row 3 and asked again on a cleared screen. 0 is accepted: an
// empty network.
std::uint8_t ReadNodeCount(Console& c) {
    bool refused = false;
    for (;;) {
        c.ClearScreen();
        c.SetTextColor(TextColour::LightGrey);
        if (refused) {
            c.MoveCursor(1, 3);
            c.WriteText("Jumlah node paling banyak 70; ulangi.");
        }
        c.MoveCursor(1, 1);
        c.WriteText(CountPrompt);
        const auto count = static_cast<std::uint8_t>(c.ReadNumber());
        if (count <= MaxNodes) {
            return count;
        }
        refused = true;
    }
}

} // namespace

void EnterMatrix(Program& program) {
    Console& c = program.Display;
    ProgramState& s = program.State;
    s.NodeCount = ReadNodeCount(c);
    InitMatrix(s.Network, s.NodeCount);
    for (;;) {
        c.ClearScreen();
        c.WriteText(CountPrompt);
        c.WriteNumber(s.NodeCount);
        c.WriteLineEnd();
        c.SetTextColor(TextColour::LightGrey);
        c.MoveCursor(1, 10);
        WriteMatrixTable(c, s.Network, s.NodeCount);

        c.SetTextColor(TextColour::LightGrey);
        c.MoveCursor(1, 2);
        c.WriteText("Node 1                     : ");
        const auto first = static_cast<NodeNumber>(c.ReadNumber());
        c.MoveCursor(1, 3);
        c.WriteText("Node 2                     : ");
        const auto second = static_cast<NodeNumber>(c.ReadNumber());
        c.MoveCursor(1, 4);
        c.WriteText("Jarak ");
        c.WriteNumber(first);
        c.WriteText(" dengan ");
        c.WriteNumber(second);
        c.WriteText("           : ");
        const auto distance = static_cast<std::int16_t>(c.ReadNumber()); // the low 16 bits

        // Node numbers outside 1..N name no cell of the network (or no
        // cell at all), so such an entry is not stored; row 6 says so, and the pass goes on to
        // its repeat prompt, which keeps an empty network (N = 0) from trapping the user.
        if (InNetwork(first, s.NodeCount) && InNetwork(second, s.NodeCount)) {
            s.Network[first][second] = distance;
        } else {
            c.MoveCursor(1, 6);
            if (s.NodeCount == 0) {
                c.WriteText("Data tidak disimpan: jumlah node 0.");
            } else {
                c.WriteText("Data tidak disimpan: nomor node harus 1 sampai ");
                c.WriteNumber(s.NodeCount);
                c.WriteText(".");
            }
        }

        c.SetTextColor(TextColour::LightGrey);
        c.MoveCursor(21, 7);
        c.WriteText(MatrixHeading);
        c.MoveCursor(1, 10);
        WriteMatrixTable(c, s.Network, s.NodeCount);
        if (AskRepeat(c, s.RepeatAnswer, std::pair{1, 5}) == RepeatResult::Stop) {
            return;
        }
    }
}
