// The web edition in the system's headless Chromium: the page served from 127.0.0.1, worked with
// real mouse input on the canvas, and read back from the canvas's pixels. Every test starts from
// a fresh page of its own.
//   node page_test.mjs PAGE_FOLDER
import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
  clickScreen,
  eventually,
  openEditor,
  pagePoint,
  paletteIcon,
} from '../../../scripts/page-driver/page_driver.mjs';
import { StandardRgb, loadGlyphs, readPixel, readPixels, readText } from './page_reading.mjs';
import { freshEditor, freshPage, servedUrl } from './page_fixture.mjs';

const Black = StandardRgb[0];
const Blue = StandardRgb[1];
const Green = StandardRgb[2];
const LightGrey = StandardRgb[7];
const DarkGrey = StandardRgb[8];

const NodeIcon = paletteIcon(1);
const ConnectIcon = paletteIcon(2);
const StartIcon = paletteIcon(3);
const EndIcon = paletteIcon(4);
const ComputeIcon = paletteIcon(5);

// Two nodes 180 pixels apart on one row: their connection is 180 / 9 = 20 long.
const Node1 = [150, 200];
const Node2 = [330, 200];

const glyphs = loadGlyphs();

const pixelAt = (page, x, y) => () => readPixel(page, x, y);
const is = (rgb) => (value) => value.join() === rgb.join();

// Dispatches pointer events at screen pixels one after the other in one task, so that all of
// them reach the page before the program looks again, as a fast hand or a touchpad delivers
// them: [type, x, y, buttons] each.
async function batch(page, events) {
  const points = [];
  for (const [type, x, y, buttons] of events) {
    points.push({ type, buttons, ...(await pagePoint(page, x, y)) });
  }
  await page.evaluate((all) => {
    const canvas = document.getElementById('screen');
    for (const { type, x, y, buttons } of all) {
      canvas.dispatchEvent(
        new PointerEvent(type, {
          clientX: x,
          clientY: y,
          pointerId: 1,
          isPrimary: true,
          bubbles: true,
          button: type === 'pointermove' ? -1 : 0,
          buttons,
        })
      );
    }
  }, points);
}

async function placeTwoNodes(page) {
  await clickScreen(page, ...Node1);
  await eventually(pixelAt(page, Node1[0], Node1[1] + 12), is(Blue), { what: 'node 1' });
  await clickScreen(page, ...Node2);
  await eventually(pixelAt(page, Node2[0], Node2[1] + 12), is(Green), { what: 'node 2' });
}

const connectionLabel = (page) =>
  eventually(() => readText(page, glyphs, 240, 200, 11, 3), (text) => text === '20', {
    what: 'the connection label',
  });

test('the start-up screen at a whole-number scale, with its pictures and the cursor', async (t) => {
  const page = await freshEditor(t);
  assert.match(await page.title(), /graphpath/);
  assert.match(await page.locator('#usage').innerText(), /compute/);
  const size = await page.locator('#screen').evaluate((c) => [c.style.width, c.style.height]);
  assert.deepEqual(size, ['1280px', '960px']);
  assert.deepEqual(await readPixel(page, 300, 250), Black, 'canvas');
  assert.deepEqual(await readPixel(page, 5, 300), LightGrey, 'background');
  assert.deepEqual(await readPixel(page, 16, 66), DarkGrey, 'palette panel');
  assert.equal(await readText(page, glyphs, 14, 300, 4, 4), 'Awal');
  // The pictures come from the program's current directory, as natively: the header's blue
  // strip, and the highlighted node icon over the panel.
  assert.deepEqual(await readPixel(page, 5, 5), Blue, 'header picture');
  assert.notDeepEqual(await readPixel(page, 21, 71), DarkGrey, 'icon 1 picture');
  assert.equal(await page.locator('#screen').evaluate((c) => c.style.cursor), 'default');
  assert.equal(await page.locator('#state').innerText(), '');
});

test('two nodes, a connection, start and end, and the computed route', async (t) => {
  const page = await freshEditor(t);
  // A right click in the drawing area places nothing: node 1 comes from the left click after it.
  const right = await pagePoint(page, 450, 300);
  await page.mouse.click(right.x, right.y, { button: 'right' });
  await clickScreen(page, ...Node1);
  await eventually(pixelAt(page, Node1[0], Node1[1] + 12), is(Blue), { what: 'node 1 blue' });

  // Node 2 by a press and its release that both reach the page before the program polls again:
  // the driver still counts the press.
  await batch(page, [
    ['pointermove', ...Node2, 0],
    ['pointerdown', ...Node2, 1],
    ['pointerup', ...Node2, 0],
  ]);
  await eventually(pixelAt(page, Node2[0], Node2[1] + 12), is(Green), { what: 'node 2 green' });
  assert.equal(await readText(page, glyphs, Node1[0] - 5, Node1[1] - 5, 4, 1), '1');
  assert.equal(await readText(page, glyphs, Node2[0] - 5, Node2[1] - 5, 5, 1), '2');

  // Drag from node 1 to node 2; while the cursor rests the rubber band is on the canvas.
  await clickScreen(page, ...ConnectIcon);
  const from = await pagePoint(page, ...Node1);
  const to = await pagePoint(page, ...Node2);
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move(to.x, to.y, { steps: 12 });
  await eventually(pixelAt(page, 240, 200), is(LightGrey), { what: 'the rubber band at rest' });
  await page.mouse.up();
  assert.equal(await connectionLabel(page), '20');
  assert.deepEqual(await readPixel(page, 200, 200), LightGrey, 'the line joins the centres');

  await clickScreen(page, ...StartIcon);
  await clickScreen(page, ...Node1);
  await eventually(() => readText(page, glyphs, 25, 320, 2, 3), (text) => text === '1', {
    what: 'start box shows 1',
  });
  await clickScreen(page, ...EndIcon);
  await clickScreen(page, ...Node2);
  await eventually(() => readText(page, glyphs, 25, 370, 2, 3), (text) => text === '2', {
    what: 'end box shows 2',
  });

  await clickScreen(page, ...ComputeIcon);
  const total = await eventually(() => readText(page, glyphs, 20, 420, 2, 3), (t2) => t2 !== '', {
    what: 'the total in the distance box',
  });
  assert.equal(total, '20');
  assert.equal(await readText(page, glyphs, 80, 460, 5, 20), '1 - 2');
});

test('a drag whose press, moves and release arrive at once keeps its connection', async (t) => {
  const page = await freshEditor(t);
  await placeTwoNodes(page);
  await clickScreen(page, ...ConnectIcon);
  await batch(page, [
    ['pointermove', ...Node1, 0],
    ['pointerdown', ...Node1, 1],
    ['pointermove', 240, 230, 1],
    ['pointermove', ...Node2, 1],
    ['pointerup', ...Node2, 0],
  ]);
  assert.equal(await connectionLabel(page), '20');
  assert.deepEqual(await readPixel(page, 200, 200), LightGrey, 'the line joins the centres');
});

test('a press in the close area ends the program and the page says so', async (t) => {
  const page = await freshEditor(t);
  // The pointer leaves the canvas above and to the right while held (it stays captured) and
  // comes back: the release on the cross ends the program.
  const press = await pagePoint(page, 620, 15);
  const box = await page.locator('#screen').boundingBox();
  const outside = { x: box.x + box.width + 40, y: box.y - 40 };
  assert.ok(outside.y > 0 && outside.x < 1400, 'room around the canvas');
  await page.mouse.move(press.x, press.y);
  await page.mouse.down();
  await page.mouse.move(outside.x, outside.y, { steps: 5 });
  assert.equal(await page.evaluate(() => GraphpathWeb.stats.ended), false, 'ends on the release');
  await page.mouse.move(press.x, press.y, { steps: 5 });
  await page.mouse.up();
  await page.waitForFunction(() => GraphpathWeb.stats.ended, null, { timeout: 5000 });
  assert.equal(await page.evaluate(() => GraphpathWeb.stats.exitCode), 0);
  assert.match(await page.locator('#state').innerText(), /graphpath has ended/);
  // The last picture stays; later clicks reach no program and change nothing.
  const frames = await page.evaluate(() => GraphpathWeb.stats.frames);
  await clickScreen(page, 400, 300);
  await clickScreen(page, ...NodeIcon);
  assert.equal(await page.evaluate(() => GraphpathWeb.stats.frames), frames);
});

test('a quick click on the close area, press and release at once, ends it', async (t) => {
  // The release must not be swallowed by the wait for the press: the driver passes on one
  // button change per query, so one click is enough.
  const page = await freshEditor(t);
  await batch(page, [
    ['pointermove', 620, 15, 0],
    ['pointerdown', 620, 15, 1],
    ['pointerup', 620, 15, 0],
  ]);
  await page.waitForFunction(() => GraphpathWeb.stats.ended, null, { timeout: 5000 });
  assert.equal(await page.evaluate(() => GraphpathWeb.stats.exitCode), 0);
});

test('the canvas takes the largest whole-number scale that fits', async (t) => {
  const page = await freshEditor(t);
  const cases = [
    { viewport: { width: 1400, height: 1100 }, size: ['1280px', '960px'] },
    { viewport: { width: 2100, height: 1700 }, size: ['1920px', '1440px'] },
    { viewport: { width: 1000, height: 900 }, size: ['640px', '480px'] },
  ];
  for (const { viewport, size } of cases) {
    await page.setViewportSize(viewport);
    const seen = await eventually(
      () => page.locator('#screen').evaluate((c) => [c.style.width, c.style.height]),
      (value) => value.join() === size.join(),
      { what: `the canvas size in ${viewport.width} x ${viewport.height}` }
    );
    assert.deepEqual(seen, size);
  }
});

test('scales count in device pixels', async (t) => {
  // At 1.5 device pixels per page pixel, twice the screen fits in 1500 x 1200 device pixels.
  const page = await freshEditor(t, {
    viewport: { width: 1000, height: 800 },
    deviceScaleFactor: 1.5,
  });
  const cssWidth = await page.locator('#screen').evaluate((c) => parseFloat(c.style.width));
  assert.ok(Math.abs(cssWidth * 1.5 - 1280) < 0.01, `canvas ${cssWidth}px at 1.5 device pixels`);
  const placement = await page.evaluate(() => GraphpathWeb.placement);
  assert.ok(Math.abs(placement.scale * 1.5 - 2) < 1e-9, `placement ${JSON.stringify(placement)}`);
});

// Smaller than the screen the canvas holds one pixel per device pixel and the program shrinks
// the picture into it by averaging: a one-pixel line stays visible along its whole length, and
// presses still land on the screen pixels under them.
test('shrunk below the screen, one-pixel lines stay visible and presses land right', async (t) => {
  const page = await freshEditor(t);
  await placeTwoNodes(page);
  await clickScreen(page, ...ConnectIcon);
  await batch(page, [
    ['pointermove', ...Node1, 0],
    ['pointerdown', ...Node1, 1],
    ['pointermove', ...Node2, 1],
    ['pointerup', ...Node2, 0],
  ]);
  await connectionLabel(page);

  // The page's space for the canvas: 416 px across, 0.65 of the screen. What lies beside the
  // space is measured in a window as narrow, where the page has the same layout.
  await page.setViewportSize({ width: 500, height: 900 });
  const chrome = await page.evaluate(() => {
    const space = document.getElementById('stage');
    return {
      width: window.innerWidth - space.clientWidth,
      height: window.innerHeight - space.clientHeight,
    };
  });
  await page.setViewportSize({ width: 416 + chrome.width, height: 900 });
  const size = await eventually(
    () => page.evaluate(() => GraphpathWeb.placement),
    (p) => p.pictureWidth === 416,
    { what: 'the canvas at 0.65' }
  );
  assert.equal(size.pictureHeight, 312);
  // The connection, 180 screen pixels along line 200, lies on canvas row 130 (200 x 0.65), and
  // the rows around it are canvas black: along it every canvas pixel between the node circles is
  // lighter than black.
  await eventually(
    async () => (await readPixels(page, 0, 130, 416, 1))[0].slice(115, 200),
    (row) => row.every(([r, g, b]) => r + g + b > 60),
    { what: 'the connection line along row 130' }
  );
  const above = (await readPixels(page, 0, 120, 416, 1))[0].slice(115, 200);
  assert.ok(above.every(([r, g, b]) => r + g + b === 0), 'black above the line');

  // A press on the shrunken canvas: a third node at screen pixel (450, 300).
  await clickScreen(page, ...StartIcon);
  await clickScreen(page, ...NodeIcon);
  await clickScreen(page, 450, 300);
  await page.setViewportSize({ width: 1400, height: 1100 });
  await eventually(pixelAt(page, 450, 312), is(StandardRgb[3]), { what: 'node 3 filled cyan' });
});

test('a waiting page wakes only when input comes', async (t) => {
  const page = await freshEditor(t);
  const point = await pagePoint(page, 320, 20);
  await page.mouse.move(point.x, point.y);
  await new Promise((resolve) => setTimeout(resolve, 300)); // the program settles into its wait
  const before = await page.evaluate(() => GraphpathWeb.stats.wakes);
  await new Promise((resolve) => setTimeout(resolve, 1500));
  assert.equal(await page.evaluate(() => GraphpathWeb.stats.wakes), before, 'woken with no input');
  await page.mouse.move(point.x + 20, point.y);
  await eventually(
    () => page.evaluate(() => GraphpathWeb.stats.wakes),
    (wakes) => wakes > before,
    { what: 'a wake for the move' }
  );
});

test('without its picture files the page runs the editor and says so in one line', async (t) => {
  const page = await freshPage(t);
  await page.route(/\/graphpath\.data$/, (route) => route.fulfill({ status: 404, body: 'none' }));
  await openEditor(page, servedUrl());
  const status = await page.locator('#state').innerText();
  assert.equal(status, 'The pictures could not be loaded; graphpath works without them.');
  assert.deepEqual(await readPixel(page, 5, 5), LightGrey, 'no header picture');
  assert.deepEqual(await readPixel(page, 21, 71), DarkGrey, 'no icon pictures');
  await clickScreen(page, ...Node1);
  await eventually(pixelAt(page, Node1[0], Node1[1] + 12), is(Blue), { what: 'node 1 blue' });
  // A file that ends early: the pictures it holds in full are there, the line names the rest.
  const partly = await freshPage(t);
  await partly.route(/\/graphpath\.data$/, async (route) => {
    const response = await route.fetch();
    const whole = await response.body();
    await route.fulfill({ response, body: whole.subarray(0, whole.length - 100) });
  });
  await openEditor(partly, servedUrl());
  assert.match(await partly.locator('#state').innerText(), /^Pictures missing \(icon7b\.bmp\); /);
  assert.deepEqual(await readPixel(partly, 5, 5), Blue, 'the header picture');
});

test('a page without its canvas shows the graphics error and the end of the program', async (t) => {
  const page = await freshPage(t, {});
  await page.route(/\/(index\.html)?$/, async (route) => {
    const response = await route.fetch();
    const html = (await response.text()).replace(/<canvas[\s\S]*?<\/canvas>/, '');
    await route.fulfill({ response, body: html });
  });
  await page.goto(servedUrl());
  await page.waitForFunction(() => window.GraphpathWeb && GraphpathWeb.stats.ended, null, {
    timeout: 15000,
  });
  assert.equal(await page.evaluate(() => GraphpathWeb.stats.exitCode), 1);
  const status = await page.locator('#state').innerText();
  assert.match(status, /BGI Error: Graphics not initialized \(use InitGraph\)/);
  assert.match(status, /graphpath has ended with exit code 1/);
});
