// The heaviest drawing operations of graphpath, per pixel: FloodFill of the whole canvas (a node
// fill, also measured, is the same loop over about 1200 pixels) and ShowBmp of the header, from its
// file and from the same bytes in memory.
#include "graphpath/graphics/bmp.h"
#include "graphpath/graphics/graphics.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>
#include <vector>

namespace {

void OpenScreen() {
    SetDisplayDevice(nullptr);
    int driver = 9;
    InitGraph(driver, 2, "");
}

// The editor's start-up screen: grey background, black canvas (60, 40)-(600, 440).
void DrawBackgroundAndCanvas() {
    SetFillStyle(1, 7);
    Bar(0, 0, 640, 480);
    SetFillStyle(1, 0);
    Bar(60, 40, 600, 440);
}

constexpr double CanvasPixels = 541.0 * 401.0;

void PerPixel(benchmark::State& state, double pixelsPerIteration) {
    // Shown as seconds per pixel, e.g. "2.1n" for 2.1 ns.
    state.counters["per_pixel"] =
        benchmark::Counter(pixelsPerIteration * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void FloodFillWholeCanvas(benchmark::State& state) {
    OpenScreen();
    DrawBackgroundAndCanvas();
    int colour = 1;
    for (auto _ : state) {
        // Alternating colours, so that every pass repaints the whole canvas up to the grey.
        SetFillStyle(1, colour);
        FloodFill(300, 240, 7);
        colour = 3 - colour;
        benchmark::DoNotOptimize(Screen().Pixels[240 * ScreenWidth + 300]);
    }
    PerPixel(state, CanvasPixels);
}
BENCHMARK(FloodFillWholeCanvas)->Unit(benchmark::kMicrosecond);

// One node as the editor draws it: a radius-20 outline, filled up to it.
void FloodFillNode(benchmark::State& state) {
    OpenScreen();
    DrawBackgroundAndCanvas();
    SetColor(14);
    Circle(300, 240, 20);
    int colour = 1;
    for (auto _ : state) {
        SetFillStyle(1, colour);
        FloodFill(300, 240, 14);
        colour = 3 - colour;
        benchmark::DoNotOptimize(Screen().Pixels[240 * ScreenWidth + 300]);
    }
    std::size_t inside = 0;
    for (const std::uint8_t pixel : Screen().Pixels) {
        inside += pixel == 3 - colour ? 1 : 0;
    }
    PerPixel(state, static_cast<double>(inside));
}
BENCHMARK(FloodFillNode)->Unit(benchmark::kMicrosecond);

std::string HeaderPath() {
    return std::string(PICTURE_DIR) + "/header.bmp";
}

void ShowBmpHeaderFromFile(benchmark::State& state) {
    OpenScreen();
    for (auto _ : state) {
        ShowBmp(0, 0, HeaderPath());
        benchmark::DoNotOptimize(Screen().Pixels[0]);
    }
    PerPixel(state, 640.0 * 40.0);
}
BENCHMARK(ShowBmpHeaderFromFile)->Unit(benchmark::kMicrosecond);

void ShowBmpHeaderFromMemory(benchmark::State& state) {
    OpenScreen();
    std::vector<std::uint8_t> bytes;
    if (std::FILE* file = std::fopen(HeaderPath().c_str(), "rb")) {
        std::uint8_t chunk[4096];
        std::size_t n = 0;
        while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
            bytes.insert(bytes.end(), chunk, chunk + n);
        }
        std::fclose(file);
    }
    if (bytes.empty()) {
        state.SkipWithError("header.bmp not found beside the benchmark");
        return;
    }
    for (auto _ : state) {
        ShowBmpBytes(0, 0, bytes.data(), bytes.size());
        benchmark::DoNotOptimize(Screen().Pixels[0]);
    }
    PerPixel(state, 640.0 * 40.0);
}
BENCHMARK(ShowBmpHeaderFromMemory)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
