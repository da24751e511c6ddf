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
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {
  buildNetwork,
  clickScreen,
  launchBrowser,
  openEditor,
  serveFolder,
} from '../scripts/page-driver/page_driver.mjs';

const folder = process.argv[2];
if (!folder || !fs.existsSync(path.join(folder, 'graphpath.wasm'))) {
  console.error('usage: node bench/web_measure.mjs PAGE_FOLDER   (the built web edition)');
  process.exit(2);
}
const Loads = 7;
const Clicks = 30;
const IdleSeconds = 20;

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

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

// Records, for every press, the input event's time, the time of the first frame pushed to the
// canvas after it, and the time the browser runs the callbacks of the frame that paints it.
async function watchPresses(page) {
  await page.evaluate(() => {
    window.pressTimes = [];
    window.addEventListener('pointerdown', (event) => {
      const press = { input: event.timeStamp, frames: GraphpathWeb.stats.frames };
      window.pressTimes.push(press);
      // A look from an animation frame callback is in the frame the change is painted in.
      const look = (inFrame) => {
        if (GraphpathWeb.stats.frames === press.frames) {
          requestAnimationFrame(() => look(true));
          return;
        }
        press.canvas = GraphpathWeb.stats.lastFrameAt;
        if (inFrame) {
          press.nextFrame = performance.now();
        } else {
          requestAnimationFrame(() => {
            press.nextFrame = performance.now();
          });
        }
      };
      queueMicrotask(() => look(false));
    }, true);
  });
}

async function clickLatency(page, points) {
  await watchPresses(page);
  for (const [x, y] of points) {
    const before = await page.evaluate(() => window.pressTimes.length);
    await clickScreen(page, x, y);
    await page.waitForFunction(
      (n) => window.pressTimes.length > n && window.pressTimes[n].nextFrame,
      before,
      { timeout: 5000 }
    );
  }
  const presses = await page.evaluate(() => window.pressTimes);
  const toCanvas = presses.map((p) => p.canvas - p.input);
  return {
    toCanvas: median(toCanvas),
    toCanvasMax: Math.max(...toCanvas),
    toFrame: median(presses.map((p) => p.nextFrame - p.input)),
  };
}

// CPU seconds of all renderer processes, from the browser's own process table.
async function rendererCpu(browser) {
  const session = await browser.newBrowserCDPSession();
  const { processInfo } = await session.send('SystemInfo.getProcessInfo');
  await session.detach();
  return processInfo.filter((p) => p.type === 'renderer').reduce((sum, p) => sum + p.cpuTime, 0);
}

// The program's wakes are counted by the page (none on the blank page; an older page without
// the count gives NaN).
async function idle(browser, page) {
  const wakes = () => page.evaluate(() => GraphpathWeb.stats.wakes ?? NaN);
  const start = await rendererCpu(browser);
  const wakesBefore = await wakes();
  const t0 = Date.now();
  await new Promise((resolve) => setTimeout(resolve, IdleSeconds * 1000));
  const seconds = (Date.now() - t0) / 1000;
  return {
    cpu: (100 * ((await rendererCpu(browser)) - start)) / seconds,
    wakes: ((await wakes()) - wakesBefore) / seconds,
  };
}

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
  await new Promise((resolve) => setTimeout(resolve, 500));
  const rest = await idle(browser, page);
  await context.close();
  return rest;
}

async function measure(kind, url) {
  const browser = await launchBrowser();
  try {
    const loads = [];
    for (let k = 0; k < Loads; k += 1) {
      const context = await browser.newContext({ viewport: { width: 1000, height: 800 } });
      const page = await context.newPage();
      await openEditor(page, url);
      loads.push(await page.evaluate(() => GraphpathWeb.stats.firstFrameAt));
      await context.close();
    }
    const context = await browser.newContext({ viewport: { width: 1000, height: 800 } });
    const page = await context.newPage();
    await openEditor(page, url);
    const latency = await clickLatency(page, kind === 'graphpath' ? grid : grid.slice(0, 20));
    // The program now waits for the next press.
    await new Promise((resolve) => setTimeout(resolve, 500));
    const rest = await idle(browser, page);
    await context.close();
    const row = { kind, load: median(loads), ...latency, ...rest };
    if (kind === 'graphpath') {
      row.steps = await idleWithSteps(browser, url);
    }
    return row;
  } finally {
    await browser.close();
  }
}

const editor = await serveFolder(folder);
const blankFolder = fs.mkdtempSync(path.join(os.tmpdir(), 'graphpath-blank-'));
fs.writeFileSync(path.join(blankFolder, 'index.html'), blankPage);
const blank = await serveFolder(blankFolder);
try {
  const rows = [await measure('blank page', blank.url), await measure('graphpath', editor.url)];
  const cell = (value, unit, width = 11) =>
    `${value.toFixed(unit === '%' ? 2 : 1)} ${unit}`.padStart(width);
  console.log(`web edition in headless Chromium, ${os.cpus().length} cores, medians`);
  console.log(
    `${'page'.padEnd(12)}${'load->frame'.padStart(13)}${'click->canvas'.padStart(15)}` +
      `${'max'.padStart(10)}${'click->frame'.padStart(14)}` +
      `${`idle CPU ${IdleSeconds}s`.padStart(15)}${'wakes/s'.padStart(10)}`
  );
  for (const row of rows) {
    console.log(
      `${row.kind.padEnd(12)}  ${cell(row.load, 'ms')}    ${cell(row.toCanvas, 'ms')}` +
        `${cell(row.toCanvasMax, 'ms', 10)}   ${cell(row.toFrame, 'ms')}     ` +
        `${cell(row.cpu, '%')}${row.wakes.toFixed(2).padStart(10)}`
    );
  }
  const steps = rows[1].steps;
  console.log(
    `${'graphpath, steps panel open'.padEnd(77)}${cell(steps.cpu, '%')}` +
      `${steps.wakes.toFixed(2).padStart(10)}`
  );
} finally {
  editor.server.close();
  blank.server.close();
  fs.rmSync(blankFolder, { recursive: true, force: true });
}
