// The palette operations: the two colour tables every colour number passes through on its way to
// the display (graphics.h, ColourTables), set the way the video services of a 16-colour screen
// set them. The picture reader uses them to give the screen a picture's colours. An entry that
// changes marks the whole screen as changed (MarkColoursChanged), since every pixel may show
// another colour now; setting an entry to what it holds already changes nothing.
#pragma once

#include <cstdint>

// Makes colour number reg show DAC register value. Registers and values beyond the screen's 16
// colours are ignored.
void SetPaletteRegister(std::uint8_t reg, std::uint8_t value);

// Loads count DAC registers from first on from the table, three bytes (red, green, blue) per
// register; entries past the last register are ignored, and intensities keep their low six
// bits (0..63).
void SetDacBlock(const std::uint8_t* table, std::uint16_t first, std::uint16_t count);

// Palette register k names DAC register k again, for every colour number in turn.
void ResetPaletteRegisters();
