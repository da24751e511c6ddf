// graphpath in a web page: the same editor, with the page's canvas as screen and mouse, and the
// steps panel told what the compute tool showed whenever the program waits.
#include "graphpath/editor/event_loop.h"
#include "graphpath/page/canvas_page.h"
#include "graphpath/page/steps_watch.h"

int main() {
    InstallWebPlatform(WatchSteps);
    const int exitCode = RunEditor();
    ReportProgramEnd(exitCode);
    return exitCode;
}
