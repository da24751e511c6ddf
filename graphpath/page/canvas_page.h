// The web page behind the graphics and the mouse interface: a display device that opens the
// page's canvas, and a counting mouse driver fed by the canvas's pointer events. The page side
// (canvas, listeners, status line) is graphpath/page/graphpath_web.js, compiled into the same
// script.
#pragma once

// Installs the page's display device and mouse driver. The canvas opens when the program calls
// OpenGraphics. beforeSleep, if given, is called each time the program has nothing left to do,
// its screen shown, just before the page sleeps until the next input: where the page looks at
// what the program did.
void InstallWebPlatform(void (*beforeSleep)() = nullptr);

// Shows the last picture and tells the page that the program has ended with this exit code.
// The program's own loop returns normally in the browser, so the page learns of the end here.
void ReportProgramEnd(int exitCode);
