// matrixpath's page around the program: Indonesian and linked with graphpath's page, no
// accessibility violation (axe-core) in any state, the changed rows read out, a screen that
// fills the space it is given and follows the window, and a program that sleeps while it waits:
// no timer, no frame asked for, one wake per key, and each key's echo on the page before the
// browser's next frame.
//   node page_test.mjs PAGE_FOLDER
import assert from 'node:assert/strict';
import { eventually } from '../../../scripts/page-driver/page_driver.mjs';
import {
  accessibilityViolations,
  freshPage,
  freshProgram,
  openProgram,
  readScreen,
  servedUrl,
  settled,
  test,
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
    const screen = document.getElementById('terminal').getBoundingClientRect();
    const stage = document.getElementById('stage');
    const s = getComputedStyle(stage);
    const rows = [...document.querySelectorAll('#screen .row')];
    return {
      width: screen.width,
      height: screen.height,
      spaceWidth: stage.clientWidth - parseFloat(s.paddingLeft) - parseFloat(s.paddingRight),
      spaceHeight: stage.clientHeight - parseFloat(s.paddingTop) - parseFloat(s.paddingBottom),
      fontSize: parseFloat(document.getElementById('terminal').style.fontSize),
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

test('a waiting program has no timer, wakes once per key, and shows each key before the next frame', async (t) => {
  const page = await freshPage(t, { timers: true });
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

const scrollbackRows = (page) =>
  page.$$eval('#scrollback .row', (rows) => rows.map((row) => row.textContent.trimEnd()));

// Whether the space shows the screen's last row, and whether it shows the first row above the
// screen.
const inView = (page) =>
  page.evaluate(() => {
    const space = document.getElementById('stage').getBoundingClientRect();
    const rows = document.querySelectorAll('#screen .row');
    const last = rows[rows.length - 1].getBoundingClientRect();
    const first = document.querySelector('#scrollback .row');
    const top = first ? first.getBoundingClientRect() : null;
    return {
      screen: last.bottom <= space.bottom + 1 && last.top >= space.top - 1,
      scrollback: top !== null && top.top >= space.top - 1 && top.bottom <= space.bottom + 1,
    };
  });

test('rows that scroll off the screen stay above it, as in a terminal\'s scrollback', async (t) => {
  const page = await freshProgram(t, { viewport: { width: 1000, height: 700 } });
  await typeKeys(page, [{ text: '4' }, { key: 'Enter' }, { key: 'Enter' }, { text: '2' }]);
  await typeKeys(page, [{ key: 'Enter' }, { text: '1' }, { key: 'Enter' }, { text: '9' }]);
  await typeKeys(page, [{ key: 'Enter' }]);
  await settled(page);
  // The route report scrolled the heading and the table's first lines away.
  assert.deepEqual(await scrollbackRows(page), [
    '            Matrik Keterhubungan',
    '',
    '         1    2    3    4    5    6    7    8    9',
    '    1    0    6    4    -    4    -    -    -    -',
  ]);
  assert.deepEqual(await inView(page), { screen: true, scrollback: false });
  await page.locator('#stage').evaluate((space) => {
    space.scrollTop = 0;
  });
  assert.deepEqual(await inView(page), { screen: false, scrollback: true }, 'scrolled back');
  await typeKeys(page, [{ text: 'Y' }]);
  await settled(page);
  assert.deepEqual(await inView(page), { screen: true, scrollback: false }, 'a key brings it back');

  // A 70-node table scrolls hundreds of rows: above the screen and on it, its header and all its
  // rows, in order.
  await typeKeys(page, [{ key: 'Enter' }, { text: '1' }, { key: 'Enter' }, { text: '1' }]);
  await typeKeys(page, [{ key: 'Enter' }, { text: 't' }, { key: 'Enter' }, { text: '1' }]);
  await typeKeys(page, [{ key: 'Enter' }, { text: '70' }, { key: 'Enter' }]);
  await settled(page);
  const all = [...(await scrollbackRows(page)), ...(await readScreen(page)).text];
  const start = all.lastIndexOf('Masukkan jumlah node       : 70');
  assert.ok(start >= 0, 'the pass begins with the count');
  const table = all.slice(start);
  assert.equal(table.filter((row) => row.startsWith('         1    2    3')).length, 1);
  // A table line runs on over five rows; the rows after its first begin with a cell, which in
  // this network of no connections is "-" or the diagonal's 0, never a row number.
  const numbered = table
    .map((row) => row.match(/^ {2,4}(\d+) {4}[-0-9]/))
    .filter((m) => m && m[1] !== '0')
    .map((m) => Number(m[1]));
  assert.deepEqual(numbered, Array.from({ length: 70 }, (_, k) => k + 1));
});

test('a fresh program starts without the rows of the last one', async (t) => {
  const page = await freshProgram(t);
  await typeKeys(page, [{ text: '1' }, { key: 'Enter' }, { text: '20' }, { key: 'Enter' }]);
  await settled(page);
  assert.ok((await scrollbackRows(page)).length > 0);
  await typeKeys(page, [{ text: 'x' }, { key: 'Enter' }]);
  await settled(page);
  await page.click('#restart');
  await settled(page);
  assert.deepEqual(await scrollbackRows(page), []);
});
