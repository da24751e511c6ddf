// The editor in the page, worked with real mouse input on the canvas and with input that arrives
// all at once, read back from the canvas's pixels; the start-up screen; and the close area.
//   node page_editing_test.mjs PAGE_FOLDER
import assert from 'node:assert/strict';
import {
  clickEvents,
  clickScreen,
  dragEvents,
  eventually,
  pagePoint,
  paletteIcon,
  pointerBatch,
} from '../../../scripts/page-driver/page_driver.mjs';
import { StandardRgb, loadGlyphs, readPixel, readText } from './page_reading.mjs';
import { freshEditor, test } from './page_fixture.mjs';

const Black = StandardRgb[0];
const Blue = StandardRgb[1];
const Green = StandardRgb[2];
const LightGrey = StandardRgb[7];
const DarkGrey = StandardRgb[8];

const ConnectIcon = paletteIcon(2);

// Two nodes 180 pixels apart on one row: their connection is 180 / 9 = 20 long.
const Node1 = [150, 200];
const Node2 = [330, 200];

const glyphs = loadGlyphs();

const pixelAt = (page, x, y) => () => readPixel(page, x, y);
const is = (rgb) => (value) => value.join() === rgb.join();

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

test('the start-up screen with its pictures and the cursor, on a page in Indonesian', async (t) => {
  const page = await freshEditor(t);
  assert.equal(await page.getAttribute('html', 'lang'), 'id');
  assert.match(await page.title(), /^graphpath: rute terpendek/);
  assert.match(await page.locator('#usage').innerText(), /ikon hitung untuk rute terpendek/);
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
  assert.equal(await page.locator('#steps-toggle').isEnabled(), true, 'the panel, once it runs');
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
  await pointerBatch(page, clickEvents(...Node2));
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

  await clickScreen(page, ...paletteIcon(3));
  await clickScreen(page, ...Node1);
  await eventually(() => readText(page, glyphs, 25, 320, 2, 3), (text) => text === '1', {
    what: 'start box shows 1',
  });
  await clickScreen(page, ...paletteIcon(4));
  await clickScreen(page, ...Node2);
  await eventually(() => readText(page, glyphs, 25, 370, 2, 3), (text) => text === '2', {
    what: 'end box shows 2',
  });

  await clickScreen(page, ...paletteIcon(5));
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
  await pointerBatch(page, dragEvents(Node1, Node2));
  assert.equal(await connectionLabel(page), '20');
  assert.deepEqual(await readPixel(page, 200, 200), LightGrey, 'the line joins the centres');
});

test('a press and its release on the cross end the program, and the page says so', async (t) => {
  const page = await freshEditor(t);
  const press = await pagePoint(page, 620, 15);
  await page.mouse.move(press.x, press.y);
  await page.mouse.down();
  assert.equal(await page.evaluate(() => GraphpathWeb.stats.ended), false, 'ends on the release');
  await page.mouse.up();
  await page.waitForFunction(() => GraphpathWeb.stats.ended, null, { timeout: 5000 });
  assert.equal(await page.evaluate(() => GraphpathWeb.stats.exitCode), 0);
  assert.equal(
    await page.locator('#state').innerText(),
    'graphpath sudah selesai. Muat ulang halaman untuk memulainya lagi.'
  );
  // No program runs: the panel and its button are off, and later clicks change nothing.
  assert.equal(await page.locator('#steps-toggle').isDisabled(), true);
  const frames = await page.evaluate(() => GraphpathWeb.stats.frames);
  await clickScreen(page, 400, 300);
  await clickScreen(page, ...paletteIcon(1));
  assert.equal(await page.evaluate(() => GraphpathWeb.stats.frames), frames);
});

test('a quick click on the cross, press and release at once, ends it', async (t) => {
  // The release must not be swallowed by the wait for the press: the driver passes on one
  // button change per query, so one click is enough.
  const page = await freshEditor(t);
  await pointerBatch(page, clickEvents(620, 15));
  await page.waitForFunction(() => GraphpathWeb.stats.ended, null, { timeout: 5000 });
  assert.equal(await page.evaluate(() => GraphpathWeb.stats.exitCode), 0);
});
