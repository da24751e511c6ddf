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
    SetWriteMode(CopyMode);
    ShowBmp(AboutPictureX, AboutPictureY, "about.bmp");
    SetColor(DefaultDrawColour);
}

} // namespace

ScreenRect IconBox(std::uint8_t k) {
    // The icons stand in one column, 30 pixels apart; a box is 25 x 21 pixels, so 9 pixel rows
    // between two boxes belong to no icon.
    constexpr int Left = 20, Pitch = 30, TopAboveFirst = 40, Width = 25, Height = 21;
    const auto top = static_cast<std::int16_t>(Pitch * k + TopAboveFirst);
    return {Left, top, Left + Width - 1, static_cast<std::int16_t>(top + Height - 1)};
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
    SetWriteMode(CopyMode);
    Program.StartNode = 0;
    Program.EndNode = 0;
    FillBox(Canvas, CanvasColour);
    FillBox(StatusLine, BackgroundColour);
    FillBox(AboutStrip, BackgroundColour);
    FillBox(StartBox, BackgroundColour);
    FillBox(EndBox, BackgroundColour);
    ClearDistanceBox();
    Program.NodeCount = 0;
    ResetMatrix(Program.Matrix);
}
