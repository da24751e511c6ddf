// matrixpath: the text program, in the terminal it is started in.
#include "matrixpath/menu.h"
#include "matrixpath/terminal/terminal.h"

int main() {
    ProgramEnd end{ExitChoiceSix};
    try {
        Terminal terminal;
        Console console(terminal);
        Program program{console};
        try {
            MainMenu(program);
        } catch (const ProgramEnd& ended) {
            end = ended;
        }
        // The last screen stays and the terminal is restored before the program ends.
        end = terminal.Leave(console.Shown(), console.History(), end);
    } catch (const ProgramEnd& early) { // a signal while the program waited for its terminal
        end = early;
    }
    return Terminal::Exit(end);
}
