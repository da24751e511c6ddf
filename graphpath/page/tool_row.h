// The page's row of tool buttons for fingers: each shows the picture of one palette icon as the
// program's screen shows it (so the current tool is marked as the program marks it), and a
// press on it is a click on that icon.
#pragma once

#include "graphpath/graphics/graphics.h"

// Tells the page where the icons are; before the program starts.
void DescribeToolRow();

// After a part of the screen has been shown: the icons' pictures, if that part holds any.
void ShowToolPictures(const PixelRect& changed);

// When the program waits: the current tool, if it changed.
void ShowCurrentTool();
