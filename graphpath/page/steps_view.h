// What the page's steps panel shows, from what the editor's route display shows: the search
// behind the route (or the "Tidak Terhubung" answer) on the screen, step by step, or a line
// saying why there is none. The route display tells its observer of every change; the view
// goes to the page the next time the program waits, in the same frame as the screen it
// belongs to.
#pragma once

// Makes the route display tell this view of its changes.
void WatchRouteDisplay();

// Hands the page the view if it changed since it was last handed over; cheap when nothing did.
// The labels are those of the network as it is then, so a node placed while a route stays shown
// has its number kept clear too.
void HandStepsView();
