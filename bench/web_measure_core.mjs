// What the two web measurements share (web_measure.mjs for graphpath's page,
// matrixpath_web_measure.mjs for matrixpath's): fresh loads, input to the change it causes and to
// the next frame, the renderer's CPU and the program's wakes while idle, and the blank page each
// is measured beside. Each page keeps its figures in a stats object of the same shape: how many
// changes it showed (a count) and when the latest was (a time, performance.now()), how often the
// program's wait ended (wakes).
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { launchBrowser, serveFolder } from '../scripts/page-driver/page_driver.mjs';

export const Loads = 7;
export const IdleSeconds = 20;

export const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

export const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The median time from navigation start to the page's first change (stats[first], read by
// firstAt), over fresh loads each in a context of its own; open(page, url) loads and waits.
export async function loadTime(browser, url, open, firstAt) {
  const loads = [];
  for (let k = 0; k < Loads; k += 1) {
    const context = await browser.newContext({ viewport: { width: 1000, height: 800 } });
    const page = await context.newPage();
    await open(page, url);
    loads.push(await page.evaluate(firstAt));
    await context.close();
  }
  return median(loads);
}

// For inputs of the given event type, the time from the input event to the first change the page
// shows after it (the stats object's count and last, as named in `watched`), and to the callbacks
// of the browser frame that paints it: median and maximum of the first, median of the second.
// give(k) gives input k of n and the page is left to show it before the next.
export async function inputLatency(page, watched, n, give) {
  await page.evaluate(({ event, stats, count, last }) => {
    window.inputTimes = [];
    window.addEventListener(
      event,
      (e) => {
        const figures = window[stats].stats;
        const input = { at: e.timeStamp, count: figures[count] };
        window.inputTimes.push(input);
        // A look from an animation frame callback is in the frame the change is painted in.
        const look = (inFrame) => {
          if (figures[count] === input.count) {
            requestAnimationFrame(() => look(true));
            return;
          }
          input.shown = figures[last];
          if (inFrame) {
            input.nextFrame = performance.now();
          } else {
            requestAnimationFrame(() => {
              input.nextFrame = performance.now();
            });
          }
        };
        queueMicrotask(() => look(false));
      },
      true
    );
  }, watched);
  for (let k = 0; k < n; k += 1) {
    await give(k);
    await page.waitForFunction(
      (m) => window.inputTimes.length > m && window.inputTimes[m].nextFrame,
      k,
      { timeout: 5000 }
    );
  }
  const inputs = await page.evaluate(() => window.inputTimes);
  const toShown = inputs.map((i) => i.shown - i.at);
  return {
    toShown: median(toShown),
    toShownMax: Math.max(...toShown),
    toFrame: median(inputs.map((i) => i.nextFrame - i.at)),
  };
}

// CPU seconds of all renderer processes, from the browser's own process table.
async function rendererCpu(browser) {
  const session = await browser.newBrowserCDPSession();
  const { processInfo } = await session.send('SystemInfo.getProcessInfo');
  await session.detach();
  return processInfo.filter((p) => p.type === 'renderer').reduce((sum, p) => sum + p.cpuTime, 0);
}

// Over IdleSeconds with nothing given to the page: the renderers' CPU in percent of one core,
// and the program's wakes per second (wakes() reads the count).
export async function idle(browser, wakes) {
  const start = await rendererCpu(browser);
  const wakesBefore = await wakes();
  const t0 = Date.now();
  await pause(IdleSeconds * 1000);
  const seconds = (Date.now() - t0) / 1000;
  return {
    cpu: (100 * ((await rendererCpu(browser)) - start)) / seconds,
    wakes: ((await wakes()) - wakesBefore) / seconds,
  };
}

// Runs measure(url) on the blank page html, served from a folder of its own that is removed
// afterwards.
export async function onBlankPage(html, name, measure) {
  const blankFolder = fs.mkdtempSync(path.join(os.tmpdir(), `${name}-blank-`));
  fs.writeFileSync(path.join(blankFolder, 'index.html'), html);
  const blank = await serveFolder(blankFolder);
  try {
    return await measure(blank.url);
  } finally {
    blank.server.close();
    fs.rmSync(blankFolder, { recursive: true, force: true });
  }
}

// A figure in its column.
export const cell = (value, unit, width = 11) =>
  `${value.toFixed(unit === '%' ? 2 : 1)} ${unit}`.padStart(width);

// The row of one page: load, input latency and idle, each as above, in a browser of its own.
//   open(page, url)  loads the page and waits until it shows its first change
//   firstAt          (in the page) the time of that change
//   watched, n, give inputs as inputLatency takes them; give(page, k)
//   wakes            (in the page) the program's wake count
//   more(browser)    anything more to measure in the same browser, kept as row.more
export async function measurePage(kind, url, { open, firstAt, watched, n, give, wakes, more }) {
  const browser = await launchBrowser();
  try {
    const load = await loadTime(browser, url, open, firstAt);
    const context = await browser.newContext({ viewport: { width: 1000, height: 800 } });
    const page = await context.newPage();
    await open(page, url);
    const latency = await inputLatency(page, watched, n, (k) => give(page, k));
    await pause(500); // the program now waits for the next input
    const rest = await idle(browser, () => page.evaluate(wakes));
    await context.close();
    const row = { kind, load, ...latency, ...rest };
    if (more) {
      row.more = await more(browser);
    }
    return row;
  } finally {
    await browser.close();
  }
}

// The table: a title line, the header (the first column's name, then the names of the load,
// input and frame columns), and a line per row.
export function printTable(title, [first, load, input, frame], rows) {
  console.log(`${title}, ${os.cpus().length} cores, medians`);
  console.log(
    `${first.padEnd(12)}${load.padStart(14)}${input.padStart(15)}${'max'.padStart(10)}` +
      `${frame.padStart(14)}${`idle CPU ${IdleSeconds}s`.padStart(15)}${'wakes/s'.padStart(10)}`
  );
  for (const row of rows) {
    console.log(
      `${row.kind.padEnd(12)}${cell(row.load, 'ms', 14)}${cell(row.toShown, 'ms', 15)}` +
        `${cell(row.toShownMax, 'ms', 10)}${cell(row.toFrame, 'ms', 14)}` +
        `${cell(row.cpu, '%', 15)}${row.wakes.toFixed(2).padStart(10)}`
    );
  }
}

// The folder of the built web edition from the command line, where it holds file; else the
// usage, and the end.
export function builtFolder(file, script) {
  const folder = process.argv[2];
  if (!folder || !fs.existsSync(path.join(folder, file))) {
    console.error(`usage: node ${script} PAGE_FOLDER   (the built web edition)`);
    process.exit(2);
  }
  return folder;
}
