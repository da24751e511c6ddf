/*
 * Sends the page the icon boxes as JSON, the palette's pixels when a presented change touches
 * them, and the current tool's number when it differs from the one last sent. Each goes through
 * its own JavaScript call, and only the tool number is remembered between calls.
 */
#include "graphpath/page/tool_row.h"

#include "graphpath/editor/editor_state.h"
#include "graphpath/editor/screen_layout.h"
#include "graphpath/page/canvas_page.h"
#include "graphpath/page/json_text.h"

#include <cstdint>
#include <emscripten.h>

// clang-format off
EM_JS(void, WebToolRow, (const char* json, int length), {
    PageGuard.run('tools', () => GraphpathTools.describe(UTF8ToString(json, length)));
});
// The palette panel's pixels at the screen's own size, with its top-left screen pixel.
EM_JS(void, WebToolPictures, (const std::uint8_t* rgba, int left, int top, int width, int height), {
    PageGuard.run('tools', () => GraphpathTools.pictures(
        HEAPU8.subarray(rgba, rgba + width * height * 4), left, top, width, height));
});
EM_JS(void, WebCurrentTool, (int tool), {
    PageGuard.run('tools', () => GraphpathTools.current(tool));
});
// clang-format on

namespace {

int ShownTool = -1;

} // namespace

void DescribeToolRow() {
    JsonText json;
    json.OpenObject().Name("icons").OpenArray();
    // Icons are numbered from 1, so entry 0 of the page's array is icon 1.
    for (std::uint8_t k = 1; k <= ToolCount; ++k) {
        const PixelRect box = IconBox(k);
        json.OpenArray()
            .Number(box.Left)
            .Number(box.Top)
            .Number(box.Width())
            .Number(box.Height())
            .CloseArray();
    }
    json.CloseArray().CloseObject();
    WebToolRow(json.Result().data(), static_cast<int>(json.Result().size()));
}

void ShowToolPictures(const PixelRect& changed) {
    const PixelRect& panel = PalettePanel;
    if (changed.Intersect(panel).Empty()) {
        return;
    }
    // The whole panel is sent, however small the change. The page receives a view of this memory,
    // not a copy, and the pixels hold only until the next ShownScreenPixels call.
    const std::uint8_t* pixels = ShownScreenPixels(panel, ScreenWidth, ScreenHeight);
    WebToolPictures(pixels, panel.Left, panel.Top, panel.Width(), panel.Height());
}

void ShowCurrentTool() {
    if (Editor.CurrentTool != ShownTool) {
        ShownTool = Editor.CurrentTool;
        WebCurrentTool(ShownTool);
    }
}
