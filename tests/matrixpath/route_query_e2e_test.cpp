// End-to-end: the built matrixpath in a real terminal (tmux), networks typed connection by
// connection and queried: every real route is reported with its legs and total, 999 and more and
// 0 included, and only a target that no route reaches is not connected.
#include "tmux_session.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const std::string Binary = MATRIXPATH_BINARY;

std::vector<std::string> WithoutTrailingBlanks(std::vector<std::string> rows) {
    for (auto& row : rows) {
        row.erase(row.find_last_not_of(' ') + 1);
    }
    while (!rows.empty() && rows.back().empty()) {
        rows.pop_back();
    }
    return rows;
}

struct TypedNetwork {
    const char* Name;
    std::vector<std::string> Lines;  // typed at the menu: the entry, then the query
    std::vector<std::string> Screen; // the query's screen from its heading to the repeat prompt
};

void PrintTo(const TypedNetwork& n, std::ostream* out) {
    *out << n.Name;
}

class TypedNetworks : public testing::TestWithParam<TypedNetwork> {};

TEST_P(TypedNetworks, GiveTheSoundRouteReport) {
    TmuxSession tmux(Binary);
    ASSERT_TRUE(tmux.WaitForText("Pilihan   :", 18));
    for (const std::string& line : GetParam().Lines) {
        tmux.Type(line);
        tmux.Press("Enter");
    }
    const std::vector<std::string>& expected = GetParam().Screen;
    // The screen passes through the entry's screens on its way: wait for the query's, bounded.
    std::vector<std::string> shown;
    tmux.WaitFor([&] {
        shown = WithoutTrailingBlanks(tmux.Capture());
        return shown == expected;
    });
    EXPECT_EQ(shown, expected);
    tmux.Type("t");
    tmux.Press("Enter");
    ASSERT_TRUE(tmux.WaitForText("Pilihan   :", 18));
    tmux.Type("6");
    tmux.Press("Enter");
    EXPECT_EQ(tmux.ExitCode(), 0);
}

const std::string Heading = "            Matrik Keterhubungan";
const std::string Again = "Lagi                       :";

INSTANTIATE_TEST_SUITE_P(
    Table, TypedNetworks,
    testing::Values(
        // Once reported as 1 - 2 - 3 over two missing connections, with a total of 1998.
        TypedNetwork{"OnlyALongDirectConnection",
                     {"1", "3", "1", "3", "2000", "t", "2", "1", "3"},
                     {Heading,
                      "",
                      "         1    2    3",
                      "    1    0    - 2000",
                      "    2    -    0    -",
                      "    3    -    -    0",
                      "",
                      "",
                      "Masukkan awal   : 1",
                      "Masukkan tujuan : 3",
                      "",
                      "Node Penghubung antara Node 1 ke Node 3:",
                      "Node Jarak",
                      " 1      0",
                      " 3   2000",
                      "",
                      "Jarak terdekat antara Node 1 ke Node 3:",
                      "2000",
                      "",
                      Again}},
        // Once "tidak terhubung": every route of 999 or more was lost.
        TypedNetwork{"TwoLegsOf600",
                     {"1", "3", "1", "2", "600", "", "2", "3", "600", "t", "2", "1", "3"},
                     {Heading,
                      "",
                      "         1    2    3",
                      "    1    0  600    -",
                      "    2    -    0  600",
                      "    3    -    -    0",
                      "",
                      "",
                      "Masukkan awal   : 1",
                      "Masukkan tujuan : 3",
                      "",
                      "Node Penghubung antara Node 1 ke Node 3:",
                      "Node Jarak",
                      " 1      0",
                      " 2    600",
                      " 3    600",
                      "",
                      "Jarak terdekat antara Node 1 ke Node 3:",
                      "1200",
                      "",
                      Again}},
        // A connection of length 0, as graphpath makes between nodes less than 5 pixels apart.
        TypedNetwork{"AConnectionOfLength0",
                     {"1", "2", "1", "2", "0", "t", "2", "1", "2"},
                     {Heading, "", "         1    2", "    1    0    0", "    2    -    0", "", "",
                      "Masukkan awal   : 1", "Masukkan tujuan : 2", "",
                      "Node Penghubung antara Node 1 ke Node 2:", "Node Jarak", " 1      0",
                      " 2      0", "", "Jarak terdekat antara Node 1 ke Node 2:", "0", "", Again}},
        TypedNetwork{"NoRouteToTheTarget",
                     {"1", "3", "1", "2", "600", "t", "2", "1", "3"},
                     {Heading, "", "         1    2    3", "    1    0  600    -",
                      "    2    -    0    -", "    3    -    -    0", "", "", "Masukkan awal   : 1",
                      "Masukkan tujuan : 3", "", "", "Node 1 ke Node 3 tidak terhubung", "",
                      Again}}),
    [](const testing::TestParamInfo<TypedNetwork>& p) { return std::string(p.param.Name); });

} // namespace
