#include "graphpath/graphics/palette.h"

#include "graphpath/graphics/graphics.h"

namespace {

constexpr std::uint8_t IntensityMask = 63; // the six bits of a DAC intensity
constexpr std::size_t BytesPerDacEntry = 3;

} // namespace

// The screen is marked as changed only when an entry really changes: a picture loaded in the
// colours already shown (every icon, every time) redraws its own pixels and nothing more, while
// a new colour recolours the whole screen at once.
void SetPaletteRegister(std::uint8_t reg, std::uint8_t value) {
    if (reg >= ColourCount || value >= ColourCount) {
        return;
    }
    std::uint8_t& entry = Colours().PaletteRegisters[reg];
    if (entry != value) {
        entry = value;
        MarkColoursChanged();
    }
}

void SetDacBlock(const std::uint8_t* table, std::uint16_t first, std::uint16_t count) {
    if (table == nullptr) {
        return;
    }
    ColourTables& colours = Colours();
    bool changed = false;
    for (std::size_t k = 0; k < count && first + k < colours.Dac.size(); ++k) {
        const std::uint8_t* entry = table + BytesPerDacEntry * k;
        const DacEntry value{static_cast<std::uint8_t>(entry[0] & IntensityMask),
                             static_cast<std::uint8_t>(entry[1] & IntensityMask),
                             static_cast<std::uint8_t>(entry[2] & IntensityMask)};
        DacEntry& dac = colours.Dac[first + k];
        if (dac != value) {
            dac = value;
            changed = true;
        }
    }
    if (changed) {
        MarkColoursChanged();
    }
}

void ResetPaletteRegisters() {
    for (std::uint8_t k = 0; k < ColourCount; ++k) {
        SetPaletteRegister(k, k);
    }
}
