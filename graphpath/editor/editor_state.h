// The editor's program-wide state: one record that exists once, lives for the whole run and is
// read and written in place by the event loop and the tool handlers.
#pragma once

#include "shortpath/network.h"

#include <array>
#include <cstdint>
#include <string_view>

// The seven tools, numbered as their icons in the palette from top to bottom.
inline constexpr std::uint8_t ToolNode = 1;
inline constexpr std::uint8_t ToolConnect = 2;
inline constexpr std::uint8_t ToolStart = 3;
inline constexpr std::uint8_t ToolEnd = 4;
inline constexpr std::uint8_t ToolCompute = 5;
inline constexpr std::uint8_t ToolClear = 6;
inline constexpr std::uint8_t ToolAbout = 7;
inline constexpr std::uint8_t ToolCount = 7;

// The one mouse button the editor asks about; the others are never queried.
inline constexpr std::uint16_t LeftButton = 0;

// The rubber band's states during a connection drag (DragState).
inline constexpr std::uint8_t DragNotMoved = 0; // no movement seen yet; no band on the screen
inline constexpr std::uint8_t DragMoving = 1;   // moved at the latest poll; no band on the screen
inline constexpr std::uint8_t DragResting = 2;  // come to rest; the band to PrevPos is shown

struct ScreenPoint {
    std::int16_t X = 0, Y = 0;
    friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

// A text of at most 255 characters. Appending past the limit keeps the first 255 characters
// and drops the rest, so a long route text is cut rather than written past its buffer.
class ShortText {
public:
    static constexpr std::size_t Capacity = 255;

    void Clear() { Length = 0; }
    void Append(std::string_view text);
    void AppendNumber(long value);
    std::string_view View() const { return {Chars.data(), Length}; }

private:
    std::array<char, Capacity> Chars{};
    std::size_t Length = 0;
};

// Everything starts at zero; start-up then sets the values that differ (the start tool and the
// matrix). Node numbers index NodeTable directly; entry 0 is never used.
struct EditorState {
    std::uint8_t CurrentTool = 0;
    std::uint8_t NodeCount = 0;
    std::array<ScreenPoint, MaxNodes + 1> NodeTable{};
    NodeNumber StartNode = 0;
    NodeNumber EndNode = 0;
    DistanceMatrix Matrix{};
    PathRecord Route{};
    bool QuitRequested = false;
    ScreenPoint Anchor{};
    ScreenPoint PrevPos{};
    ScreenPoint CurPos{};
    std::uint8_t DragState = DragNotMoved;
    NodeNumber FromNode = 0;
    NodeNumber ToNode = 0;
    ShortText NumberText{};
    ShortText RouteText{};
};

extern EditorState Editor;

// Fills all 70 x 70 cells: 0 on the diagonal, NoLink everywhere else.
void ResetMatrix(DistanceMatrix& matrix);
