#include "matrixpath/route_query.h"

#include "matrixpath/matrix_table.h"
#include "shortpath/shortest_route.h"

namespace {

// "Node a ke Node b" for the two typed nodes, as every report names them.
void WriteNodePair(Console& c, const ProgramState& s) {
    c.WriteText("Node ");
    c.WriteNumber(s.StartNode);
    c.WriteText(" ke Node ");
    c.WriteNumber(s.TargetNode);
}

void RouteReport(Console& c, const ProgramState& s) {
    const PathRecord& route = s.FoundRoute;
    c.WriteText("Node Penghubung antara ");
    WriteNodePair(c, s);
    c.WriteText(": ");
    c.WriteLineEnd();
    c.WriteText("Node Jarak");
    c.WriteLineEnd();
    c.WriteNumber(route.Nodes[1], 2);
    c.WriteNumber(0, 7);
    c.WriteLineEnd();
    // The search keeps Count within 2..70 and every entry within 1..NodeCount.
    for (int k = 2; k <= route.Count && k <= MaxNodes; ++k) {
        c.WriteNumber(route.Nodes[k], 2);
        c.WriteNumber(s.Network[route.Nodes[k - 1]][route.Nodes[k]], 7);
        c.WriteLineEnd();
    }
    c.WriteLineEnd();
    c.WriteText("Jarak terdekat antara ");
    WriteNodePair(c, s);
    c.WriteText(": ");
    c.WriteLineEnd();
    // The exact length, also for a route longer than Total holds.
    c.WriteNumber(RouteLength(s.Network, route));
    c.WriteLineEnd();
}

} // namespace

void RouteQuery(Program& program) {
    Console& c = program.Display;
    ProgramState& s = program.State;
    for (;;) {
        c.ClearScreen();
        WriteNetwork(program);
        c.WriteLineEnd();
        c.SetTextColor(TextColour::LightGrey);
        c.WriteText("Masukkan awal   : ");
        s.StartNode = static_cast<NodeNumber>(c.ReadNumber());
        c.WriteText("Masukkan tujuan : ");
        s.TargetNode = static_cast<NodeNumber>(c.ReadNumber());

        // The search needs both nodes in 1..NodeCount. Numbers outside
        // (any number while there is no network) never reach it: in place of a report the
        // query says why, after the same two empty lines as the not-connected report, and
        // FoundRoute keeps the last route.
        const bool valid =
            InNetwork(s.StartNode, s.NodeCount) && InNetwork(s.TargetNode, s.NodeCount);
        if (valid) {
            ShortestRoute(s.Network, s.FoundRoute, s.StartNode, s.TargetNode, s.NodeCount);
        }
        c.WriteLineEnd();
        if (!valid) {
            c.WriteLineEnd();
            WriteNodePair(c, s);
            if (s.NodeCount == 0) {
                c.WriteText(" tidak dapat dicari: belum ada jaringan.");
            } else {
                c.WriteText(" tidak dapat dicari: nomor node harus 1 sampai ");
                c.WriteNumber(s.NodeCount);
                c.WriteText(".");
            }
            c.WriteLineEnd();
        } else if (NotConnected(s.Network, s.FoundRoute)) {
            // Only the search's no-route record means not connected; a real route is reported
            // whatever its total, 999 and more included. A typed 999 is no connection.
            c.WriteLineEnd();
            WriteNodePair(c, s);
            c.WriteText(" tidak terhubung");
            c.WriteLineEnd();
        } else {
            RouteReport(c, s);
        }
        c.WriteLineEnd();
        if (AskRepeat(c, s.RepeatAnswer) == RepeatResult::Stop) {
            return;
        }
    }
}
