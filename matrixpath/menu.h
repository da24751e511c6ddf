// The menu loop and the About screen.
#pragma once

#include "matrixpath/program_state.h"

// Runs until the user chooses 6 (or a ProgramEnd is thrown from inside).
void MainMenu(Program& program);
// Menu option 5.
void ShowAbout(Program& program);
