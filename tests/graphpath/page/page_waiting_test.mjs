// A waiting page: the program sleeps with no timer and no animation frame asked for, so nothing
// but input can wake it; input wakes it at once. A drag ends when the page loses the pointer
// (the window's focus, a hidden tab, the capture broken): the release comes where the pointer
// was last seen, and no later click finishes the old drag.
//   node page_waiting_test.mjs PAGE_FOLDER
import assert from 'node:assert/strict';
import {
  clickEvents,
  eventually,
  pagePoint,
  paletteIcon,
  pointerBatch,
  settled,
} from '../../../scripts/page-driver/page_driver.mjs';
import { StandardRgb, loadGlyphs, readPixel, readText } from './page_reading.mjs';
import { freshEditor, test } from './page_fixture.mjs';

const glyphs = loadGlyphs();
const Black = StandardRgb[0];
const LightGrey = StandardRgb[7];

const figures = (page) =>
  page.evaluate(() => ({
    wakes: GraphpathWeb.stats.wakes,
    waiting: GraphpathWeb.stats.waiting,
    timers: window.pageTimers.live,
  }));

test('waiting, the page holds no timer, and only input wakes the program', async (t) => {
  const page = await freshEditor(t, { timers: true });
  const point = await pagePoint(page, 320, 20);
  await page.mouse.move(point.x, point.y);
  // Settled into its wait: nothing pending that could end it but input.
  const before = await eventually(() => figures(page), (f) => f.waiting, { what: 'the wait' });
  assert.equal(before.timers, 0, 'timers or animation frames pending while the program waits');
  await page.mouse.move(point.x + 20, point.y);
  const after = await eventually(() => figures(page), (f) => f.wakes > before.wakes && f.waiting, {
    what: 'a wake for the move, and the wait again',
  });
  assert.equal(after.wakes, before.wakes + 1, 'one wake for one move');
  assert.equal(after.timers, 0);
});

// Nodes 1 and 2, and node 3 below node 1; the connect tool chosen.
async function threeNodesToConnect(page) {
  await pointerBatch(page, [
    ...clickEvents(150, 200),
    ...clickEvents(330, 200),
    ...clickEvents(150, 350),
    ...clickEvents(...paletteIcon(2)),
  ]);
  await settled(page);
}

// Pressed on node 1 and moved to rest half-way to node 2, with the rubber band shown.
async function dragRestingHalfWay(page) {
  const from = await pagePoint(page, 150, 200);
  const to = await pagePoint(page, 240, 230);
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  await page.mouse.move(to.x, to.y, { steps: 6 });
  await eventually(() => readPixel(page, 195, 215), (rgb) => rgb.join() === LightGrey.join(), {
    what: 'the rubber band at rest',
  });
}

const lostPointer = {
  'the window losing the focus': (page) =>
    page.evaluate(() => window.dispatchEvent(new Event('blur'))),
  'the tab hidden': (page) =>
    page.evaluate(() => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      document.dispatchEvent(new Event('visibilitychange'));
    }),
  'the capture broken': (page) =>
    page.evaluate(() => {
      const canvas = document.getElementById('screen');
      canvas.dispatchEvent(new PointerEvent('lostpointercapture', { pointerId: 1, bubbles: true }));
    }),
};

for (const [how, lose] of Object.entries(lostPointer)) {
  test(`a drag ends on ${how}, and a later click finishes nothing`, async (t) => {
    const page = await freshEditor(t);
    await threeNodesToConnect(page);
    await dragRestingHalfWay(page);
    await lose(page);
    await settled(page);
    // The drag ended where the pointer was, away from every node: no band, nothing stored.
    assert.deepEqual(await readPixel(page, 195, 215), Black, 'the rubber band taken off');
    // The button comes up later, and a click on node 3 starts and ends a drag of its own.
    await page.mouse.up();
    const three = await pagePoint(page, 150, 350);
    await page.mouse.click(three.x, three.y);
    await settled(page);
    assert.deepEqual(await readPixel(page, 150, 275), Black, 'no connection from 1 to 3');
    assert.equal(await readText(page, glyphs, 150, 275, 11, 3), '');
    // The connect tool still works as ever.
    await pointerBatch(page, [
      ['pointermove', 150, 200, 0],
      ['pointerdown', 150, 200, 1],
      ['pointermove', 330, 200, 1],
      ['pointerup', 330, 200, 0],
    ]);
    await eventually(() => readText(page, glyphs, 240, 200, 11, 3), (text) => text === '20', {
      what: 'the connection 1 - 2',
    });
  });
}
