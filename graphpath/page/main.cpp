// graphpath in a web page: the same editor, with the page's canvas as screen and mouse.
#include "graphpath/editor/event_loop.h"
#include "graphpath/page/canvas_page.h"

int main() {
    InstallWebPlatform();
    const int exitCode = RunEditor();
    ReportProgramEnd(exitCode);
    return exitCode;
}
