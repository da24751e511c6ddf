// Menu option 1: a new network typed connection by connection.
#pragma once

#include "matrixpath/program_state.h"

void EnterMatrix(Program& program);
