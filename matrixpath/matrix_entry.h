// Menu option 1: a new network typed connection by connection (Part 2.3).
#pragma once

#include "matrixpath/program_state.h"

void EnterMatrix(Program& program);
