// The web page behind the graphics and the mouse interface: a display device that opens the
// page's canvas, and a counting mouse driver fed by the canvas's pointer events. The page side
// (canvas, listeners, placement) is graphpath/page/graphpath_web.js, compiled into the same
// script.
#pragma once

#include "graphpath/graphics/graphics.h"

// Where the rest of the page's C++ learns what the platform did.
struct PageHooks {
    // Each time the program has nothing left to do, its screen shown, just before the page
    // sleeps until the next input.
    void (*BeforeSleep)() = nullptr;
    // After the part of the screen that changed has been handed to the canvas.
    void (*AfterPresent)(const PixelRect& changed) = nullptr;
};

// Installs the page's display device and mouse driver. The canvas opens when the program calls
// OpenGraphics.
void InstallWebPlatform(PageHooks hooks = {});

// Shows the last picture and tells the page that the program has ended with this exit code.
// The program's own loop returns normally in the browser, so the page learns of the end here.
void ReportProgramEnd(int exitCode);

// The screen's rectangle area (cut to the screen) as the page shows it at the given picture
// size: red, green, blue and alpha bytes, rows of PictureAreaShowing(area, size).Width() pixels.
// Valid until the next call.
const std::uint8_t* ShownScreenPixels(const PixelRect& area, int width, int height);
