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
    Line(Program.Anchor.X, Program.Anchor.Y, Program.PrevPos.X, Program.PrevPos.Y);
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
    Program.PrevPos = Program.CurPos;
    Program.CurPos = CursorPosition();
    if (Program.PrevPos == Program.CurPos && Program.DragState == DragMoving) {
        MouseHide();
        SetWriteMode(XorMode);
        Program.DragState = DragResting;
        DrawRubberBand();
        MouseShow();
    }
    if (Program.PrevPos != Program.CurPos) {
        if (Program.DragState == DragResting) {
            MouseHide();
            SetWriteMode(XorMode);
            DrawRubberBand();
            MouseShow();
        }
        MouseHide();
        SetWriteMode(XorMode);
        DrawRubberBand();
        DrawRubberBand();
        Program.DragState = DragMoving;
        MouseShow();
    }
}

void MakeConnection() {
    SetWriteMode(CopyMode);
    Program.Anchor = Program.NodeTable[Program.FromNode];
    Program.CurPos = Program.NodeTable[Program.ToNode];
    MouseHide();
    auto& m = Program.Matrix;
    m[Program.FromNode][Program.ToNode] = ConnectionDistance(Program.Anchor, Program.CurPos);
    m[Program.ToNode][Program.FromNode] = m[Program.FromNode][Program.ToNode];
    ClearDistanceBox();
    SetColor(ConnectionColour);
    Line(Program.Anchor.X, Program.Anchor.Y, Program.CurPos.X, Program.CurPos.Y);
    DrawNode(Program.FromNode, Program.Anchor.X, Program.Anchor.Y);
    DrawNode(Program.ToNode, Program.CurPos.X, Program.CurPos.Y);
    SetColor(DistanceLabelColour);
    Program.NumberText.Clear();
    Program.NumberText.AppendNumber(m[Program.ToNode][Program.FromNode]);
    const ScreenPoint corner = ConnectionLabelCorner(Program.Anchor, Program.CurPos);
    OutTextXY(corner.X, corner.Y, Program.NumberText.View());
    SetColor(DefaultDrawColour);
    MouseShow();
}

} // namespace

std::int16_t ConnectionDistance(ScreenPoint from, ScreenPoint to) {
    constexpr double PixelsPerUnit = 9.0;
    const double dx = std::abs(static_cast<int>(from.X) - static_cast<int>(to.X)) / PixelsPerUnit;
    const double dy = std::abs(static_cast<int>(from.Y) - static_cast<int>(to.Y)) / PixelsPerUnit;
    const long rounded = std::lround(std::sqrt(dx * dx + dy * dy));
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(rounded & 0xFFFF));
}

ScreenPoint ConnectionLabelCorner(ScreenPoint from, ScreenPoint to) {
    // Integer division truncates toward zero, as the label has always been placed.
    return {static_cast<std::int16_t>((from.X + to.X) / 2),
            static_cast<std::int16_t>((from.Y + to.Y) / 2)};
}

void ConnectDrag() {
    SetColor(RubberBandColour);
    Program.FromNode = NodeUnderCursor();
    do {
        DragPoll();
    } while (MouseInfo.Count == 0);
    MouseHide();
    SetWriteMode(XorMode);
    if (Program.DragState == DragResting) {
        DrawRubberBand();
    }
    MouseShow();
    Program.CurPos = CursorPosition();
    Program.ToNode = NodeUnderCursor();
    if (Program.FromNode == 0 || Program.ToNode == 0 || Program.FromNode == Program.ToNode) {
        return;
    }
    MakeConnection();
}
