// Measurements of matrixpath's web edition in the system's headless Chromium, beside a blank
// page that does the least a text page can do for each figure (25 rows of text in a <pre>, one
// row rewritten on every key):
//   - page load to first screen: navigation start to the first screen shown;
//   - key to screen: the key's input event to the page's change it causes (median and maximum),
//     and to the browser's next frame after it;
//   - idle, with the program waiting for a key: the CPU time of the renderer processes over 20
//     seconds, and how often the program's wait ended.
// Printed, never asserted; medians, because the machine is shared.
//   node bench/matrixpath_web_measure.mjs PAGE_FOLDER     (./run web or ./run test builds it)
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launchBrowser, serveFolder } from '../scripts/page-driver/page_driver.mjs';

const folder = process.argv[2];
if (!folder || !fs.existsSync(path.join(folder, 'matrixpath.wasm'))) {
  console.error('usage: node bench/matrixpath_web_measure.mjs PAGE_FOLDER  (the built web edition)');
  process.exit(2);
}
const Loads = 7;
const Keys = 40;
const IdleSeconds = 20;

// The blank page: 25 rows of 80 characters, the last key typed written into row 18, with the
// figures kept as matrixpath's page keeps them.
const blankPage = `<!doctype html><html lang="en"><head><meta charset="utf-8"><title>blank</title>
<link rel="icon" href="data:,"></head><body style="margin:0;background:#000;color:#aaa">
<pre id="screen" style="font:16px monospace"></pre>
<script>
const rows = Array.from({ length: 25 }, () => ' '.repeat(80));
const screen = document.getElementById('screen');
const stats = { shows: 0, firstShowAt: 0, lastShowAt: 0, wakes: 0, waiting: true };
function show() {
  screen.textContent = rows.join('\\n');
  const now = performance.now();
  if (stats.shows === 0) stats.firstShowAt = now;
  stats.shows += 1;
  stats.lastShowAt = now;
}
show();
document.addEventListener('keydown', (event) => {
  rows[17] = ('Pilihan   : ' + event.key).padEnd(80);
  show();
});
window.MatrixpathWeb = { stats };
</script></body></html>`;

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

async function open(page, url) {
  await page.goto(url);
  await page.waitForFunction(
    () => window.MatrixpathWeb && MatrixpathWeb.stats.shows > 0 && MatrixpathWeb.stats.waiting,
    null,
    { timeout: 15000 }
  );
}

// Records, for every key, the input event's time, the time of the first screen shown after it,
// and the time the browser runs the callbacks of the frame that paints it.
async function watchKeys(page) {
  await page.evaluate(() => {
    window.keyTimes = [];
    window.addEventListener(
      'keydown',
      (event) => {
        const key = { input: event.timeStamp, shows: MatrixpathWeb.stats.shows };
        window.keyTimes.push(key);
        // A look from an animation frame callback is in the frame the change is painted in.
        const look = (inFrame) => {
          if (MatrixpathWeb.stats.shows === key.shows) {
            requestAnimationFrame(() => look(true));
            return;
          }
          key.screen = MatrixpathWeb.stats.lastShowAt;
          if (inFrame) {
            key.nextFrame = performance.now();
          } else {
            requestAnimationFrame(() => {
              key.nextFrame = performance.now();
            });
          }
        };
        queueMicrotask(() => look(false));
      },
      true
    );
  });
}

async function keyLatency(page) {
  await watchKeys(page);
  for (let k = 0; k < Keys; k += 1) {
    // A digit and its Backspace, over and over, at the menu's prompt.
    await page.keyboard.press(k % 2 === 0 ? '1' : 'Backspace');
    await page.waitForFunction(
      (n) => window.keyTimes.length > n && window.keyTimes[n].nextFrame,
      k,
      { timeout: 5000 }
    );
  }
  const keys = await page.evaluate(() => window.keyTimes);
  const toScreen = keys.map((k) => k.screen - k.input);
  return {
    toScreen: median(toScreen),
    toScreenMax: Math.max(...toScreen),
    toFrame: median(keys.map((k) => k.nextFrame - k.input)),
  };
}

// CPU seconds of all renderer processes, from the browser's own process table.
async function rendererCpu(browser) {
  const session = await browser.newBrowserCDPSession();
  const { processInfo } = await session.send('SystemInfo.getProcessInfo');
  await session.detach();
  return processInfo.filter((p) => p.type === 'renderer').reduce((sum, p) => sum + p.cpuTime, 0);
}

async function idle(browser, page) {
  const wakes = () => page.evaluate(() => MatrixpathWeb.stats.wakes);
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

async function measure(kind, url) {
  const browser = await launchBrowser();
  try {
    const loads = [];
    for (let k = 0; k < Loads; k += 1) {
      const context = await browser.newContext({ viewport: { width: 1000, height: 800 } });
      const page = await context.newPage();
      await open(page, url);
      loads.push(await page.evaluate(() => MatrixpathWeb.stats.firstShowAt));
      await context.close();
    }
    const context = await browser.newContext({ viewport: { width: 1000, height: 800 } });
    const page = await context.newPage();
    await open(page, url);
    const latency = await keyLatency(page);
    await new Promise((resolve) => setTimeout(resolve, 500)); // the program waits for a key
    const rest = await idle(browser, page);
    await context.close();
    return { kind, load: median(loads), ...latency, ...rest };
  } finally {
    await browser.close();
  }
}

const program = await serveFolder(folder);
const blankFolder = fs.mkdtempSync(path.join(os.tmpdir(), 'matrixpath-blank-'));
fs.writeFileSync(path.join(blankFolder, 'index.html'), blankPage);
const blank = await serveFolder(blankFolder);
try {
  const rows = [
    await measure('blank page', blank.url),
    await measure('matrixpath', program.url + 'matrixpath.html'),
  ];
  const cell = (value, unit, width = 11) =>
    `${value.toFixed(unit === '%' ? 2 : 1)} ${unit}`.padStart(width);
  console.log(`matrixpath's web edition in headless Chromium, ${os.cpus().length} cores, medians`);
  console.log(
    `${'page'.padEnd(12)}${'load->screen'.padStart(14)}${'key->screen'.padStart(13)}` +
      `${'max'.padStart(10)}${'key->frame'.padStart(12)}` +
      `${`idle CPU ${IdleSeconds}s`.padStart(15)}${'wakes/s'.padStart(10)}`
  );
  for (const row of rows) {
    console.log(
      `${row.kind.padEnd(12)}   ${cell(row.load, 'ms')}  ${cell(row.toScreen, 'ms')}` +
        `${cell(row.toScreenMax, 'ms', 10)} ${cell(row.toFrame, 'ms')}     ` +
        `${cell(row.cpu, '%')}${row.wakes.toFixed(2).padStart(10)}`
    );
  }
} finally {
  program.server.close();
  blank.server.close();
  fs.rmSync(blankFolder, { recursive: true, force: true });
}
