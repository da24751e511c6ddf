/*
 * Draws the main menu, reads a number and runs the chosen screen, over and over until 6 is typed.
 * Each option works on the same Program, so a network entered or loaded by one is there for the
 * next, and each returns here to have the menu drawn afresh.
 */
#include "matrixpath/menu.h"

#include "matrixpath/matrix_entry.h"
#include "matrixpath/matrix_table.h"
#include "matrixpath/route_query.h"

namespace {

// Column and row count from 1, as MoveCursor takes them.
struct Placed {
    int Column, Row;
    const char* Text;
};

// clang-format off
constexpr Placed MenuLines[] = {
    {33, 9, "Pilih Menu"},
    {25, 11, "1.  Input Data Matrik"},
    {25, 12, "2.  Input Parameter "}, // ends in a blank
    {25, 13, "3.  Lihat Data"},
    {25, 14, "4.  Sampel Data"},
    {25, 15, "5.  About"},
    {25, 16, "6.  Keluar"},
};
// clang-format on

constexpr Placed AboutLines[] = {
    {33, 9, "Programmer"},
    {25, 11, "1.  XXX"},
    {25, 12, "2.  XXX"},
    {25, 13, "3.  XXX"},
};

} // namespace

void MainMenu(Program& program) {
    Console& c = program.Display;
    ProgramState& s = program.State;
    for (;;) {
        c.ClearScreen();
        c.SetTextColor(TextColour::LightGrey);
        for (const Placed& line : MenuLines) {
            c.MoveCursor(line.Column, line.Row);
            c.WriteText(line.Text);
            c.WriteLineEnd();
        }
        c.MoveCursor(25, 18);
        c.WriteText("Pilihan   : ");
        c.SetTextColor(TextColour::LightGrey);
        // The cut comes before the switch, so 262 becomes 6 and ends the program, and 256 becomes
        // 0 and shows the menu again.
        s.MenuChoice = static_cast<std::uint8_t>(c.ReadNumber()); // the low 8 bits
        c.ClearScreen();
        switch (s.MenuChoice) {
        case 1:
            EnterMatrix(program);
            break;
        case 2:
            RouteQuery(program);
            break;
        case 3:
            ViewMatrix(program);
            break;
        case 4:
            LoadSample(program);
            break;
        case 5:
            ShowAbout(program);
            break;
        case 6:
            return; // the screen stays cleared
        default:
            break; // any other choice shows the menu again
        }
    }
}

void ShowAbout(Program& program) {
    Console& c = program.Display;
    c.ClearScreen();
    c.SetTextColor(TextColour::LightGrey);
    for (const Placed& line : AboutLines) {
        c.MoveCursor(line.Column, line.Row);
        c.WriteText(line.Text);
        // After the last text, on row 13, this line end brings the cursor to where WaitEnter
        // waits.
        c.WriteLineEnd();
    }
    c.WaitEnter(); // at column 1, row 14
}
