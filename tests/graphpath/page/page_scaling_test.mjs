// How the canvas shows the screen: sharp at a whole multiple of device pixels, area-averaged,
// enlarged or shrunk, at every other size.
//   node page_scaling_test.mjs PAGE_FOLDER
import assert from 'node:assert/strict';
import {
  clickEvents,
  paletteIcon,
  pointerBatch,
  settled,
} from '../../../scripts/page-driver/page_driver.mjs';
import { freshEditor, test } from './page_fixture.mjs';

const canvasSize = (page) =>
  page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const box = canvas.getBoundingClientRect();
    return {
      box: { width: box.width, height: box.height },
      pixels: [canvas.width, canvas.height],
      placement: GraphpathWeb.placement,
    };
  });

test('a whole multiple in device pixels is shown sharp by the browser', async (t) => {
  // At 1.5 device pixels per CSS pixel, 1348 device pixels fit beside the column; twice the
  // screen is within an eighth of that and is taken, sharp.
  const page = await freshEditor(t, {
    viewport: { width: 1300, height: 691 },
    deviceScaleFactor: 1.5,
  });
  const { box, pixels, placement } = await canvasSize(page);
  assert.equal(placement.sharp, true);
  assert.deepEqual(pixels, [640, 480], 'the screen itself, enlarged by the browser');
  assert.ok(Math.abs(box.width * 1.5 - 1280) < 0.01, `canvas ${box.width} CSS px`);
  assert.equal(await page.locator('#screen').evaluate((c) => c.style.imageRendering), 'pixelated');
});

// Averaged, thin lines stay visible along their whole length, enlarged or shrunk: a connection
// one pixel wide on a black canvas lights every canvas pixel along it.
for (const [name, viewport] of [
  ['shrunk', { width: 500, height: 900 }],
  ['enlarged', { width: 900, height: 700 }],
]) {
  test(`${name} by averaging, a one-pixel line stays visible along its length`, async (t) => {
    const page = await freshEditor(t, { viewport });
    await pointerBatch(page, [
      ...clickEvents(150, 200),
      ...clickEvents(330, 200),
      ...clickEvents(...paletteIcon(2)),
      ['pointermove', 150, 200, 0],
      ['pointerdown', 150, 200, 1],
      ['pointermove', 330, 200, 1],
      ['pointerup', 330, 200, 0],
    ]);
    await settled(page);
    const { pixels } = await canvasSize(page);
    const k = pixels[0] / 640;
    assert.ok(name === 'shrunk' ? k < 1 : k > 1 && k < 2, `scale ${k}`);
    // Between the node circles (x 171..309), the canvas pixels that show line 200.
    const row = Math.floor(200.5 * k);
    const line = await page.evaluate(
      ([y, from, to]) =>
        Array.from(
          document
            .getElementById('screen')
            .getContext('2d')
            .getImageData(from, y, to - from, 1).data
        ),
      [row, Math.ceil(172 * k), Math.floor(308 * k)]
    );
    assert.ok(line.length > 0);
    for (let i = 0; i < line.length; i += 4) {
      assert.ok(line[i] + line[i + 1] + line[i + 2] > 60, `canvas pixel ${i / 4} along the line`);
    }
  });
}
