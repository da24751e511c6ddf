// The action of ToolCompute: the shortest route between the chosen start and end node, shown as
// the total in the distance box and the node numbers in the status line.
#pragma once

#include "shortpath/network.h"

#include <cstdint>
#include <string_view>

// The request ShowRoute writes in the status line while the start or the end is not chosen.
inline constexpr std::string_view ChooseNodesMessage =
    "Pilih Node Awal dan Akhir dulu dengan menggunakan mouse";

void ShowRoute();

// What the route display came to show, told to an observer outside the editor as the editor
// changes it (the web page's steps panel listens; the native program sets no observer, and then
// nothing is told). ShowRoute tells its result; a tool that clears the distance box tells
// Cleared, since the total shown there, if any, is gone (the status line may still hold the old
// route text: choosing a start or an end on no node, and a new connection, leave it).
enum class RouteDisplayChange : std::uint8_t {
    Cleared,      // the distance box was cleared
    ChooseNodes,  // ChooseNodesMessage: the start or the end is not chosen
    Route,        // a route and its total, from Editor.Route; the route text in RouteText
    NotConnected, // the "Tidak Terhubung" text in RouteText, the distance box empty
};
using RouteDisplayObserver = void (*)(RouteDisplayChange change);
void SetRouteDisplayObserver(RouteDisplayObserver observer);

// Clears the distance box, and tells the observer.
void ClearDistanceBox();

// Whether the compute tool shows a search's record from start to end as a route with its total:
// every real route between two different nodes, 0 and 999 and more included. The same node as
// start and end, and the search's no-route record, give the "Tidak Terhubung" message instead.
bool ShownAsRoute(const DistanceMatrix& matrix, const PathRecord& route, NodeNumber start,
                  NodeNumber end);
