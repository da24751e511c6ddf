// Bytes the real terminal layer of matrixpath writes: the program runs on scripted keys, and
// before every key is read the terminal's writer (ScreenMirror) turns the model screen into the
// bytes the real terminal would be sent, exactly as Terminal::ReadKey does. Beside each figure
// stands a naive full redraw of the same 80 x 25 screen: a cursor move at the start of every
// row, then every cell with a complete colour sequence of its own, then the cursor placed.
// Both for bright colours sent as 90..97 and as bold plus 30..37. Figures are printed only.
//
// Arguments are ignored (./run bench passes --benchmark_min_time to every benchmark).
#include "matrixpath/console/console.h"
#include "matrixpath/console/glyph.h"
#include "matrixpath/console/screen_mirror.h"
#include "matrixpath/menu.h"
#include "test_networks.h" // the networks of the tests: ChainKeys, DenseNetwork

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The history of a screen drawn from blank: nothing scrolled before it.
const ScreenHistory NoScrolls;

// One step of the script: the keys typed, and what the frame sent after them shows.
struct Step {
    std::string Typed; // bytes as typed on a terminal: "\r" Enter, "\x7f" Backspace
    const char* Label;
};

// What the writer sent before one read of a key, and the screen it brought to the terminal.
struct Sent {
    const char* Label;
    std::size_t Bytes;
    Screen Shown;
    std::vector<ScreenRow> Scrolled; // rows that scrolled off the screen during the step
};

// The script's exhaustion as an exception, so the program stops at its next read.
struct ScriptDone {};

// Keys from the script, one step at a time; before each read the frame is made and counted.
class MirroredKeys : public KeySource {
public:
    MirroredKeys(const std::vector<Step>& steps, bool brightAsBold)
        : Steps(steps), Mirror(brightAsBold) {}

    Key ReadKey(const Screen& shown, const ScreenHistory& history) override {
        Bytes += Mirror.Frame(shown, history).size();
        for (; Taken != history.Scrolls(); ++Taken) {
            Scrolled.push_back(*history.Row(Taken));
        }
        if (Pending.empty()) {
            // A step is over: what was sent since its first key is what its keys caused.
            Record.push_back(Sent{Label, Bytes, shown, std::move(Scrolled)});
            Scrolled.clear();
            Bytes = 0;
            if (Next == Steps.size()) {
                throw ScriptDone{};
            }
            Label = Steps[Next].Label;
            for (char ch : Steps[Next].Typed) {
                if (auto key = Decoder.Feed(static_cast<std::uint8_t>(ch))) {
                    Pending.push_back(*key);
                }
            }
            ++Next;
        }
        const Key key = Pending.front();
        Pending.erase(Pending.begin());
        return key;
    }
    bool TakeBreak() override { return false; }
    void DiscardPendingKeys() override { Pending.clear(); }

    std::vector<Sent> Record;

private:
    const std::vector<Step>& Steps;
    std::size_t Next = 0;
    const char* Label = "start";
    std::size_t Bytes = 0;
    std::vector<Key> Pending;
    KeyDecoder Decoder;
    ScreenMirror Mirror;
    std::uint32_t Taken = 0;
    std::vector<ScreenRow> Scrolled;
};

// The PC palette number as an SGR foreground; bright colours as 90..97 or as bold.
std::string NaiveColour(int colour, bool brightAsBold) {
    static constexpr int Ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    const int base = Ansi[colour & 7];
    if (brightAsBold) {
        return (colour >= 8 ? "\x1b[1;" : "\x1b[22;") + std::to_string(30 + base) + "m";
    }
    return "\x1b[" + std::to_string(colour >= 8 ? 90 + base : 30 + base) + "m";
}

// Every cell sent, none skipped: what a writer without a front copy sends for each frame.
std::size_t NaiveFullRedraw(const Screen& screen, bool brightAsBold) {
    std::string out;
    for (int row = 1; row <= ScreenRows; ++row) {
        out += "\x1b[" + std::to_string(row) + ";1H";
        for (const Cell& cell : screen.Cells[row - 1]) {
            out += NaiveColour(cell.Colour & 15, brightAsBold);
            AppendGlyph(out, cell.Char); // as the real writer sends it
        }
    }
    out += "\x1b[" + std::to_string(screen.CursorRow) + ";" + std::to_string(screen.CursorColumn) +
           "H";
    return out.size();
}

std::vector<Sent> RunScript(const std::vector<Step>& steps, bool brightAsBold,
                            const ProgramState& start = {}) {
    MirroredKeys keys(steps, brightAsBold);
    Console console(keys);
    Program program{console, start};
    try {
        MainMenu(program);
    } catch (const ScriptDone&) {
    } catch (const ProgramEnd&) {
    }
    return keys.Record;
}

struct Row {
    std::string Label;
    std::size_t Mirror[2];
    std::size_t Naive[2];
};

void Print(const std::vector<Row>& rows) {
    std::printf("| what is sent | writer, 90..97 | naive, 90..97 | naive / writer "
                "| writer, bold | naive, bold | naive / writer |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|\n");
    for (const Row& row : rows) {
        std::printf("| %s", row.Label.c_str());
        for (int mode = 0; mode < 2; ++mode) {
            const double ratio = row.Mirror[mode] == 0 ? 0.0
                                                       : static_cast<double>(row.Naive[mode]) /
                                                             static_cast<double>(row.Mirror[mode]);
            std::printf(" | %zu | %zu | %.0f x", row.Mirror[mode], row.Naive[mode], ratio);
        }
        std::printf(" |\n");
    }
}

// The cases of larger screens, at 80 x 25 with bright colours as 90..97: what one step sends
// beside a repaint, that is what the writer sends for the step's last screen to a terminal
// that shows nothing.
void PrintLargeCases() {
    const std::vector<Step> chain = {
        {"4\r", "-"},
        {"\r", "sample table -> menu"},
        {ChainKeys(70), "-"},
        {"3\r", "70-node chain: menu -> the table (Lihat Data)"},
        {"\r", "70-node chain: table -> menu"},
        {"2\r", "70-node chain: menu -> the route query's table"},
        {"1\r", "70-node chain: one row scrolled (the start node answered)"},
        {"70\r", "70-node chain: route report 1 to 70 (70 nodes)"},
    };
    const std::vector<Step> dense = {
        {"3\r", "70-node dense network: menu -> the table (Lihat Data)"},
        {"\r", "70-node dense network: table -> menu"},
        {"2\r", "70-node dense network: menu -> the route query's table"},
        {"1\r", "70-node dense network: one row scrolled (the start node answered)"},
        {"70\r", "70-node dense network: route report 1 to 70"},
    };
    std::printf("\n| step | rows into the scrollback | writer | repaint of the screen "
                "| repaint of every row touched | writer / repaint of the rows touched |\n"
                "|---|---:|---:|---:|---:|---:|\n");
    for (const std::vector<Sent>& run :
         {RunScript(chain, false), RunScript(dense, false, DenseNetwork())}) {
        for (const Sent& sent : run) {
            if (std::string_view(sent.Label) == "start" || std::string_view(sent.Label) == "-") {
                continue;
            }
            ScreenMirror fresh(false);
            const std::size_t repaint = fresh.Frame(sent.Shown, NoScrolls).size();
            // The terminal erased, then the rows that scrolled away and the screen drawn on it:
            // every row the step touched, drawn once.
            ScreenMirror blank(false);
            std::size_t rows = blank.Frame(Screen{}, NoScrolls).size();
            ScreenHistory touched;
            for (const ScreenRow& row : sent.Scrolled) {
                touched.NoteScroll(row);
            }
            rows += blank.Frame(sent.Shown, touched).size();
            std::printf("| %s | %zu | %zu | %zu | %zu | %.2f |\n", sent.Label, sent.Scrolled.size(),
                        sent.Bytes, repaint, rows,
                        static_cast<double>(sent.Bytes) / static_cast<double>(rows));
        }
    }
}

} // namespace

int main(int, char**) {
    // One key per step: at "Pilihan   : " a key typed and taken back, an empty line (ReadNumber
    // reads on, so only the cursor moves), option 4 on the next row, then at the sample table's
    // wait a key (echoed in the colour the table left) typed and taken back, and Enter back to
    // the menu.
    const std::vector<Step> steps = {
        {"4", "echoed key at the menu prompt"},
        {"\x7f", "Backspace at the menu prompt"},
        {"\r", "Enter on an empty line (the cursor to the next row)"},
        {"4", "echoed key at the start of the next row"},
        {"\r", "Enter: from the menu to the sample-table screen"},
        {"x", "echoed key at the sample table's wait"},
        {"\x7f", "Backspace at the sample table's wait"},
        {"\r", "Enter: from the sample table back to the menu"},
    };

    std::vector<Sent> runs[2];
    for (int mode = 0; mode < 2; ++mode) {
        runs[mode] = RunScript(steps, mode == 1);
    }

    std::vector<Row> rows;
    const auto add = [&](std::string label, std::size_t sixteen, std::size_t bold,
                         const Screen& sixteenScreen, const Screen& boldScreen) {
        rows.push_back(
            Row{std::move(label),
                {sixteen, bold},
                {NaiveFullRedraw(sixteenScreen, false), NaiveFullRedraw(boldScreen, true)}});
    };
    for (std::size_t i = 0; i < runs[0].size() && i < runs[1].size(); ++i) {
        const Sent& a = runs[0][i];
        const Sent& b = runs[1][i];
        const std::string label = i == 0 ? "the menu from blank (first frame)" : a.Label;
        add(label, a.Bytes, b.Bytes, a.Shown, b.Shown);
    }

    // The sample-table screen drawn from blank: the screen option 4 left, to a fresh writer.
    for (const Sent& sent : runs[0]) {
        if (std::string_view(sent.Label) == steps[4].Label) {
            ScreenMirror sixteen(false);
            ScreenMirror bold(true);
            add("the sample-table screen from blank", sixteen.Frame(sent.Shown, NoScrolls).size(),
                bold.Frame(sent.Shown, NoScrolls).size(), sent.Shown, sent.Shown);
        }
    }

    // An echoed key whose colour differs from the one the terminal writes in: after the menu
    // (written in colour 7), a key in light green (10) at the prompt.
    {
        const Screen& menu = runs[0][0].Shown;
        Screen typed = menu;
        typed.Cells[typed.CursorRow - 1][typed.CursorColumn - 1] = Cell{'1', 10};
        ++typed.CursorColumn;
        std::size_t bytes[2];
        for (int mode = 0; mode < 2; ++mode) {
            ScreenMirror mirror(mode == 1);
            mirror.Frame(menu, NoScrolls);
            bytes[mode] = mirror.Frame(typed, NoScrolls).size();
        }
        add("echoed key in another colour (10 after 7)", bytes[0], bytes[1], typed, typed);
    }

    Print(rows);
    PrintLargeCases();
    return 0;
}
