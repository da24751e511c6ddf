// Reading the web edition's canvas back in the page tests: its pixels, and the text written on
// it, through the program's own font.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));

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
  const font = path.join(here, '../../../graphpath/graphics/font8x8.cpp');
  const source = fs.readFileSync(font, 'utf8');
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

// The canvas's rectangle of canvas pixels as [r, g, b] rows, straight from its image data. While
// the canvas is at a whole-number scale its pixels are the screen's.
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
