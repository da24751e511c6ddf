// Start-up screen and the one event loop of the editor.
#pragma once

// Sets the start values, opens the screen and draws the fixed layout, then shows the cursor.
void StartUp();

// Handles one left-button press per turn until a press ends with the cursor in the close area.
void EventLoop();

// The whole program: start-up, then the loop. Returns the exit code, 0.
int RunEditor();
