// The connectivity-matrix table and the sample network.
#pragma once

#include "matrixpath/program_state.h"

#include <string_view>

// The heading over the table, on every screen that shows the network.
inline constexpr std::string_view MatrixHeading = "Matrik Keterhubungan";

// The coloured table of rows and columns 1..nodeCount from the cursor on (nodeCount <= 70).
void WriteMatrixTable(Console& console, const DistanceMatrix& matrix, std::uint8_t nodeCount);
// Rows and columns 1..nodeCount become NoLink, 0 on the diagonal; other cells stay.
void InitMatrix(DistanceMatrix& matrix, std::uint8_t nodeCount);
// From the cursor at column 1: the heading from column 13, an empty row, the program's network
// as the table, and an empty row below it; the view, the sample and the route query start so.
void WriteNetwork(Program& program);
// Menu option 3.
void ViewMatrix(Program& program);
// Menu option 4: the nine-node sample network replaces the current one and is shown.
void LoadSample(Program& program);
