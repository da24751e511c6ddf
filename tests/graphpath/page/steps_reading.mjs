// What the steps panel's tests share: the network of five nodes whose search they follow, its
// table as worked out by hand, and reading the panel back (its table, the overlay's pixels).
import { buildNetworkQuickly, eventually } from '../../../scripts/page-driver/page_driver.mjs';
import { freshEditor } from './page_fixture.mjs';

// Five nodes; the connections' lengths are their centres' distance / 9, rounded:
// 1-2 180 px: 20; 1-3 (45, 60) = 75 px: 8; 3-4 (255, 60) = 262 px: 29; 2-4 120 px: 13.
// Node 5 has no connection.
export const Nodes = [[120, 240], [300, 240], [165, 300], [420, 240], [500, 380]];
export const Connections = [[1, 2], [1, 3], [3, 4], [2, 4]];

// The search from 1 to 4 as worked out by hand: the start row gives 2 and 3 their first labels;
// node 3 (8) is settled first and gives 4 the label 8 + 29 = 37; node 2 (20) next improves it to
// 20 + 13 = 33; node 4 is settled last; node 5 is never reached.
export const Header = ['Langkah', 'Dipilih', '1', '2', '3', '4', '5'];
export const Rows = [
  ['1', '1', '0', '20', '8', '-', '-'],
  ['2', '3', '0', '20', '8', '37', '-'],
  ['3', '2', '0', '20', '8', '33', '-'],
  ['4', '4', '0', '20', '8', '33', '-'],
];
// The node settled in each step.
export const Settled = [1, 3, 2, 4];

export const Colour = {
  settled: [255, 255, 255],
  current: [255, 221, 0],
  tree: [255, 140, 0],
  route: [0, 224, 96],
};

// A fresh editor with the five nodes built and the route from 1 to 4 computed.
export async function computedRoute(t, options, network = {}) {
  const page = await freshEditor(t, options);
  await buildNetworkQuickly(page, {
    nodes: Nodes,
    connections: Connections,
    start: 1,
    end: 4,
    ...network,
  });
  if (network.compute !== false) {
    await eventually(() => state(page), (s) => s.traced, { what: 'the traced route' });
  }
  return page;
}

export const openPanel = (page) => page.click('#steps-toggle');
export const state = (page) => page.evaluate(() => GraphpathSteps.state);

// The table as shown: every row not left out, cell by cell, with the marks of the cells.
export function shownTable(page) {
  return page.evaluate(() =>
    [...document.querySelectorAll('#steps-table tr')]
      .filter((row) => !row.hidden)
      .map((row) => [...row.cells].map((cell) => [cell.textContent, cell.className]))
  );
}

export const texts = (table) => table.map((row) => row.map(([text]) => text));

// Every pixel of the program's canvas, as its size and a digest of its pixels (SHA-256), so
// that two pictures compare equal exactly when every pixel is the same, without taking
// megabytes of pixels out of the page.
export const canvasPixels = (page) =>
  page.evaluate(async () => {
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', data));
    const hex = Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('');
    return `${canvas.width}x${canvas.height}:${hex}`;
  });

// The overlay's pixel at a point of the screen, given in screen pixels (fractions allowed): the
// device pixel under it, [red, green, blue, alpha].
export function overlayPixel(page, x, y) {
  return page.evaluate(
    ([sx, sy]) => {
      const overlay = document.getElementById('steps-overlay');
      const k = overlay.width / 640;
      const pixel = overlay
        .getContext('2d')
        .getImageData(Math.floor(sx * k), Math.floor(sy * k), 1, 1).data;
      return Array.from(pixel);
    },
    [x, y]
  );
}

// The same, as the name of the colour it shows (a line's edge may be a little transparent), or
// 'none' where it is clear, or the pixel where it shows none of them.
export async function overlayAt(page, x, y) {
  const pixel = await overlayPixel(page, x, y);
  if (pixel[3] === 0) {
    return 'none';
  }
  const name = Object.keys(Colour).find(
    (key) => pixel[3] >= 200 && Colour[key].every((value, k) => Math.abs(value - pixel[k]) <= 2)
  );
  return name ?? pixel;
}

// The top of node n's ring, and a point of the connection from a to b two fifths along it (off
// the length label at its middle), in screen pixels.
export const ringTop = (n) => [Nodes[n - 1][0] + 0.5, Nodes[n - 1][1] + 0.5 - 25];
export const along = (a, b) => [
  Nodes[a - 1][0] + ((Nodes[b - 1][0] - Nodes[a - 1][0]) * 2) / 5 + 0.5,
  Nodes[a - 1][1] + ((Nodes[b - 1][1] - Nodes[a - 1][1]) * 2) / 5 + 0.5,
];

export async function ringsAt(page) {
  const rings = [];
  for (let n = 1; n <= Nodes.length; n += 1) {
    rings.push(await overlayAt(page, ...ringTop(n)));
  }
  return rings;
}

// The rings expected after step s: the node settled in it highlighted, the earlier ones ringed.
export function expectedRings(s) {
  return Nodes.map((_, k) => {
    const n = k + 1;
    if (n === Settled[s]) {
      return 'current';
    }
    return Settled.slice(0, s).includes(n) ? 'settled' : 'none';
  });
}
