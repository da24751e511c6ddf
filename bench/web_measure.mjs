// Measurements of the web edition in the system's headless Chromium, beside a blank page that
// does the least a page can do for each figure (a canvas filled at load and on every press):
//   - page load to first frame: navigation start to the first picture on the canvas;
//   - click to pixel: the press's input event to the canvas change it causes (median and
//     maximum), and to the browser's next frame after it;
//   - idle, with the program waiting for a press: the CPU time of the renderer processes over
//     20 seconds, and how often the program's wait ended; for graphpath also with the steps
//     panel open (not playing) on a computed route, its overlay drawn.
// Printed, never asserted; medians, because the machine is shared.
//   node bench/web_measure.mjs PAGE_FOLDER            (./run web or ./run test builds it)
import {
  buildNetwork,
  clickScreen,
  openEditor,
  serveFolder,
} from '../scripts/page-driver/page_driver.mjs';
import {
  builtFolder,
  cell,
  idle,
  measurePage,
  onBlankPage,
  pause,
  printTable,
} from './web_measure_core.mjs';

const folder = builtFolder('graphpath.wasm', 'bench/web_measure.mjs');
const Clicks = 30;

// The blank page: the same canvas, drawn once at load and again on every press, with the same
// figures kept as the editor's page keeps them.
const blankPage = `<!doctype html><html><head><meta charset="utf-8"><title>blank</title>
<link rel="icon" href="data:,"></head><body style="margin:0">
<canvas id="screen" width="640" height="480" style="width:640px;height:480px"></canvas>
<script>
const canvas = document.getElementById('screen');
const context = canvas.getContext('2d', { alpha: false });
const stats = { frames: 0, firstFrameAt: 0, lastFrameAt: 0, wakes: 0 };
function frame(colour) {
  context.fillStyle = colour;
  context.fillRect(0, 0, 640, 480);
  const now = performance.now();
  if (stats.frames === 0) stats.firstFrameAt = now;
  stats.frames += 1;
  stats.lastFrameAt = now;
}
frame('#000');
canvas.addEventListener('pointerdown', () => frame(stats.frames % 2 ? '#aaa' : '#000'));
window.GraphpathWeb = { stats, present: null };
</script></body></html>`;

// Presses, and the frames they cause.
const Presses = {
  event: 'pointerdown',
  stats: 'GraphpathWeb',
  count: 'frames',
  last: 'lastFrameAt',
};
// The program's wakes are counted by the page (none on the blank page; an older page without
// the count gives NaN).
const wakes = () => GraphpathWeb.stats.wakes ?? NaN;

// Node positions on a grid inside the drawing area, far enough apart not to touch.
const grid = [];
for (let k = 0; k < Clicks; k += 1) {
  grid.push([110 + (k % 10) * 48, 100 + Math.floor(k / 10) * 60]);
}

// A small network with its route computed, the steps panel open at a step in the middle.
async function idleWithSteps(browser, url) {
  const context = await browser.newContext({ viewport: { width: 1400, height: 1000 } });
  const page = await context.newPage();
  await openEditor(page, url);
  await buildNetwork(page, {
    nodes: [[140, 150], [320, 100], [250, 320], [470, 260], [520, 120]],
    connections: [[1, 2], [1, 3], [2, 4], [3, 4], [2, 5], [5, 4]],
    start: 1,
    end: 4,
  });
  await page.waitForFunction(() => GraphpathSteps.state.traced, null, { timeout: 5000 });
  await page.click('#steps-toggle');
  await page.click('#steps-first');
  await page.click('#steps-forward');
  await pause(500);
  const rest = await idle(browser, () => page.evaluate(wakes));
  await context.close();
  return rest;
}

const measure = (kind, url, points, more) =>
  measurePage(kind, url, {
    open: openEditor,
    firstAt: () => GraphpathWeb.stats.firstFrameAt,
    watched: Presses,
    n: points.length,
    give: (page, k) => clickScreen(page, ...points[k]),
    wakes,
    more,
  });

const editor = await serveFolder(folder);
try {
  const rows = [
    await onBlankPage(blankPage, 'graphpath', (url) =>
      measure('blank page', url, grid.slice(0, 20))
    ),
    await measure('graphpath', editor.url, grid, (browser) => idleWithSteps(browser, editor.url)),
  ];
  const columns = ['page', 'load->frame', 'click->canvas', 'click->frame'];
  printTable('web edition in headless Chromium', columns, rows);
  const steps = rows[1].more;
  console.log(
    `${'graphpath, steps panel open'.padEnd(79)}${cell(steps.cpu, '%')}` +
      `${steps.wakes.toFixed(2).padStart(10)}`
  );
} finally {
  editor.server.close();
}
