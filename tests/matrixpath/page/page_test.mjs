// matrixpath's page around the program: Indonesian and linked with graphpath's page, no
// accessibility violation (axe-core) in any state, the changed rows read out, a screen that
// fills the space it is given and follows the window, and a program that sleeps while it waits:
// no timer, no frame asked for, one wake per key, and each key's echo on the page before the
// browser's next frame.
//   node page_test.mjs PAGE_FOLDER
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { eventually } from '../../../scripts/page-driver/page_driver.mjs';
import {
  accessibilityViolations,
  freshPage,
  freshProgram,
  openProgram,
  readScreen,
  servedUrl,
  settled,
  typeKeys,
} from './page_fixture.mjs';

test('the page is Indonesian and links to graphpath\'s page, which links back', async (t) => {
  const page = await freshProgram(t);
  assert.equal(await page.getAttribute('html', 'lang'), 'id');
  assert.match(await page.title(), /^matrixpath: rute terpendek/);
  const link = page.locator('a[href="index.html"]');
  assert.equal(await link.innerText(), 'graphpath');
  await link.click();
  await page.waitForURL(servedUrl() + 'index.html');
  assert.equal(await page.locator('a[href="matrixpath.html"]').count(), 1);
});

test('axe-core finds no violation at the menu, on the coloured table, at the end, on a phone', async (t) => {
  const page = await freshProgram(t);
  assert.deepEqual(await accessibilityViolations(page), [], 'at the menu');
  await typeKeys(page, [{ text: '4' }, { key: 'Enter' }]);
  await settled(page);
  assert.deepEqual(await accessibilityViolations(page), [], 'the sample table');
  await typeKeys(page, [{ key: 'Enter' }, { text: '6' }, { key: 'Enter' }]);
  await settled(page);
  assert.equal(await page.locator('#restart').isVisible(), true);
  assert.deepEqual(await accessibilityViolations(page), [], 'ended');
  const phone = await freshProgram(t, {
    viewport: { width: 390, height: 844 },
    deviceScaleFactor: 3,
    isMobile: true,
    hasTouch: true,
  });
  assert.deepEqual(await accessibilityViolations(phone), [], 'on a phone, with the keypad');
});

test('the rows that change are read out, the echo of a typed key is not', async (t) => {
  const page = await freshProgram(t);
  const spoken = () => page.locator('#spoken').textContent();
  assert.match(await spoken(), /Pilih Menu\n +1\. {2}Input Data Matrik\n/);
  await typeKeys(page, [{ text: '4' }]);
  await settled(page);
  assert.match(await spoken(), /Pilih Menu/, 'the echo of 4 is not read out');
  await typeKeys(page, [{ key: 'Enter' }]);
  await settled(page);
  const said = await spoken();
  assert.match(said, /^ {12}Matrik Keterhubungan\n {9}1 {4}2/);
  assert.match(said, /\n {4}9 {4}- {4}- {4}- {4}- {4}- {4}- {4}- {4}- {4}0$/);
});

// The screen's box and its space's (the stage's content box), in CSS pixels.
const fitted = (page) =>
  page.evaluate(() => {
    const screen = document.getElementById('screen').getBoundingClientRect();
    const stage = document.getElementById('stage');
    const s = getComputedStyle(stage);
    const rows = [...document.querySelectorAll('#screen .row')];
    return {
      width: screen.width,
      height: screen.height,
      spaceWidth: stage.clientWidth - parseFloat(s.paddingLeft) - parseFloat(s.paddingRight),
      spaceHeight: stage.clientHeight - parseFloat(s.paddingTop) - parseFloat(s.paddingBottom),
      fontSize: parseFloat(document.getElementById('screen').style.fontSize),
      // Every row on one line of its own, all 80 characters in it.
      rowsWhole: rows.every((row) => row.scrollWidth <= row.clientWidth + 1),
      rowHeights: new Set(rows.map((row) => Math.round(row.getBoundingClientRect().height * 10)))
        .size,
    };
  });

function assertFills(f, what) {
  assert.ok(f.width <= f.spaceWidth + 0.5 && f.height <= f.spaceHeight + 0.5, `${what}: fits`);
  assert.ok(
    f.width >= 0.97 * f.spaceWidth || f.height >= 0.97 * f.spaceHeight,
    `${what}: fills (${f.width} x ${f.height} in ${f.spaceWidth} x ${f.spaceHeight})`
  );
  assert.ok(f.rowsWhole, `${what}: no row wraps or is cut`);
  assert.equal(f.rowHeights, 1, `${what}: rows of one height`);
}

test('the screen fills the space it is given and follows the window', async (t) => {
  const page = await freshPage(t, { viewport: { width: 1280, height: 800 } });
  await openProgram(page);
  const laptop = await fitted(page);
  assertFills(laptop, '1280 x 800');
  await page.setViewportSize({ width: 1920, height: 1080 });
  const projector = await eventually(() => fitted(page), (f) => f.fontSize > laptop.fontSize, {
    what: 'a larger font',
  });
  assertFills(projector, '1920 x 1080');
  await page.setViewportSize({ width: 640, height: 360 });
  const small = await eventually(() => fitted(page), (f) => f.fontSize < laptop.fontSize, {
    what: 'a smaller font',
  });
  assertFills(small, '640 x 360');
  assert.equal((await readScreen(page)).text[17], '                        Pilihan   :');
});

// Counts the timers and animation frames the page asks for, from before its first script.
function countTimers() {
  const live = new Set();
  let asked = 0;
  const wrap = (setName, clearName, kind, repeats) => {
    const set = window[setName];
    const clear = window[clearName];
    window[setName] = function (callback, ...rest) {
      let id = null;
      const run = function (...args) {
        if (!repeats) {
          live.delete(kind + id);
        }
        return typeof callback === 'function' ? callback.apply(this, args) : undefined;
      };
      id = set.call(window, run, ...rest);
      live.add(kind + id);
      asked += 1;
      return id;
    };
    window[clearName] = function (id) {
      live.delete(kind + id);
      return clear.call(window, id);
    };
  };
  wrap('setTimeout', 'clearTimeout', 't', false);
  wrap('setInterval', 'clearInterval', 'i', true);
  wrap('requestAnimationFrame', 'cancelAnimationFrame', 'r', false);
  window.pageTimers = {
    get live() {
      return live.size;
    },
  };
}

test('a waiting program has no timer, wakes once per key, and shows each key before the next frame', async (t) => {
  const page = await freshPage(t);
  await page.addInitScript(countTimers);
  await openProgram(page);
  const idle = () => page.evaluate(() => [window.pageTimers.live, MatrixpathWeb.stats.wakes]);
  const [timers, wakes] = await idle();
  assert.equal(timers, 0, 'no timer or frame pending while the program waits');
  await typeKeys(page, [{ text: '123' }, { key: 'Backspace' }]);
  await settled(page);
  assert.deepEqual(await idle(), [0, wakes + 4], 'one wake for each of the four keys');
  // A key from the page's own listener: the echo is on the page when the next frame's callbacks
  // run.
  const atNextFrame = await page.evaluate(async () => {
    document.dispatchEvent(new KeyboardEvent('keydown', { key: '9', bubbles: true }));
    await new Promise((resolve) => requestAnimationFrame(resolve));
    return document.querySelectorAll('#screen .row')[17].textContent.trimEnd();
  });
  assert.equal(atNextFrame, '                        Pilihan   : 129');
});
