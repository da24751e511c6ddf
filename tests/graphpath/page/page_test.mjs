// The web edition in the system's headless Chromium: the page served from 127.0.0.1, worked with
// real mouse input on the canvas, and read back from the canvas's pixels.
//   node page_test.mjs PAGE_FOLDER
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import {
  StandardRgb,
  clickScreen,
  eventually,
  launchBrowser,
  loadGlyphs,
  openEditor,
  pagePoint,
  readPixel,
  readText,
  serveFolder,
} from './page_driver.mjs';

const folder = process.argv[2];
if (!folder) {
  console.error('usage: node page_test.mjs PAGE_FOLDER');
  process.exit(2);
}

const Black = StandardRgb[0];
const Blue = StandardRgb[1];
const Green = StandardRgb[2];
const LightGrey = StandardRgb[7];
const DarkGrey = StandardRgb[8];

// Icon k of the palette has its top-left corner at (20, 30k + 40).
const icon = (k) => [32, 30 * k + 50];
const NodeIcon = icon(1);
const ConnectIcon = icon(2);
const StartIcon = icon(3);
const EndIcon = icon(4);
const ComputeIcon = icon(5);

// Two nodes 180 pixels apart on one row: their connection is 180 / 9 = 20 long.
const Node1 = [150, 200];
const Node2 = [330, 200];

const glyphs = loadGlyphs();
let served;
let browser;
let page;
const pageErrors = [];

before(async () => {
  served = await serveFolder(folder);
  browser = await launchBrowser();
  // Room for the screen at twice its size, so that every position goes through the scaling.
  page = await browser.newPage({ viewport: { width: 1400, height: 1100 } });
  page.on('pageerror', (error) => pageErrors.push(error.message));
  await openEditor(page, served.url);
});

after(async () => {
  await browser?.close();
  served?.server.close();
});

const pixelAt = (x, y) => () => readPixel(page, x, y);
const is = (rgb) => (value) => value.join() === rgb.join();

test('the start-up screen at a whole-number scale, with its pictures and the cursor', async () => {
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
});

test('two nodes, a connection, start and end, and the computed route', async () => {
  // A right click in the drawing area places nothing: node 1 comes from the left click after it.
  const right = await pagePoint(page, 450, 300);
  await page.mouse.click(right.x, right.y, { button: 'right' });
  await clickScreen(page, ...Node1);
  await eventually(pixelAt(Node1[0], Node1[1] + 12), is(Blue), { what: 'node 1 filled blue' });

  // Node 2 by a press and its release that both reach the page before the program polls again:
  // the driver still counts the press.
  const at = await pagePoint(page, ...Node2);
  await page.evaluate(({ x, y }) => {
    const canvas = document.getElementById('screen');
    const common = { clientX: x, clientY: y, pointerId: 1, isPrimary: true, bubbles: true };
    canvas.dispatchEvent(new PointerEvent('pointermove', { ...common, buttons: 0 }));
    canvas.dispatchEvent(new PointerEvent('pointerdown', { ...common, button: 0, buttons: 1 }));
    canvas.dispatchEvent(new PointerEvent('pointerup', { ...common, button: 0, buttons: 0 }));
  }, at);
  await eventually(pixelAt(Node2[0], Node2[1] + 12), is(Green), { what: 'node 2 filled green' });
  assert.equal(await readText(page, glyphs, Node1[0] - 5, Node1[1] - 5, 4, 1), '1');
  assert.equal(await readText(page, glyphs, Node2[0] - 5, Node2[1] - 5, 5, 1), '2');

  // Drag from node 1 to node 2; while the cursor rests the rubber band is on the canvas.
  await clickScreen(page, ...ConnectIcon);
  const from = await pagePoint(page, ...Node1);
  const to = await pagePoint(page, ...Node2);
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move(to.x, to.y, { steps: 12 });
  await eventually(pixelAt(240, 200), is(LightGrey), { what: 'the rubber band at rest' });
  await page.mouse.up();
  const label = await eventually(
    () => readText(page, glyphs, 240, 200, 11, 3),
    (text) => text === '20',
    { what: 'the connection label' }
  );
  assert.equal(label, '20');
  assert.deepEqual(await readPixel(page, 200, 200), LightGrey, 'the line joins the centres');

  await clickScreen(page, ...StartIcon);
  await clickScreen(page, ...Node1);
  await eventually(() => readText(page, glyphs, 25, 320, 2, 3), (t) => t === '1', {
    what: 'start box shows 1',
  });
  await clickScreen(page, ...EndIcon);
  await clickScreen(page, ...Node2);
  await eventually(() => readText(page, glyphs, 25, 370, 2, 3), (t) => t === '2', {
    what: 'end box shows 2',
  });

  await clickScreen(page, ...ComputeIcon);
  const total = await eventually(() => readText(page, glyphs, 20, 420, 2, 3), (t) => t !== '', {
    what: 'the total in the distance box',
  });
  assert.equal(total, '20');
  assert.equal(await readText(page, glyphs, 80, 460, 5, 20), '1 - 2');
});

test('a press in the close area ends the program and the page says so', async () => {
  // The release comes above and to the right of the canvas: the pointer stays captured, and
  // the cursor stops at the screen's corner, still inside the close area.
  const press = await pagePoint(page, 620, 15);
  const box = await page.locator('#screen').boundingBox();
  const outside = { x: box.x + box.width + 40, y: box.y - 40 };
  assert.ok(outside.y > 0 && outside.x < 1400, 'room around the canvas');
  await page.mouse.move(press.x, press.y);
  await page.mouse.down();
  await page.mouse.move(outside.x, outside.y, { steps: 5 });
  assert.equal(await page.evaluate(() => GraphpathWeb.stats.ended), false, 'ends on the release');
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

test('the canvas takes the largest whole-number scale that fits, or shrinks to fit', async () => {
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
  // Scales count in device pixels: at 1.5 device pixels per page pixel, twice the screen fits
  // in 1500 x 1200 device pixels.
  const dense = await browser.newContext({
    viewport: { width: 1000, height: 800 },
    deviceScaleFactor: 1.5,
  });
  try {
    const densePage = await dense.newPage();
    await openEditor(densePage, served.url);
    const cssWidth = await densePage.locator('#screen').evaluate((c) => parseFloat(c.style.width));
    assert.ok(Math.abs(cssWidth * 1.5 - 1280) < 0.01, `canvas ${cssWidth}px at 1.5 device pixels`);
  } finally {
    await dense.close();
  }
  // Narrower than the screen: a fraction, and the whole screen still fits across.
  await page.setViewportSize({ width: 400, height: 900 });
  const width = await eventually(
    () => page.locator('#screen').evaluate((c) => parseFloat(c.style.width)),
    (value) => value < 640,
    { what: 'the canvas shrinking' }
  );
  assert.ok(width <= 400, `canvas ${width}px wide in a 400px page`);
});

test('a quick click on the close area, press and release before the next poll, ends it', async () => {
  // The release must not be swallowed by the wait for the press: the driver passes on one
  // button change per query, so one click is enough.
  const quick = await browser.newPage({ viewport: { width: 1400, height: 1100 } });
  try {
    quick.on('pageerror', (error) => pageErrors.push(error.message));
    await openEditor(quick, served.url);
    const at = await pagePoint(quick, 620, 15);
    await quick.evaluate(({ x, y }) => {
      const canvas = document.getElementById('screen');
      const common = { clientX: x, clientY: y, pointerId: 1, isPrimary: true, bubbles: true };
      canvas.dispatchEvent(new PointerEvent('pointermove', { ...common, buttons: 0 }));
      canvas.dispatchEvent(new PointerEvent('pointerdown', { ...common, button: 0, buttons: 1 }));
      canvas.dispatchEvent(new PointerEvent('pointerup', { ...common, button: 0, buttons: 0 }));
    }, at);
    await quick.waitForFunction(() => GraphpathWeb.stats.ended, null, { timeout: 5000 });
    assert.equal(await quick.evaluate(() => GraphpathWeb.stats.exitCode), 0);
  } finally {
    await quick.close();
  }
});

test('a page without its canvas shows the graphics error and the end of the program', async () => {
  const bare = await browser.newPage();
  try {
    bare.on('pageerror', (error) => pageErrors.push(error.message));
    await bare.route(/\/(index\.html)?$/, async (route) => {
      const response = await route.fetch();
      const html = (await response.text()).replace(/<canvas[\s\S]*?<\/canvas>/, '');
      await route.fulfill({ response, body: html });
    });
    await bare.goto(served.url);
    await bare.waitForFunction(() => window.GraphpathWeb && GraphpathWeb.stats.ended, null, {
      timeout: 15000,
    });
    assert.equal(await bare.evaluate(() => GraphpathWeb.stats.exitCode), 1);
    const status = await bare.locator('#state').innerText();
    assert.match(status, /BGI Error: Graphics not initialized \(use InitGraph\)/);
    assert.match(status, /graphpath has ended with exit code 1/);
  } finally {
    await bare.close();
  }
});

test('no errors on the page', () => {
  assert.deepEqual(pageErrors, []);
});
