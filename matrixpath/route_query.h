// Menu option 2: the shortest route between two typed nodes (Part 2.4).
#pragma once

#include "matrixpath/program_state.h"

void RouteQuery(Program& program);
