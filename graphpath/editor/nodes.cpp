#include "graphpath/editor/nodes.h"

#include "graphpath/editor/editor_state.h"
#include "graphpath/editor/route_display.h"
#include "graphpath/editor/screen_layout.h"
#include "graphpath/graphics/graphics.h"
#include "graphpath/graphics/mouse.h"

namespace {

constexpr int NodeNumberColour = 2;

// Forgets the old choice, clears its box and the distance box, and takes the node under the
// cursor, if any, showing its number in the box. Shared by ChooseStart and ChooseEnd.
void ChooseNode(NodeNumber& chosen, const PixelRect& box, std::int16_t textX, std::int16_t textY) {
    chosen = 0;
    FillBox(box, BackgroundColour);
    ClearDistanceBox();
    const NodeNumber k = NodeUnderCursor();
    if (k == 0) {
        return;
    }
    FillBox(StatusLine, BackgroundColour);
    chosen = k;
    SetColor(NodeNumberColour);
    Editor.NumberText.Clear();
    Editor.NumberText.AppendNumber(k);
    OutTextXY(textX, textY, Editor.NumberText.View());
    SetColor(DefaultDrawColour);
}

} // namespace

NodeColours ColoursOfNode(NodeNumber n) {
    // The border rule keeps the outline distinct from the fill. Node 24's border comes out in
    // the canvas colour (32 mod 16 = 0), so on the bare canvas its outline is invisible and the
    // fill starts on a pixel of the border colour and fills nothing: only its label shows. The
    // rule is kept as it is all the same.
    int border = n + 1;
    if ((n + 1) % 16 == 0) {
        border = n + 4;
    } else if (n % 6 == 0) {
        border = n + 8;
    }
    return {n, border, n + 3};
}

NodeNumber NodeUnderCursor() {
    for (std::uint8_t k = 1; k <= Editor.NodeCount && k <= MaxNodes; ++k) {
        const ScreenPoint centre = Editor.NodeTable[k];
        if (MouseIn(static_cast<std::int16_t>(centre.X - NodeRadius),
                    static_cast<std::int16_t>(centre.Y - NodeRadius),
                    static_cast<std::int16_t>(centre.X + NodeRadius),
                    static_cast<std::int16_t>(centre.Y + NodeRadius))) {
            return k;
        }
    }
    return 0;
}

void PlaceNode() {
    // The table has room for MaxNodes nodes: a press beyond that is ignored, so no node 71 is
    // stored, drawn or handed to the search.
    if (Editor.NodeCount >= MaxNodes) {
        return;
    }
    ++Editor.NodeCount;
    Editor.NodeTable[Editor.NodeCount] = Editor.Anchor;
    DrawNode(Editor.NodeCount, Editor.Anchor.X, Editor.Anchor.Y);
}

void ChooseStart() {
    ChooseNode(Editor.StartNode, StartBox, StartNumberX, StartNumberY);
}

void ChooseEnd() {
    ChooseNode(Editor.EndNode, EndBox, EndNumberX, EndNumberY);
}

void DrawNode(NodeNumber n, std::int16_t x, std::int16_t y) {
    MouseHide();
    SetWriteMode(CopyMode);
    const NodeColours colours = ColoursOfNode(n);
    SetColor(colours.Border);
    SetFillStyle(SolidFill, colours.Fill);
    Circle(x, y, NodeRadius);
    FloodFill(x, y, colours.Border);
    Editor.NumberText.Clear();
    Editor.NumberText.AppendNumber(n);
    SetColor(colours.Label);
    const ScreenPoint corner = NodeLabelCorner(n, {x, y});
    OutTextXY(corner.X, corner.Y, Editor.NumberText.View());
    MouseShow();
    SetWriteMode(XorMode);
}
