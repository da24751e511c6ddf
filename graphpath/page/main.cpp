// graphpath in a web page: the same editor, with the page's canvas as screen and mouse; the steps
// panel follows the route display, and the tool row the palette.
#include "graphpath/editor/event_loop.h"
#include "graphpath/page/canvas_page.h"
#include "graphpath/page/steps_view.h"
#include "graphpath/page/tool_row.h"

namespace {

void BeforeSleep() {
    HandStepsView();
    ShowCurrentTool();
}

} // namespace

int main() {
    InstallWebPlatform({BeforeSleep, ShowToolPictures});
    WatchRouteDisplay();
    DescribeToolRow();
    const int exitCode = RunEditor();
    ReportProgramEnd(exitCode);
    return exitCode;
}
