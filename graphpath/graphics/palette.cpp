#include "graphpath/graphics/palette.h"

#include "graphpath/graphics/graphics.h"

namespace {

constexpr std::uint8_t IntensityMask = 63; // the six bits of a DAC intensity
constexpr std::size_t BytesPerDacEntry = 3;

} // namespace

void SetPaletteRegister(std::uint8_t reg, std::uint8_t value) {
    if (reg >= ColourCount || value >= ColourCount) {
        return;
    }
    Colours().PaletteRegisters[reg] = value;
    MarkColoursChanged();
}

void SetDacBlock(const std::uint8_t* table, std::uint16_t first, std::uint16_t count) {
    if (table == nullptr) {
        return;
    }
    ColourTables& colours = Colours();
    for (std::size_t k = 0; k < count && first + k < colours.Dac.size(); ++k) {
        const std::uint8_t* entry = table + BytesPerDacEntry * k;
        colours.Dac[first + k] = {static_cast<std::uint8_t>(entry[0] & IntensityMask),
                                  static_cast<std::uint8_t>(entry[1] & IntensityMask),
                                  static_cast<std::uint8_t>(entry[2] & IntensityMask)};
    }
    MarkColoursChanged();
}

void ResetPaletteRegisters() {
    for (std::uint8_t k = 0; k < ColourCount; ++k) {
        SetPaletteRegister(k, k);
    }
}
