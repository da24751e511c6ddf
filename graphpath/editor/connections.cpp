/*
 * Turns a press on one node and a release on another into a stored, drawn link. ConnectDrag notes
 * the node pressed, runs DragPoll until a release is counted, takes off a band still shown and
 * looks up the node released on; two different nodes go on to MakeConnection. The steps share
 * Anchor, PrevPos, CurPos and DragState in Editor, and need Anchor at the press point and
 * DragState at DragNotMoved on entry, which the event loop sets.
 */
#include "graphpath/editor/connections.h"

#include "graphpath/editor/nodes.h"
#include "graphpath/editor/route_display.h"
#include "graphpath/editor/screen_layout.h"
#include "graphpath/graphics/graphics.h"
#include "graphpath/graphics/mouse.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr int RubberBandColour = 7;
constexpr int ConnectionColour = 7;
constexpr int DistanceLabelColour = 11;

void DrawRubberBand() {
    Line(Editor.Anchor.X, Editor.Anchor.Y, Editor.PrevPos.X, Editor.PrevPos.Y);
}

ScreenPoint CursorPosition() {
    ScreenPoint p;
    MousePosition(p.X, p.Y);
    return p;
}

// One pass of the drag loop: the rubber band is shown while the cursor rests and taken off as
// soon as it moves. A move draws the line to the old position twice on purpose: under
// exclusive-or the second drawing takes the first off again, so the line only flashes.
void DragPoll() {
    MouseReleaseInfo(LeftButton, MouseInfo);
    Editor.PrevPos = Editor.CurPos;
    Editor.CurPos = CursorPosition();
    // Without the DragMoving test a resting band would be drawn again at the next poll, and
    // exclusive-or would erase it.
    if (Editor.PrevPos == Editor.CurPos && Editor.DragState == DragMoving) {
        MouseHide();
        SetWriteMode(XorMode);
        Editor.DragState = DragResting;
        DrawRubberBand();
        MouseShow();
    }
    if (Editor.PrevPos != Editor.CurPos) {
        if (Editor.DragState == DragResting) {
            MouseHide();
            SetWriteMode(XorMode);
            // PrevPos still holds the point where the band came to rest, so this drawing hits
            // exactly the same pixels.
            DrawRubberBand();
            MouseShow();
        }
        MouseHide();
        SetWriteMode(XorMode);
        DrawRubberBand();
        DrawRubberBand();
        Editor.DragState = DragMoving;
        MouseShow();
    }
}

void MakeConnection() {
    SetWriteMode(CopyMode);
    // From here the centres replace the press and release points, so the length does not depend on
    // where inside a node the user clicked.
    Editor.Anchor = Editor.NodeTable[Editor.FromNode];
    Editor.CurPos = Editor.NodeTable[Editor.ToNode];
    MouseHide();
    auto& m = Editor.Matrix;
    m[Editor.FromNode][Editor.ToNode] = ConnectionDistance(Editor.Anchor, Editor.CurPos);
    m[Editor.ToNode][Editor.FromNode] = m[Editor.FromNode][Editor.ToNode];
    ClearDistanceBox();
    SetColor(ConnectionColour);
    Line(Editor.Anchor.X, Editor.Anchor.Y, Editor.CurPos.X, Editor.CurPos.Y);
    DrawNode(Editor.FromNode, Editor.Anchor.X, Editor.Anchor.Y);
    DrawNode(Editor.ToNode, Editor.CurPos.X, Editor.CurPos.Y);
    // Colour and NumberText are set after both DrawNode calls, which use them for the nodes' own
    // numbers.
    SetColor(DistanceLabelColour);
    Editor.NumberText.Clear();
    Editor.NumberText.AppendNumber(m[Editor.ToNode][Editor.FromNode]);
    const ScreenPoint corner = ConnectionLabelCorner(Editor.Anchor, Editor.CurPos);
    OutTextXY(corner.X, corner.Y, Editor.NumberText.View());
    SetColor(DefaultDrawColour);
    MouseShow();
}

} // namespace

// Centres 27 and 36 pixels apart on the two axes give 3 and 4, so the result is 5. Even the widest
// 16-bit coordinates give about 10298, so the mask never changes the value.
std::int16_t ConnectionDistance(ScreenPoint from, ScreenPoint to) {
    constexpr double PixelsPerUnit = 9.0;
    const double dx = std::abs(static_cast<int>(from.X) - static_cast<int>(to.X)) / PixelsPerUnit;
    const double dy = std::abs(static_cast<int>(from.Y) - static_cast<int>(to.Y)) / PixelsPerUnit;
    const long rounded = std::lround(std::sqrt(dx * dx + dy * dy));
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(rounded & 0xFFFF));
}

void ConnectDrag() {
    SetColor(RubberBandColour);
    Editor.FromNode = NodeUnderCursor();
    do {
        DragPoll();
    } while (MouseInfo.Count == 0);
    MouseHide();
    SetWriteMode(XorMode);
    if (Editor.DragState == DragResting) {
        DrawRubberBand();
    }
    MouseShow();
    Editor.CurPos = CursorPosition();
    Editor.ToNode = NodeUnderCursor();
    if (Editor.FromNode == 0 || Editor.ToNode == 0 || Editor.FromNode == Editor.ToNode) {
        return;
    }
    MakeConnection();
}
