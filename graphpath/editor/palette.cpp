#include "graphpath/editor/palette.h"

#include "graphpath/editor/editor_state.h"
#include "graphpath/editor/route_display.h"
#include "graphpath/graphics/bmp.h"
#include "graphpath/graphics/graphics.h"
#include "graphpath/graphics/mouse.h"

namespace {

// "icon" + k + "a.bmp" for the normal picture, "b.bmp" for the highlighted one.
ShortText IconFileName(std::uint8_t k, bool highlighted) {
    ShortText name;
    name.Append("icon");
    name.AppendNumber(k);
    name.Append(highlighted ? "b.bmp" : "a.bmp");
    return name;
}

void ShowIcon(std::uint8_t k, bool highlighted) {
    const ScreenRect box = IconBox(k);
    ShowBmp(box.X1, box.Y1, IconFileName(k, highlighted).View());
}

void ShowAbout() {
    SetWriteMode(0);
    ShowBmp(AboutStrip.X1, AboutStrip.Y1, "about.bmp");
    SetColor(DefaultDrawColour);
}

} // namespace

ScreenRect IconBox(std::uint8_t k) {
    const auto top = static_cast<std::int16_t>(30 * k + 40);
    return {20, top, 44, static_cast<std::int16_t>(top + 20)};
}

void DrawPaletteIcons() {
    for (std::uint8_t k = 1; k <= ToolCount; ++k) {
        ShowIcon(k, false);
    }
}

void PalettePress() {
    // Every icon is tested, without stopping at a hit; the boxes do not overlap, so at most one
    // of them changes the tool.
    for (std::uint8_t k = 1; k <= ToolCount; ++k) {
        if (MouseInRect(IconBox(k)) && k != Program.CurrentTool) {
            MouseHide();
            ShowIcon(k, true);
            ShowIcon(Program.CurrentTool, false);
            MouseShow();
            Program.CurrentTool = k;
        }
    }
    // The immediate tools act on every press in the panel while they are current, including
    // presses between icons.
    switch (Program.CurrentTool) {
    case ToolAbout:
        ShowAbout();
        break;
    case ToolClear:
        ClearNetwork();
        break;
    case ToolCompute:
        ShowRoute();
        break;
    default:
        break;
    }
}

void ClearNetwork() {
    SetWriteMode(0);
    Program.StartNode = 0;
    Program.EndNode = 0;
    FillBox(Canvas, CanvasColour);
    FillBox(StatusLine, BackgroundColour);
    FillBox(AboutStrip, BackgroundColour);
    FillBox(StartBox, BackgroundColour);
    FillBox(EndBox, BackgroundColour);
    FillBox(DistanceBox, BackgroundColour);
    Program.NodeCount = 0;
    ResetMatrix(Program.Matrix);
}
