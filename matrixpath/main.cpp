// matrixpath: the text program, in the terminal it is started in.
#include "matrixpath/menu.h"
#include "matrixpath/terminal/terminal.h"

namespace {

// Destroyed first of the three: leaves the last screen on the terminal and restores its modes
// before a ProgramEnd reaches the handler below.
struct LeaveScreen {
    Terminal& Keys;
    Console& Display;
    ~LeaveScreen() { Keys.Leave(Display.Shown()); }
};

} // namespace

int main() {
    try {
        Terminal terminal;
        Console console(terminal);
        LeaveScreen leave{terminal, console};
        Program program{console};
        MainMenu(program);
        return ExitChoiceSix;
    } catch (const ProgramEnd& end) {
        if (end.Signal != 0) {
            Terminal::ReRaise(end.Signal);
        }
        return end.ExitCode;
    }
}
