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
    const PixelRect box = IconBox(k);
    ShowBmp(static_cast<std::int16_t>(box.Left), static_cast<std::int16_t>(box.Top),
            IconFileName(k, highlighted).View());
}

void ShowAbout() {
    SetWriteMode(CopyMode);
    ShowBmp(AboutPictureX, AboutPictureY, "about.bmp");
    SetColor(DefaultDrawColour);
}

} // namespace

void DrawPaletteIcons() {
    for (std::uint8_t k = 1; k <= ToolCount; ++k) {
        ShowIcon(k, false);
    }
}

void PalettePress() {
    // Every icon is tested, without stopping at a hit; the boxes do not overlap, so at most one
    // of them changes the tool.
    for (std::uint8_t k = 1; k <= ToolCount; ++k) {
        if (MouseInRect(IconBox(k)) && k != Editor.CurrentTool) {
            MouseHide();
            ShowIcon(k, true);
            ShowIcon(Editor.CurrentTool, false);
            MouseShow();
            Editor.CurrentTool = k;
        }
    }
    // The immediate tools act on every press in the panel while they are current, including
    // presses between icons.
    switch (Editor.CurrentTool) {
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
    Editor.StartNode = 0;
    Editor.EndNode = 0;
    FillBox(Canvas, CanvasColour);
    FillBox(StatusLine, BackgroundColour);
    FillBox(AboutStrip, BackgroundColour);
    FillBox(StartBox, BackgroundColour);
    FillBox(EndBox, BackgroundColour);
    ClearDistanceBox();
    Editor.NodeCount = 0;
    ResetMatrix(Editor.Matrix);
}
