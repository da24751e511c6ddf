#include "graphpath/editor/event_loop.h"

#include "graphpath/editor/connections.h"
#include "graphpath/editor/editor_state.h"
#include "graphpath/editor/nodes.h"
#include "graphpath/editor/palette.h"
#include "graphpath/editor/screen_layout.h"
#include "graphpath/graphics/bmp.h"
#include "graphpath/graphics/graphics.h"
#include "graphpath/graphics/mouse.h"

namespace {

// Busy-polls until the left button has been pressed. The release query in every pass throws
// away releases counted before the press, so the later wait for a release sees only new ones.
// There is no pause here; whether to wait when nothing is new is the driver's business.
void WaitForPress() {
    do {
        MouseReleaseInfo(LeftButton, MouseInfo);
        MousePressInfo(LeftButton, MouseInfo);
    } while (MouseInfo.Count == 0);
}

void WaitForRelease() {
    do {
        MouseReleaseInfo(LeftButton, MouseInfo);
    } while (MouseInfo.Count == 0);
}

void DrawingAreaPress() {
    SetWriteMode(XorMode);
    MousePosition(Editor.Anchor.X, Editor.Anchor.Y);
    switch (Editor.CurrentTool) {
    case ToolNode:
        PlaceNode();
        break;
    case ToolStart:
        ChooseStart();
        break;
    case ToolEnd:
        ChooseEnd();
        break;
    case ToolConnect:
        ConnectDrag();
        break;
    default: // the immediate tools act in the palette only
        break;
    }
}

} // namespace

void StartUp() {
    Editor.CurrentTool = ToolNode;
    Editor.NodeCount = 0;
    Editor.StartNode = 0;
    Editor.EndNode = 0;
    ResetMatrix(Editor.Matrix);
    OpenGraphics();
    FillBox(WholeScreen, BackgroundColour);
    FillBox(Canvas, CanvasColour);
    FillBox(PalettePanel, PanelColour);
    DrawPaletteIcons();
    SetColor(LabelColour);
    for (const ScreenLabel& label : StartUpLabels) {
        OutTextXY(label.X, label.Y, label.Text);
    }
    // The start tool's icon, highlighted over its normal picture.
    const PixelRect startIcon = IconBox(ToolNode);
    ShowBmp(static_cast<std::int16_t>(startIcon.Left), static_cast<std::int16_t>(startIcon.Top),
            "icon1b.bmp");
    ShowBmp(HeaderPictureX, HeaderPictureY, "header.bmp");
    MouseShow();
}

void EventLoop() {
    do {
        Editor.DragState = DragNotMoved;
        WaitForPress();
        if (MouseInRect(DrawingArea)) {
            // No wait for the release here: a node tool has acted already, and the drag has
            // waited for the release itself.
            DrawingAreaPress();
        } else {
            if (MouseInRect(PalettePanel)) {
                PalettePress();
            }
            WaitForRelease();
        }
        if (MouseInRect(CloseArea)) {
            Editor.QuitRequested = true;
        }
    } while (!Editor.QuitRequested);
}

int RunEditor() {
    StartUp();
    EventLoop();
    return 0;
}
