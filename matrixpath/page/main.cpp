// matrixpath in a web page: the same program, with the page as its screen and keyboard. When it
// ends, the last screen stays and the page offers to start a fresh one, with all its state zero.
#include "matrixpath/menu.h"
#include "matrixpath/page/text_page.h"

int main() {
    for (;;) {
        TextPage page;
        Console console(page);
        Program program{console};
        ProgramEnd end{ExitChoiceSix};
        try {
            MainMenu(program);
        } catch (const ProgramEnd& ended) {
            end = ended;
        }
        page.Leave(console.Shown(), console.History(), end);
        WaitForRestart();
    }
}
