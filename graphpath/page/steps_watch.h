// The page's steps panel learns from here which search to show: the one behind the route the
// compute tool showed last. The editor is not told anything; this reads its program-wide state
// each time the program has nothing left to do, and hands the page a new view only when it
// changes. The trace itself (search_trace.h) is made here, on the editor's matrix, start and end.
#pragma once

// Kinds of view, the same numbers as in graphpath/page/steps_panel.js.
enum : int {
    StepsNotComputed = 0, // start and end chosen, but no route computed for this network yet
    StepsChooseNodes = 1, // the start or the end is not chosen
    StepsTraced = 2,      // the search behind the route shown last, step by step
};

// Looks at the editor's state and tells the page if its view changed. Cheap when nothing did
// (a few comparisons, and the network compared only while a trace is shown).
void WatchSteps();
