// The window: installs the SDL display device and mouse driver behind the graphics and the
// mouse interface. The window opens when the program calls OpenGraphics.
#pragma once

void InstallSdlPlatform();
