// The canvas on every screen the page is made for: the largest size of the screen's shape that
// fits, in whole device pixels, sharp at whole multiples and area-averaged otherwise, and presses
// that land on the screen pixel under them at every size.
//   node page_sizes_test.mjs PAGE_FOLDER
import assert from 'node:assert/strict';
import {
  clickEvents,
  paletteIcon,
  pointerBatch,
  settled,
} from '../../../scripts/page-driver/page_driver.mjs';
import {
  freshEditor,
  Laptop,
  Phone,
  PhoneSideways,
  Projector,
  SmallPhone,
  test,
} from './page_fixture.mjs';

// The canvas as placed: its box on the page in CSS pixels, and its own pixels.
const canvasSize = (page) =>
  page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const box = canvas.getBoundingClientRect();
    const root = document.documentElement;
    return {
      box: { left: box.left, top: box.top, width: box.width, height: box.height },
      pixels: [canvas.width, canvas.height],
      viewport: [root.clientWidth, root.clientHeight],
      placement: GraphpathWeb.placement,
    };
  });

const viewStatus = (page) => page.evaluate(() => GraphpathSteps.state.text);

// Chooses start and end with clicks at the given screen pixels and computes; answers what the
// route display shows then.
async function chooseAndCompute(page, start, end) {
  await pointerBatch(page, [
    ...clickEvents(...paletteIcon(3)),
    ...clickEvents(...start),
    ...clickEvents(...paletteIcon(4)),
    ...clickEvents(...end),
    ...clickEvents(...paletteIcon(5)),
  ]);
  await settled(page);
  return viewStatus(page);
}

const Sizes = [
  // name, context, layout, the least CSS width, and whether it is a sharp whole multiple
  ['phone upright', Phone, 'tall', 370, false],
  ['small phone', SmallPhone, 'tall', 340, false],
  ['phone sideways', PhoneSideways, 'wide', 480, false],
  ['laptop', Laptop, 'wide', (768 - 16 - 4) * (4 / 3), false],
  // 1416 x 1062 would fit; twice the screen, within an eighth of that, is taken, sharp.
  ['projector', Projector, 'wide', 1280, true],
];

for (const [name, options, layout, least, sharp] of Sizes) {
  test(`${name}: the largest canvas that fits, and presses land on their pixel`, async (t) => {
    const page = await freshEditor(t, options);
    const seen = await canvasSize(page);
    const { box, pixels, viewport, placement } = seen;
    const ratio = options.deviceScaleFactor || 1;
    assert.equal(placement.layout, layout);
    assert.ok(box.width >= least, `canvas ${box.width} CSS px wide, at least ${least}`);
    // Whole device pixels of the screen's shape, all of it inside the window.
    assert.equal(Math.round(box.width * ratio) * 3, Math.round(box.height * ratio) * 4);
    // (the page measures in 1/64 of a CSS pixel)
    assert.ok(Math.abs(box.width * ratio - Math.round(box.width * ratio)) < 0.2);
    assert.ok(box.left >= 0 && box.top >= 0, JSON.stringify(seen));
    assert.ok(box.left + box.width <= viewport[0] && box.top + box.height <= viewport[1]);
    assert.equal(placement.sharp, sharp);
    if (sharp) {
      // The screen itself, enlarged by the browser.
      assert.deepEqual(pixels, [640, 480]);
      assert.deepEqual([box.width * ratio, box.height * ratio], [1280, 960]);
    } else {
      // Larger would not fit: one step of 4 x 3 device pixels more leaves the window.
      const room = layout === 'wide' ? viewport[0] - 16 - 336 : viewport[0] - 16;
      const larger = (box.width * ratio + 4) / ratio;
      assert.ok(larger > room || (larger * 3) / 4 > viewport[1] - 16, 'the largest that fits');
      // One canvas pixel per device pixel, the program's averaged picture.
      assert.deepEqual(pixels, [Math.round(box.width * ratio), Math.round(box.height * ratio)]);
    }

    // A node at (300, 200): its hit box reaches 20 screen pixels each way, and no further.
    await pointerBatch(page, clickEvents(300, 200));
    await settled(page);
    const chooseNodes = 'Pilih Node Awal dan Akhir dulu dengan menggunakan mouse';
    const sameNode = 'Node 1 ke Node 1 Tidak Terhubung';
    assert.equal(await chooseAndCompute(page, [320, 200], [280, 180]), sameNode);
    assert.equal(await chooseAndCompute(page, [321, 200], [300, 200]), chooseNodes);
    assert.equal(await chooseAndCompute(page, [300, 220], [300, 179]), chooseNodes);
  });
}
