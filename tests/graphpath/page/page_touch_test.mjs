// The page on touch screens: the row of tool buttons, large enough for a finger, showing the
// program's own icons (the current one as the program marks it) and choosing the tool through
// them; and a whole network drawn by finger, with no page scroll or zoom while drawing.
//   node page_touch_test.mjs PAGE_FOLDER
import assert from 'node:assert/strict';
import { eventually, pagePoint, settled } from '../../../scripts/page-driver/page_driver.mjs';
import {
  freshEditor,
  Phone,
  PhoneSideways,
  SharpViewport,
  SmallPhone,
  test,
} from './page_fixture.mjs';

const toolButton = (page, k) => page.locator(`#tools button:nth-child(${k})`);

// The own pixels of tool button k's picture, and of icon k on the (sharp) canvas.
const pictures = (page, k) =>
  page.evaluate((n) => {
    const pixels = (canvas, x, y, w, h) =>
      Array.from(canvas.getContext('2d').getImageData(x, y, w, h).data).join();
    const picture = document.querySelector(`#tools button:nth-child(${n}) canvas`);
    const top = 30 * n + 40;
    return {
      button: pixels(picture, 0, 0, picture.width, picture.height),
      icon: pixels(document.getElementById('screen'), 20, top, 25, 21),
    };
  }, k);

// Which button says it is the current tool: its number.
const pressed = async (page) => {
  const all = await page.$$eval('#tools button', (b) => b.map((x) => x.ariaPressed));
  return all.indexOf('true') + 1;
};

test('the tool buttons show the icons as the program shows them and choose the tool', async (t) => {
  const page = await freshEditor(t, { viewport: SharpViewport, hasTouch: true });
  assert.equal(await page.locator('#tools button').count(), 7);
  const names = await page.$$eval('#tools button', (all) => all.map((b) => b.ariaLabel));
  assert.deepEqual(names, ['Node', 'Sambung', 'Awal', 'Akhir', 'Hitung', 'Hapus', 'Tentang']);
  for (let k = 1; k <= 7; k += 1) {
    const seen = await pictures(page, k);
    assert.equal(seen.button, seen.icon, `button ${k} shows icon ${k}`);
  }
  assert.equal(await pressed(page), 1);
  const normal = (await pictures(page, 2)).button;
  await toolButton(page, 2).tap();
  await settled(page);
  // The program moved its highlight: the buttons show it, and say which is current.
  const highlighted = await pictures(page, 2);
  assert.equal(highlighted.button, highlighted.icon);
  assert.notEqual(highlighted.button, normal, 'icon 2 highlighted');
  assert.equal((await pictures(page, 1)).button, (await pictures(page, 1)).icon);
  assert.equal(await pressed(page), 2);
  // From the keyboard too: Enter on a button presses its icon.
  await toolButton(page, 3).focus();
  await page.keyboard.press('Enter');
  await settled(page);
  assert.equal(await pressed(page), 3);
});

// A finger on the canvas through the browser's touch input: a tap, and a drag.
async function touch(page, cdp, kind, x, y) {
  const point = await pagePoint(page, x, y);
  const touchPoints = kind === 'touchEnd' ? [] : [{ x: point.x, y: point.y }];
  await cdp.send('Input.dispatchTouchEvent', { type: kind, touchPoints });
}

async function fingerDrag(page, cdp, from, to) {
  await touch(page, cdp, 'touchStart', ...from);
  for (let k = 1; k <= 6; k += 1) {
    const x = Math.round(from[0] + ((to[0] - from[0]) * k) / 6);
    const y = Math.round(from[1] + ((to[1] - from[1]) * k) / 6);
    await touch(page, cdp, 'touchMove', x, y);
  }
  await touch(page, cdp, 'touchEnd', ...to);
}

async function fingerTap(page, cdp, x, y) {
  await touch(page, cdp, 'touchStart', x, y);
  await touch(page, cdp, 'touchEnd', x, y);
}

for (const [name, options] of [
  ['phone upright', Phone],
  ['small phone', SmallPhone],
  ['phone sideways', PhoneSideways],
]) {
  test(`${name}: a network drawn by finger, with no scroll or zoom while drawing`, async (t) => {
    const page = await freshEditor(t, options);
    const cdp = await page.context().newCDPSession(page);
    t.after(() => cdp.detach());
    for (let k = 1; k <= 7; k += 1) {
      const box = await toolButton(page, k).boundingBox();
      const size = `tool button ${k}: ${box.width} x ${box.height}`;
      assert.ok(box.width >= 44 && box.height >= 44, size);
      const { width, height } = options.viewport;
      assert.ok(box.x >= 0 && box.y >= 0, `button ${k} in view`);
      assert.ok(box.x + box.width <= width && box.y + box.height <= height, `button ${k} in view`);
    }
    const view = () => page.evaluate(() => [window.scrollX, window.scrollY, visualViewport.scale]);
    const before = await view();
    await toolButton(page, 1).tap();
    await fingerTap(page, cdp, 150, 200);
    await fingerTap(page, cdp, 330, 200);
    await toolButton(page, 2).tap();
    await fingerDrag(page, cdp, [150, 200], [330, 200]);
    // A drag away from every node does not move the page either.
    await fingerDrag(page, cdp, [450, 380], [560, 300]);
    await settled(page);
    assert.deepEqual(await view(), before, 'the page kept still while drawing');
    await toolButton(page, 3).tap();
    await fingerTap(page, cdp, 150, 200);
    await toolButton(page, 4).tap();
    await fingerTap(page, cdp, 330, 200);
    await toolButton(page, 5).tap();
    const route = await eventually(
      () => page.evaluate(() => GraphpathSteps.state),
      (state) => state.traced,
      { what: 'the route computed' }
    );
    assert.equal(route.text, '1 - 2');
    const lines = await page.evaluate(() => GraphpathSteps.tableText().split('\n'));
    assert.equal(lines.at(-2), 'Jarak\t20');
  });
}
