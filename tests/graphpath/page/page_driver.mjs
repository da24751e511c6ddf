// What the page test and the measurements share: the system's Chromium, headless, on the page
// served from 127.0.0.1, with helpers that speak in screen pixels of the 640 x 480 screen.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { serveFolder } from '../../../graphpath/page/serve.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));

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

// The 16 colours as the canvas shows them. Every picture of graphpath carries the standard set,
// so after start-up colour k is standard colour k, each 8-bit value widened from the 6-bit DAC.
export const StandardRgb = [
  [0, 0, 0], [0, 0, 170], [0, 170, 0], [0, 170, 170],
  [170, 0, 0], [170, 0, 170], [170, 85, 0], [170, 170, 170],
  [85, 85, 85], [85, 85, 255], [85, 255, 85], [85, 255, 255],
  [255, 85, 85], [255, 85, 255], [255, 255, 85], [255, 255, 255],
];

// The program's own 8 x 8 glyphs, read from their source: rows of '#' and '.', characters 32..126
// in order. Each glyph becomes a key of 64 '0'/'1' characters.
export function loadGlyphs() {
  const source = fs.readFileSync(path.join(here, '../../../graphpath/graphics/font8x8.cpp'), 'utf8');
  const rows = [...source.matchAll(/"([#.]{8})"/g)].map((match) => match[1]);
  if (rows.length !== 95 * 8) {
    throw new Error(`font8x8.cpp: expected 760 glyph rows, found ${rows.length}`);
  }
  const glyphs = new Map();
  for (let i = 0; i < 95; i += 1) {
    const key = rows.slice(i * 8, i * 8 + 8).join('').replace(/#/g, '1').replace(/\./g, '0');
    glyphs.set(key, String.fromCharCode(32 + i));
  }
  return glyphs;
}

// The canvas's rectangle of screen pixels as [r, g, b] rows, straight from its image data.
export async function readPixels(page, x, y, width, height) {
  const data = await page.evaluate(
    ([left, top, w, h]) =>
      Array.from(
        document.getElementById('screen').getContext('2d').getImageData(left, top, w, h).data
      ),
    [x, y, width, height]
  );
  const rows = [];
  for (let row = 0; row < height; row += 1) {
    const line = [];
    for (let column = 0; column < width; column += 1) {
      const at = (row * width + column) * 4;
      line.push([data[at], data[at + 1], data[at + 2]]);
    }
    rows.push(line);
  }
  return rows;
}

export async function readPixel(page, x, y) {
  return (await readPixels(page, x, y, 1, 1))[0][0];
}

// The text written in one colour with its top-left corner at (x, y), read back cell by cell
// through the font; a cell that matches no glyph reads as '?'. Trailing blanks are dropped.
export async function readText(page, glyphs, x, y, colour, cells) {
  const rgb = StandardRgb[colour].join(',');
  const rows = await readPixels(page, x, y, cells * 8, 8);
  let text = '';
  for (let cell = 0; cell < cells; cell += 1) {
    let key = '';
    for (let row = 0; row < 8; row += 1) {
      for (let column = 0; column < 8; column += 1) {
        key += rows[row][cell * 8 + column].join(',') === rgb ? '1' : '0';
      }
    }
    text += glyphs.get(key) ?? '?';
  }
  return text.trimEnd();
}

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
