// Screens the program shows, as rows of text and as colour maps (one character a cell: '.' for a
// blank, otherwise the colour number in hex), shared by the tests on the model and the tests in a
// real terminal.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

// An expected screen: the rows given, the rest of the 25 empty.
inline std::vector<std::string> Rows(std::vector<std::string> given) {
    given.resize(25);
    return given;
}

inline std::vector<std::string> Concat(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

inline const std::vector<std::string> MenuScreen = Rows({
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "                                Pilih Menu",
    "",
    "                        1.  Input Data Matrik",
    "                        2.  Input Parameter",
    "                        3.  Lihat Data",
    "                        4.  Sampel Data",
    "                        5.  About",
    "                        6.  Keluar",
    "",
    "                        Pilihan   :",
});

inline const std::string Heading = "            Matrik Keterhubungan";
inline const std::string HeadingColours = "............777777.7777777777777";

// The sample network's table, ten lines of 50 characters.
inline const std::vector<std::string> SampleTable = {
    "         1    2    3    4    5    6    7    8    9",
    "    1    0    6    4    -    4    -    -    -    -",
    "    2    -    0    -    -   16    -    -    -    -",
    "    3    -    -    0    -    -    -    -    -    -",
    "    4    -    -    -    0    -    -    -    -    -",
    "    5    -    -    -    -    0    4    -    -    -",
    "    6    -    -    -    -    -    0    -   17    -",
    "    7    -    -    -    -    -    -    0    -    -",
    "    8    -    -    -    -    -    -    -    0    3",
    "    9    -    -    -    -    -    -    -    -    0",
};
// Its colours: column numbers light magenta (d), row numbers light cyan (b), zeros light green
// (a), dashes yellow (e), distances white (f).
inline const std::vector<std::string> SampleTableColours = {
    ".........d....d....d....d....d....d....d....d....d",
    "....b....a....f....f....e....f....e....e....e....e",
    "....b....e....a....e....e...ff....e....e....e....e",
    "....b....e....e....a....e....e....e....e....e....e",
    "....b....e....e....e....a....e....e....e....e....e",
    "....b....e....e....e....e....a....f....e....e....e",
    "....b....e....e....e....e....e....a....e...ff....e",
    "....b....e....e....e....e....e....e....a....e....e",
    "....b....e....e....e....e....e....e....e....a....f",
    "....b....e....e....e....e....e....e....e....e....a",
};

// Option 4's screen: the heading, an empty line and the table.
inline const std::vector<std::string> SampleScreen = Rows(Concat({{Heading, ""}, SampleTable}));
inline const std::vector<std::string> SampleColours =
    Concat({{HeadingColours, ""}, SampleTableColours});

// The screen of a route query on the sample, from node 1 to node 9, when it waits at "Lagi"
// (column 30 of row 25): the report has scrolled the heading and the table's first two lines
// away.
inline const std::vector<std::string> RouteScreen1To9 = Rows(Concat({
    std::vector<std::string>(SampleTable.begin() + 2, SampleTable.end()),
    {"", "", "Masukkan awal   : 1", "Masukkan tujuan : 9", "",
     "Node Penghubung antara Node 1 ke Node 9:", "Node Jarak", " 1      0", " 5      4",
     " 6      4", " 8     17", " 9      3", "", "Jarak terdekat antara Node 1 ke Node 9:", "28", "",
     "Lagi                       :"},
}));

// ---- transcripts: what the program writes where there is no screen

// Lines of text, each ended.
inline std::string Lines(std::initializer_list<std::vector<std::string>> parts) {
    std::string text;
    for (const auto& part : parts) {
        for (const auto& line : part) {
            text += line + "\n";
        }
    }
    return text;
}

// The menu as the transcript writes it: rows 9 to 17 (the empty rows at the top left out), then
// the prompt, without a line end.
inline const std::string MenuTranscript =
    Lines({std::vector<std::string>(MenuScreen.begin() + 8, MenuScreen.begin() + 17)}) +
    MenuScreen[17] + " ";

// The sample table's screen after option 4 or 3: the heading, an empty row, the table, one
// empty row, then the wait on its own row (an empty prompt).
inline const std::string SampleTranscript = Lines({{Heading, ""}, SampleTable, {""}});

// printf '4\n\n2\n1\n9\nT\n6\n' | matrixpath: every screen once, each answer after its
// prompt, a new screen after one empty line, the route report under the two answers.
inline const std::string PipedSessionTranscript =
    MenuTranscript + "4\n" + "\n" + SampleTranscript + "\n" + "\n" + MenuTranscript + "2\n" + "\n" +
    Lines({{Heading, ""},
           SampleTable,
           {"", "Masukkan awal   : 1", "Masukkan tujuan : 9", "",
            "Node Penghubung antara Node 1 ke Node 9:", "Node Jarak", " 1      0", " 5      4",
            " 6      4", " 8     17", " 9      3", "", "Jarak terdekat antara Node 1 ke Node 9:",
            "28", "", "Lagi                       : T", ""}}) +
    MenuTranscript + "6\n";
