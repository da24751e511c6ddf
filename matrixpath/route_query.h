// Menu option 2: the shortest route between two typed nodes.
#pragma once

#include "matrixpath/program_state.h"

void RouteQuery(Program& program);
