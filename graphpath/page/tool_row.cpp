#include "graphpath/page/tool_row.h"

#include "graphpath/editor/editor_state.h"
#include "graphpath/editor/palette.h"
#include "graphpath/editor/screen_layout.h"
#include "graphpath/page/canvas_page.h"
#include "graphpath/page/json_text.h"

#include <algorithm>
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

ScreenArea PanelArea() {
    return {PalettePanel.X1, PalettePanel.Y1, PalettePanel.X2, PalettePanel.Y2};
}

int ShownTool = -1;

} // namespace

void DescribeToolRow() {
    JsonText json;
    json.OpenObject().Name("icons").OpenArray();
    for (std::uint8_t k = 1; k <= ToolCount; ++k) {
        const ScreenRect box = IconBox(k);
        json.OpenArray()
            .Number(box.X1)
            .Number(box.Y1)
            .Number(box.X2 - box.X1 + 1)
            .Number(box.Y2 - box.Y1 + 1)
            .CloseArray();
    }
    json.CloseArray().CloseObject();
    WebToolRow(json.Result().data(), static_cast<int>(json.Result().size()));
}

void ShowToolPictures(const ScreenArea& changed) {
    const ScreenArea panel = PanelArea();
    const bool meets = changed.Left <= panel.Right && panel.Left <= changed.Right &&
                       changed.Top <= panel.Bottom && panel.Top <= changed.Bottom;
    if (!meets) {
        return;
    }
    const std::uint8_t* pixels = ShownScreenPixels(panel, ScreenWidth, ScreenHeight);
    WebToolPictures(pixels, panel.Left, panel.Top, panel.Right - panel.Left + 1,
                    panel.Bottom - panel.Top + 1);
}

void ShowCurrentTool() {
    if (Program.CurrentTool != ShownTool) {
        ShownTool = Program.CurrentTool;
        WebCurrentTool(ShownTool);
    }
}
