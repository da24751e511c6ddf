// Drives the web edition in the system's Chromium, headless, on the page served from 127.0.0.1:
// what the page tests, the screenshot script and the measurements share. Positions are screen
// pixels of the 640 x 480 screen, whatever the canvas's size on the page. playwright-core comes
// from npm into this folder (`./run test` and `./run bench` install it).
import fs from 'node:fs';
import path from 'node:path';
import { chromium } from 'playwright-core';
import { serveFolder } from '../../graphpath/page/serve.mjs';

export const ScreenWidth = 640;
export const ScreenHeight = 480;

// The system's browser from PATH; nothing is ever downloaded.
export function findChromium() {
  for (const folder of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const file = path.join(folder, name);
      try {
        fs.accessSync(file, fs.constants.X_OK);
        return file;
      } catch {
        // not here
      }
    }
  }
  throw new Error('chromium is not on PATH (./run installs Debian\'s chromium)');
}

// This machine has no network beyond the loopback: keep the browser from reaching out.
export async function launchBrowser() {
  return chromium.launch({
    executablePath: findChromium(),
    headless: true,
    args: [
      '--disable-gpu',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      '--no-first-run',
    ],
  });
}

export { serveFolder };

// The page point at the centre of a screen pixel, whatever the canvas's scale.
export async function pagePoint(page, x, y) {
  const box = await page.locator('#screen').boundingBox();
  return {
    x: box.x + ((x + 0.5) * box.width) / ScreenWidth,
    y: box.y + ((y + 0.5) * box.height) / ScreenHeight,
  };
}

export async function clickScreen(page, x, y) {
  const point = await pagePoint(page, x, y);
  await page.mouse.click(point.x, point.y);
}

// Waits, with a bound, until check() gives a value that satisfies ok; returns the last value.
export async function eventually(check, ok, { timeoutMs = 5000, what = 'condition' } = {}) {
  const deadline = Date.now() + timeoutMs;
  let value;
  for (;;) {
    value = await check();
    if (ok(value)) {
      return value;
    }
    if (Date.now() > deadline) {
      throw new Error(`timed out waiting for ${what}; last seen: ${JSON.stringify(value)}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 15));
  }
}

// Loads the page and waits for the program's first frame on the canvas.
export async function openEditor(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.GraphpathWeb && GraphpathWeb.stats.frames > 0, null, {
    timeout: 15000,
  });
}

// A press at one screen pixel, moves to another and the release there, as a hand drags.
export async function dragScreen(page, from, to, steps = 8) {
  const start = await pagePoint(page, ...from);
  const end = await pagePoint(page, ...to);
  await page.mouse.move(start.x, start.y);
  await page.mouse.down();
  await page.mouse.move(end.x, end.y, { steps });
  await page.mouse.up();
}

// Palette icon k (1 node, 2 connect, 3 start, 4 end, 5 compute, 6 clear, 7 about): a screen
// pixel inside its picture.
export const paletteIcon = (k) => [32, 30 * k + 50];

// Builds a network with the mouse as a person would: the nodes clicked in order with the node
// tool (so node k is nodes[k - 1]), each connection [a, b] (node numbers) dragged with the connect
// tool, then the start and the end chosen, and the route computed when asked.
export async function buildNetwork(page, { nodes, connections, start, end, compute = true }) {
  await clickScreen(page, ...paletteIcon(1));
  for (const [x, y] of nodes) {
    await clickScreen(page, x, y);
  }
  await clickScreen(page, ...paletteIcon(2));
  for (const [a, b] of connections) {
    await dragScreen(page, nodes[a - 1], nodes[b - 1]);
  }
  if (start) {
    await clickScreen(page, ...paletteIcon(3));
    await clickScreen(page, ...nodes[start - 1]);
  }
  if (end) {
    await clickScreen(page, ...paletteIcon(4));
    await clickScreen(page, ...nodes[end - 1]);
  }
  if (compute) {
    await clickScreen(page, ...paletteIcon(5));
  }
}
