// The steps panel's layer over the canvas: one pixel per device pixel of the canvas, lying on
// it exactly at every size and device pixel ratio, and never over a number: at every step the
// pixels of every node number and connection length are the program's own.
//   node steps_overlay_test.mjs PAGE_FOLDER
import assert from 'node:assert/strict';
import {
  clickEvents,
  deliver,
  eventually,
  paletteIcon,
} from '../../../scripts/page-driver/page_driver.mjs';
import { Laptop, Phone, test } from './page_fixture.mjs';
import {
  along,
  computedRoute,
  expectedRings,
  Nodes,
  openPanel,
  overlayAt,
  ringsAt,
  state,
} from './steps_reading.mjs';

// Where the program writes the numbers, in screen pixels [left, top, width, height]: a node's
// number 5 pixels above and 5 to the left of its centre (one digit), a connection's length at
// the middle of its line, 8 x 8 pixels per character.
const Labels = [
  ...Nodes.map(([x, y]) => [x - 5, y - 5, 8, 8]),
  [210, 240, 16, 8], // 1 - 2: 20
  [142, 270, 8, 8], // 1 - 3: 8
  [292, 270, 16, 8], // 3 - 4: 29
  [360, 240, 16, 8], // 2 - 4: 13
];

// The overlay's opaque or partly opaque device pixels over the labels' screen pixels.
const coveredLabelPixels = (page, labels = Labels) =>
  page.evaluate((labels) => {
    const overlay = document.getElementById('steps-overlay');
    const k = overlay.width / 640;
    const data = overlay.getContext('2d').getImageData(0, 0, overlay.width, overlay.height).data;
    const covered = [];
    for (const [x, y, w, h] of labels) {
      for (let dy = Math.floor(y * k); dy < Math.ceil((y + h) * k); dy += 1) {
        for (let dx = Math.floor(x * k); dx < Math.ceil((x + w) * k); dx += 1) {
          if (data[(dy * overlay.width + dx) * 4 + 3] !== 0) {
            covered.push([x, y, dx, dy]);
          }
        }
      }
    }
    return covered.slice(0, 5);
  }, labels);

for (const [name, options] of [
  ['twice the screen', undefined],
  ['a phone', Phone],
  ['a laptop', Laptop],
]) {
  test(`on ${name}: the overlay on the canvas, and no number under it at any step`, async (t) => {
    const page = await computedRoute(t, options);
    if (options?.hasTouch) {
      await page.tap('#steps-toggle');
    } else {
      await openPanel(page);
    }
    const placed = await page.evaluate(() => {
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
    const { placement } = placed;
    assert.deepEqual(placed.overlay, [placement.deviceWidth, placement.deviceHeight]);
    assert.deepEqual(placed.boxes[1], placed.boxes[0], 'the overlay lies on the canvas');
    for (let s = 3; s >= 0; s -= 1) {
      if (s < 3) {
        await page.keyboard.press('ArrowLeft');
      }
      assert.deepEqual(await ringsAt(page), expectedRings(s), `rings after step ${s + 1}`);
      assert.deepEqual(await coveredLabelPixels(page), [], `numbers covered at step ${s + 1}`);
    }
  });
}

test('the overlay follows the window and the canvas it lies on', async (t) => {
  // 1.5 device pixels per CSS pixel, and then a smaller window.
  const page = await computedRoute(t, {
    viewport: { width: 1300, height: 691 },
    deviceScaleFactor: 1.5,
  });
  await openPanel(page);
  const sizes = () =>
    page.evaluate(() => {
      const overlay = document.getElementById('steps-overlay');
      const a = document.getElementById('screen').getBoundingClientRect();
      const b = overlay.getBoundingClientRect();
      return {
        device: GraphpathWeb.placement.deviceWidth,
        overlay: [overlay.width, overlay.height],
        same: ['left', 'top', 'width', 'height'].every((side) => a[side] === b[side]),
      };
    });
  assert.deepEqual(await sizes(), { device: 1280, overlay: [1280, 960], same: true });
  assert.deepEqual(await ringsAt(page), expectedRings(3));
  await page.setViewportSize({ width: 700, height: 900 });
  const smaller = await eventually(sizes, (s) => s.device < 1280, { what: 'a smaller canvas' });
  assert.deepEqual(smaller.overlay, [smaller.device, (smaller.device * 3) / 4]);
  assert.equal(smaller.same, true);
  assert.deepEqual(await ringsAt(page), expectedRings(3));
  assert.deepEqual(await coveredLabelPixels(page), []);
});

test('a node placed on the route later keeps its number clear, at the same step', async (t) => {
  const page = await computedRoute(t);
  await openPanel(page);
  await page.keyboard.press('ArrowLeft');
  // Node 6 on the route's line from 2 to 4, its number in the line's way.
  const placed = [335, 240];
  await deliver(page, clickEvents(...paletteIcon(1)), clickEvents(...placed));
  const after = await state(page);
  assert.equal(after.traced, true, 'the route is still shown');
  assert.equal(after.step, 2, 'the step chosen is kept');
  await page.keyboard.press('End');
  assert.equal(await overlayAt(page, ...along(2, 4)), 'route');
  assert.deepEqual(await coveredLabelPixels(page, [[placed[0] - 5, placed[1] - 5, 8, 8]]), []);
  assert.deepEqual(await coveredLabelPixels(page), []);
});
