// The steps panel of the web edition in headless Chromium: a network built with the mouse, the
// route computed with the compute tool, and the panel read back from the page (its table, its
// texts, the copied text) and from the overlay's pixels over the nodes; the program's own canvas
// is read to show that the panel never touches it.
//   node steps_test.mjs PAGE_FOLDER
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { test } from 'node:test';
import {
  buildNetwork,
  clickScreen,
  eventually,
  paletteIcon,
} from '../../../scripts/page-driver/page_driver.mjs';
import { loadGlyphs, readText } from './page_reading.mjs';
import { freshEditor } from './page_fixture.mjs';

const glyphs = loadGlyphs();

// Five nodes; the connections' lengths are their centres' distance / 9, rounded:
// 1-2 180 px: 20; 1-3 (45, 60) = 75 px: 8; 3-4 (255, 60) = 262 px: 29; 2-4 120 px: 13.
// Node 5 has no connection.
const Nodes = [[120, 240], [300, 240], [165, 300], [420, 240], [500, 380]];
const Connections = [[1, 2], [1, 3], [3, 4], [2, 4]];

// The search from 1 to 4 as worked out by hand: the start row gives 2 and 3 their first labels;
// node 3 (8) is settled first and gives 4 the label 8 + 29 = 37; node 2 (20) next improves it to
// 20 + 13 = 33; node 4 is settled last; node 5 is never reached.
const Header = ['Langkah', 'Dipilih', '1', '2', '3', '4', '5'];
const Rows = [
  ['1', '1', '0', '20', '8', '-', '-'],
  ['2', '3', '0', '20', '8', '37', '-'],
  ['3', '2', '0', '20', '8', '33', '-'],
  ['4', '4', '0', '20', '8', '33', '-'],
];
// The node settled in each step, and the nodes settled before it, as the table marks them.
const Settled = [1, 3, 2, 4];

const Colour = {
  settled: [255, 255, 255],
  current: [255, 221, 0],
  tree: [255, 140, 0],
  route: [0, 224, 96],
};

async function computedRoute(t, options, network = {}) {
  const page = await freshEditor(t, options);
  const route = { nodes: Nodes, connections: Connections, start: 1, end: 4 };
  await buildNetwork(page, { ...route, ...network });
  await eventually(() => readText(page, glyphs, 80, 460, 5, 20), (text) => text !== '', {
    what: 'the route in the status line',
  });
  return page;
}

const openPanel = (page) => page.click('#steps-toggle');
const state = (page) => page.evaluate(() => GraphpathSteps.state);

// The table as shown: every row not left out, cell by cell, with the marks of the cells.
function shownTable(page) {
  return page.evaluate(() =>
    [...document.querySelectorAll('#steps-table tr')]
      .filter((row) => !row.hidden)
      .map((row) => [...row.cells].map((cell) => [cell.textContent, cell.className]))
  );
}

const texts = (table) => table.map((row) => row.map(([text]) => text));

// Every pixel of the program's canvas, as one string.
const canvasPixels = (page) =>
  page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    return `${canvas.width}x${canvas.height}:${Array.from(data).join(',')}`;
  });

// The overlay's colour at a point of the screen, given in screen pixels (fractions allowed): the
// device pixel under it, as the name of the colour it shows (a line's edge may be a little
// transparent), or its [red, green, blue, alpha] where it shows none of them.
async function overlayAt(page, x, y) {
  const pixel = await overlayPixel(page, x, y);
  if (pixel[3] === 0) {
    return 'none';
  }
  const name = Object.keys(Colour).find(
    (key) => pixel[3] >= 200 && Colour[key].every((value, k) => Math.abs(value - pixel[k]) <= 2)
  );
  return name ?? pixel;
}

function overlayPixel(page, x, y) {
  return page.evaluate(
    ([sx, sy]) => {
      const overlay = document.getElementById('steps-overlay');
      const { scale, ratio } = GraphpathWeb.placement;
      const k = scale * ratio;
      const pixel = overlay
        .getContext('2d')
        .getImageData(Math.floor(sx * k), Math.floor(sy * k), 1, 1).data;
      return Array.from(pixel);
    },
    [x, y]
  );
}

// The top of node n's ring, and the middle of the connection from a to b, in screen pixels.
const ringTop = (n) => [Nodes[n - 1][0] + 0.5, Nodes[n - 1][1] + 0.5 - 25];
const middle = (a, b) => [
  (Nodes[a - 1][0] + Nodes[b - 1][0]) / 2 + 0.5,
  (Nodes[a - 1][1] + Nodes[b - 1][1]) / 2 + 0.5,
];

async function ringsAt(page) {
  const rings = [];
  for (let n = 1; n <= Nodes.length; n += 1) {
    rings.push(await overlayAt(page, ...ringTop(n)));
  }
  return rings;
}

// The rings expected after step s: the node settled in it highlighted, the earlier ones ringed.
function expectedRings(s) {
  return Nodes.map((_, k) => {
    const n = k + 1;
    if (n === Settled[s]) {
      return 'current';
    }
    return Settled.slice(0, s).includes(n) ? 'settled' : 'none';
  });
}

test('closed at first, the panel opens beside the canvas and asks for start and end', async (t) => {
  const page = await freshEditor(t);
  const toggle = page.locator('#steps-toggle');
  assert.equal(await toggle.getAttribute('aria-expanded'), 'false');
  assert.equal(await page.locator('#steps-panel').isVisible(), false);
  assert.equal(await page.locator('#steps-overlay').isVisible(), false);
  await openPanel(page);
  assert.equal(await toggle.getAttribute('aria-expanded'), 'true');
  assert.equal(
    await page.locator('#steps-message').innerText(),
    'Pilih Node Awal dan Akhir dulu dengan menggunakan mouse'
  );
  assert.equal(await page.locator('#steps-table tr').count(), 0);
  // Beside the canvas, and the help line explains the panel while it is open.
  const canvas = await page.locator('#screen').boundingBox();
  const panel = await page.locator('#steps-panel').boundingBox();
  assert.ok(panel.x >= canvas.x + canvas.width, 'the panel lies right of the canvas');
  assert.match(await page.locator('#usage-steps').innerText(), /Dipilih.*Salin tabel/s);
  await openPanel(page);
  assert.equal(await page.locator('#steps-panel').isVisible(), false);
  assert.equal(await page.locator('#usage-steps').isVisible(), false);
});

test('the table holds the labels of every step, and the steps move the overlay', async (t) => {
  const page = await computedRoute(t);
  assert.equal(await readText(page, glyphs, 80, 460, 5, 20), '1 - 2 - 4');
  assert.equal(await readText(page, glyphs, 20, 420, 2, 3), '33');
  const closedPixels = await canvasPixels(page);
  await openPanel(page);

  // A new route opens at its last step: the whole table, the route and its total.
  let table = await shownTable(page);
  assert.deepEqual(texts(table), [Header, ...Rows]);
  assert.deepEqual(
    await page.locator('#steps-result span').allInnerTexts(),
    ['Rute: 1 - 2 - 4', 'Jarak: 33']
  );
  // Each row marks the node it settles; the nodes settled before are set apart.
  table.slice(1).forEach((row, s) => {
    row.slice(2).forEach(([, mark], k) => {
      const n = k + 1;
      const expected = n === Settled[s] ? 'chosen' : Settled.slice(0, s).includes(n) ? 'done' : '';
      assert.equal(mark, expected, `step ${s + 1}, node ${n}`);
    });
  });
  assert.equal(
    await page.locator('#steps-position').innerText(),
    'Langkah 4 dari 4: Node 4 dipilih'
  );
  assert.deepEqual(await ringsAt(page), expectedRings(3));
  // At the last step the route is drawn thick; 1 - 3 is in the tree but not on the route.
  assert.deepEqual(await overlayAt(page, ...middle(1, 2)), 'route');
  assert.deepEqual(await overlayAt(page, ...middle(2, 4)), 'route');
  assert.deepEqual(await overlayAt(page, ...middle(1, 3)), 'tree');
  assert.deepEqual(await overlayAt(page, ...middle(3, 4)), 'none', 'not in the tree');

  // First, then forward step by step: the table grows a row at a time, the rings follow.
  await page.click('#steps-first');
  for (let s = 0; s < Rows.length; s += 1) {
    if (s > 0) {
      await page.click('#steps-forward');
    }
    table = await shownTable(page);
    assert.deepEqual(texts(table), [Header, ...Rows.slice(0, s + 1)], `step ${s + 1}`);
    assert.deepEqual(await ringsAt(page), expectedRings(s), `rings after step ${s + 1}`);
  }
  assert.equal(await page.locator('#steps-forward').getAttribute('aria-disabled'), 'true');

  // Back: step 3, where node 4's best known route (dashed, not settled) runs from node 2 and
  // the route is not drawn yet.
  await page.click('#steps-back');
  assert.equal((await state(page)).step, 2);
  assert.deepEqual(await ringsAt(page), expectedRings(2));
  assert.deepEqual(await overlayAt(page, ...middle(1, 2)), 'tree');
  // In step 2 node 4 was reached through node 3.
  await page.click('#steps-back');
  assert.notDeepEqual(await overlayAt(page, ...middle(1, 2)), 'route');
  assert.deepEqual(await overlayAt(page, ...middle(1, 3)), 'tree');

  // The arrow keys, Home and End step too.
  await page.keyboard.press('ArrowRight');
  assert.equal((await state(page)).step, 2);
  await page.keyboard.press('Home');
  assert.equal((await state(page)).step, 0);
  assert.equal(await page.locator('#steps-back').getAttribute('aria-disabled'), 'true');
  await page.keyboard.press('End');
  assert.equal((await state(page)).step, 3);
  await page.keyboard.press('ArrowUp');
  assert.equal((await state(page)).step, 2);
  await page.click('#steps-last');
  assert.deepEqual(await overlayAt(page, ...middle(1, 2)), 'route');
  // A tap on a row goes to its step.
  await page.click('#steps-table tbody tr:nth-child(2) td:nth-child(3)');
  assert.equal((await state(page)).step, 1);

  // The program's screen stays exactly as it was, with the panel open and again closed.
  assert.equal(await canvasPixels(page), closedPixels, 'canvas with the panel open');
  await openPanel(page);
  assert.equal(await page.locator('#steps-overlay').isVisible(), false);
  assert.equal(await canvasPixels(page), closedPixels, 'canvas with the panel closed again');
});

test('a change of the network, a new compute, no route and clear update or empty it', async (t) => {
  const page = await computedRoute(t);
  await openPanel(page);
  assert.equal((await state(page)).steps, 4);
  const message = page.locator('#steps-message');

  // A sixth node changes the network: the trace no longer fits it.
  await clickScreen(page, ...paletteIcon(1));
  await clickScreen(page, 250, 140);
  await eventually(() => message.innerText(), (text) => text === 'Rute belum dihitung.', {
    what: 'the panel emptied by the new node',
  });
  assert.equal(await page.locator('#steps-table tr').count(), 0);
  assert.deepEqual(await overlayAt(page, ...ringTop(1)), 'none', 'overlay cleared');

  // Computed again: six columns now, node 6 never labelled.
  await clickScreen(page, ...paletteIcon(5));
  await eventually(() => state(page), (s) => s.steps === 4, { what: 'the new trace' });
  const table = texts(await shownTable(page));
  assert.deepEqual(table[0], [...Header, '6']);
  assert.deepEqual(table[4], [...Rows[3], '-']);

  // To node 5, which no connection reaches: the table, and the program's own words under it.
  await clickScreen(page, ...paletteIcon(4));
  await clickScreen(page, ...Nodes[4]);
  await eventually(() => message.innerText(), (text) => text === 'Rute belum dihitung.', {
    what: 'the panel emptied by the new end',
  });
  await clickScreen(page, ...paletteIcon(5));
  await eventually(
    () => page.locator('#steps-result').innerText(),
    (text) => text === 'Node 1 ke Node 5 Tidak Terhubung',
    { what: 'the no-route text' }
  );
  assert.equal(await readText(page, glyphs, 80, 460, 5, 40), 'Node 1 ke Node 5 Tidak Terhubung');
  assert.equal((await state(page)).steps, 4, 'the search settles 1, 3, 2 and 4');
  assert.deepEqual(await overlayAt(page, ...middle(1, 2)), 'tree', 'no route drawn');

  // Clear: the panel is empty and asks for the start and end, in the program's words.
  await clickScreen(page, ...paletteIcon(6));
  await eventually(
    () => message.innerText(),
    (text) => text === 'Pilih Node Awal dan Akhir dulu dengan menggunakan mouse',
    { what: 'the panel emptied by clear' }
  );
  assert.equal(await page.locator('#steps-table tr').count(), 0);
  assert.equal(await page.locator('#steps-view').isVisible(), false);
  assert.deepEqual(await overlayAt(page, ...middle(1, 2)), 'none', 'overlay cleared');
  // The compute tool with no start and end: the program's message, in the panel too.
  await clickScreen(page, ...paletteIcon(5));
  assert.equal(
    await readText(page, glyphs, 80, 460, 5, 60),
    'Pilih Node Awal dan Akhir dulu dengan menggunakan mouse'
  );
  assert.equal(
    await message.innerText(),
    'Pilih Node Awal dan Akhir dulu dengan menggunakan mouse'
  );
});

test('the copied text is the table; the saved picture, the canvas and overlay', async (t) => {
  const page = await computedRoute(t, { permissions: ['clipboard-read', 'clipboard-write'] });
  await openPanel(page);
  const tsv = (rows) => rows.map((row) => row.join('\t')).join('\n');
  const clipboard = () => page.evaluate(() => navigator.clipboard.readText());
  const copied = () =>
    eventually(() => page.locator('#steps-note').innerText(), (text) => text === 'Tabel disalin.', {
      what: 'the note that the table was copied',
    });

  await page.click('#steps-copy');
  await copied();
  const whole = `${tsv([Header, ...Rows])}\nRute\t1 - 2 - 4\nJarak\t33\n`;
  assert.equal(await clipboard(), whole);
  // The text is the table as it is shown: at step 2, its first two rows.
  await page.click('#steps-first');
  await page.click('#steps-forward');
  await page.click('#steps-copy');
  await copied();
  const partial = await clipboard();
  assert.equal(partial, `${tsv(texts(await shownTable(page)))}\nRute\t1 - 2 - 4\nJarak\t33\n`);
  assert.equal(partial, `${tsv([Header, ...Rows.slice(0, 2)])}\nRute\t1 - 2 - 4\nJarak\t33\n`);

  // The picture: the canvas at its size on the page, with the rings of step 2 over it.
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#steps-save')]);
  assert.equal(download.suggestedFilename(), 'graphpath-langkah-2.png');
  const png = fs.readFileSync(await download.path());
  const picture = await page.evaluate(async (base64) => {
    const image = new Image();
    image.src = `data:image/png;base64,${base64}`;
    await image.decode();
    const canvas = document.createElement('canvas');
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixel = (x, y) => Array.from(context.getImageData(x, y, 1, 1).data);
    const k = GraphpathWeb.placement.scale * GraphpathWeb.placement.ratio;
    const screen = document.getElementById('screen').getContext('2d');
    const program = (x, y) => Array.from(screen.getImageData(x, y, 1, 1).data);
    return {
      size: [image.width, image.height],
      device: [GraphpathWeb.placement.deviceWidth, GraphpathWeb.placement.deviceHeight],
      ringOf3: pixel(Math.floor(165.5 * k), Math.floor(275.5 * k)),
      ringOf1: pixel(Math.floor(120.5 * k), Math.floor(215.5 * k)),
      canvas: [pixel(Math.floor(300.5 * k), Math.floor(100.5 * k)), program(300, 100)],
      header: [pixel(Math.floor(5.5 * k), Math.floor(5.5 * k)), program(5, 5)],
    };
  }, png.toString('base64'));
  assert.equal(png.subarray(1, 4).toString(), 'PNG');
  assert.deepEqual(picture.size, picture.device);
  assert.deepEqual(picture.ringOf3, [...Colour.current, 255]);
  assert.deepEqual(picture.ringOf1, [...Colour.settled, 255]);
  assert.deepEqual(picture.canvas[0], picture.canvas[1], 'the canvas where nothing lies over it');
  assert.deepEqual(picture.header[0], picture.header[1], 'the header picture');
});

test('play steps to the last step and stops; open and waiting, no timer is set', async (t) => {
  const page = await computedRoute(t);
  // Every timer and animation frame the page asks for from here on is counted.
  await page.evaluate(() => {
    window.timersAsked = 0;
    for (const name of ['setTimeout', 'setInterval', 'requestAnimationFrame']) {
      const original = window[name];
      window[name] = function (...args) {
        window.timersAsked += 1;
        return original.apply(this, args);
      };
    }
  });
  await openPanel(page);
  await page.click('#steps-first');
  await page.click('#steps-forward');
  await page.keyboard.press('ArrowRight');
  const wakes = await page.evaluate(() => GraphpathWeb.stats.wakes);
  await new Promise((resolve) => setTimeout(resolve, 1500));
  assert.equal(await page.evaluate(() => window.timersAsked), 0, 'timers while not playing');
  assert.equal(await page.evaluate(() => GraphpathWeb.stats.wakes), wakes, 'program woken');

  await page.selectOption('#steps-speed', { label: 'Cepat' });
  await page.click('#steps-first');
  await page.click('#steps-play');
  assert.equal(await page.locator('#steps-play').getAttribute('aria-pressed'), 'true');
  assert.equal(await page.locator('#steps-play').innerText(), 'Jeda');
  const end = await eventually(() => state(page), (s) => !s.playing, {
    timeoutMs: 8000,
    what: 'the end of playing',
  });
  assert.equal(end.step, 3);
  assert.equal(await page.locator('#steps-play').innerText(), 'Putar');
  // Played from the last step, it starts again at the first; a step by hand stops it.
  await page.selectOption('#steps-speed', { label: 'Lambat' });
  await page.click('#steps-play');
  assert.equal((await state(page)).step, 0);
  await page.click('#steps-forward');
  const stopped = await state(page);
  assert.equal(stopped.playing, false);
  const asked = await page.evaluate(() => window.timersAsked);
  await new Promise((resolve) => setTimeout(resolve, 800));
  assert.equal(await page.evaluate(() => window.timersAsked), asked, 'no timer once stopped');
  assert.equal((await state(page)).step, stopped.step);
});

test('the overlay follows the scale and the device pixel ratio, and the window', async (t) => {
  // 1.5 device pixels per page pixel: the canvas's device size, and the overlay with it.
  const page = await computedRoute(t, {
    viewport: { width: 1700, height: 1100 },
    deviceScaleFactor: 1.5,
  });
  await openPanel(page);
  const sizes = () =>
    page.evaluate(() => {
      const box = (id) => {
        const r = document.getElementById(id).getBoundingClientRect();
        return [r.left, r.top, r.width, r.height];
      };
      const overlay = document.getElementById('steps-overlay');
      return {
        placement: GraphpathWeb.placement,
        overlay: [overlay.width, overlay.height],
        boxes: [box('screen'), box('steps-overlay')],
      };
    });
  let seen = await sizes();
  assert.equal(seen.placement.deviceWidth, 1280, `placement ${JSON.stringify(seen.placement)}`);
  assert.deepEqual(seen.overlay, [1280, 960]);
  assert.deepEqual(seen.boxes[1], seen.boxes[0], 'the overlay lies on the canvas');
  assert.deepEqual(await ringsAt(page), expectedRings(3));

  // Smaller: once scale 1, every screen pixel one device pixel.
  await page.setViewportSize({ width: 1200, height: 800 });
  seen = await eventually(sizes, (s) => s.placement.deviceWidth === 640, { what: 'scale 1' });
  assert.deepEqual(seen.overlay, [640, 480]);
  assert.deepEqual(seen.boxes[1], seen.boxes[0]);
  assert.deepEqual(await ringsAt(page), expectedRings(3));
});

test('on a phone the panel lies below the canvas and works by touch and keyboard', async (t) => {
  const page = await computedRoute(t, {
    viewport: { width: 390, height: 844 },
    deviceScaleFactor: 3,
    isMobile: true,
    hasTouch: true,
  });
  await page.tap('#steps-toggle');
  const canvas = await page.locator('#screen').boundingBox();
  const panel = await page.locator('#steps-panel').boundingBox();
  assert.ok(panel.y >= canvas.y + canvas.height, 'the panel lies below the canvas');
  assert.ok(panel.x + panel.width <= 390, 'within the screen');
  for (const id of ['#steps-first', '#steps-forward', '#steps-play', '#steps-copy']) {
    const box = await page.locator(id).boundingBox();
    assert.ok(box.height >= 44 && box.width >= 44, `${id} large enough to tap`);
  }
  await page.tap('#steps-first');
  await page.tap('#steps-forward');
  assert.equal((await state(page)).step, 1);
  assert.deepEqual(await ringsAt(page), expectedRings(1));

  // Keyboard: the controls are reached with Tab, with their focus shown.
  await page.locator('#steps-toggle').focus();
  await page.keyboard.press('Tab');
  const focused = await page.evaluate(() => {
    const active = document.activeElement;
    return { id: active.id, ring: getComputedStyle(active).outlineStyle };
  });
  assert.equal(focused.id, 'steps-first');
  assert.equal(focused.ring, 'solid');
  await page.keyboard.press('Enter');
  assert.equal((await state(page)).step, 0);
});
