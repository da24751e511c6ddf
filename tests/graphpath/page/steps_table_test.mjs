// The steps panel's table and its controls: the labels of every step against a table worked out
// by hand, the overlay's rings, tree and route as the steps move, by buttons, keys and a tap on a
// row; the program's canvas never touched; Escape closes the panel.
//   node steps_table_test.mjs PAGE_FOLDER
import assert from 'node:assert/strict';
import { loadGlyphs, readText } from './page_reading.mjs';
import { freshEditor, test } from './page_fixture.mjs';
import {
  along,
  canvasPixels,
  computedRoute,
  expectedRings,
  Header,
  openPanel,
  overlayAt,
  ringsAt,
  Rows,
  Settled,
  shownTable,
  state,
  texts,
} from './steps_reading.mjs';

const glyphs = loadGlyphs();

test('closed at first; opened beside the canvas, asks for both ends; Escape closes it', async (t) => {
  const page = await freshEditor(t);
  const toggle = page.locator('#steps-toggle');
  assert.equal(await toggle.getAttribute('aria-expanded'), 'false');
  assert.equal(await page.locator('#steps-panel').isVisible(), false);
  assert.equal(await page.locator('#steps-overlay').isVisible(), false);
  const canvasBefore = await page.locator('#screen').boundingBox();
  await openPanel(page);
  assert.equal(await toggle.getAttribute('aria-expanded'), 'true');
  assert.equal(
    await page.locator('#steps-message').innerText(),
    'Pilih Node Awal dan Akhir dulu dengan menggunakan mouse'
  );
  assert.equal(await page.locator('#steps-table tr').count(), 0);
  // Beside the canvas, which keeps its place and size; the help explains the panel while open.
  const canvas = await page.locator('#screen').boundingBox();
  assert.deepEqual(canvas, canvasBefore, 'the canvas as it was');
  const panel = await page.locator('#steps-panel').boundingBox();
  assert.ok(panel.x >= canvas.x + canvas.width, 'the panel lies right of the canvas');
  assert.match(await page.locator('#usage-steps').innerText(), /Dipilih.*Salin tabel/s);
  await page.keyboard.press('Escape');
  assert.equal(await page.locator('#steps-panel').isVisible(), false);
  assert.equal(await toggle.getAttribute('aria-expanded'), 'false');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'steps-toggle');
  assert.equal(await page.locator('#usage-steps').isVisible(), false);
});

test('the table holds the labels of every step, and the steps move the overlay', async (t) => {
  const page = await computedRoute(t);
  assert.equal(await readText(page, glyphs, 80, 460, 5, 20), '1 - 2 - 4');
  assert.equal(await readText(page, glyphs, 20, 420, 2, 3), '33');
  const closedPixels = await canvasPixels(page);
  await openPanel(page);

  // A new route opens at its last step: the whole table, the route and its total.
  let table = await shownTable(page);
  assert.deepEqual(texts(table), [Header, ...Rows]);
  assert.deepEqual(await page.locator('#steps-result span').allInnerTexts(), [
    'Rute: 1 - 2 - 4',
    'Jarak: 33',
  ]);
  // Each row marks the node it settles; the nodes settled before are set apart.
  table.slice(1).forEach((row, s) => {
    row.slice(2).forEach(([, mark], k) => {
      const n = k + 1;
      const expected = n === Settled[s] ? 'chosen' : Settled.slice(0, s).includes(n) ? 'done' : '';
      assert.equal(mark, expected, `step ${s + 1}, node ${n}`);
    });
  });
  const position = await page.locator('#steps-position').innerText();
  assert.equal(position, 'Langkah 4 dari 4: Node 4 dipilih');
  assert.deepEqual(await ringsAt(page), expectedRings(3));
  // At the last step the route is drawn thick; 1 - 3 is in the tree but not on the route.
  assert.deepEqual(await overlayAt(page, ...along(1, 2)), 'route');
  assert.deepEqual(await overlayAt(page, ...along(2, 4)), 'route');
  assert.deepEqual(await overlayAt(page, ...along(1, 3)), 'tree');
  assert.deepEqual(await overlayAt(page, ...along(3, 4)), 'none', 'not in the tree');

  // First, then forward step by step: the table grows a row at a time, the rings follow.
  await page.click('#steps-first');
  for (let s = 0; s < Rows.length; s += 1) {
    if (s > 0) {
      await page.click('#steps-forward');
    }
    table = await shownTable(page);
    assert.deepEqual(texts(table), [Header, ...Rows.slice(0, s + 1)], `step ${s + 1}`);
    assert.deepEqual(await ringsAt(page), expectedRings(s), `rings after step ${s + 1}`);
  }
  assert.equal(await page.locator('#steps-forward').getAttribute('aria-disabled'), 'true');

  // Back: step 3, where node 4's best known route (dashed, not settled) runs from node 2 and
  // the route is not drawn yet.
  await page.click('#steps-back');
  assert.equal((await state(page)).step, 2);
  assert.deepEqual(await ringsAt(page), expectedRings(2));
  assert.deepEqual(await overlayAt(page, ...along(1, 2)), 'tree');
  // In step 2 node 4 was reached through node 3.
  await page.click('#steps-back');
  assert.notDeepEqual(await overlayAt(page, ...along(1, 2)), 'route');
  assert.deepEqual(await overlayAt(page, ...along(1, 3)), 'tree');

  // The arrow keys, Home and End step too.
  await page.keyboard.press('ArrowRight');
  assert.equal((await state(page)).step, 2);
  await page.keyboard.press('Home');
  assert.equal((await state(page)).step, 0);
  assert.equal(await page.locator('#steps-back').getAttribute('aria-disabled'), 'true');
  await page.keyboard.press('End');
  assert.equal((await state(page)).step, 3);
  await page.keyboard.press('ArrowUp');
  assert.equal((await state(page)).step, 2);
  await page.click('#steps-last');
  assert.deepEqual(await overlayAt(page, ...along(1, 2)), 'route');
  // A tap on a row goes to its step.
  await page.click('#steps-table tbody tr:nth-child(2) td:nth-child(3)');
  assert.equal((await state(page)).step, 1);

  // The program's screen stays exactly as it was, with the panel open and again closed.
  assert.equal(await canvasPixels(page), closedPixels, 'canvas with the panel open');
  await openPanel(page);
  assert.equal(await page.locator('#steps-overlay').isVisible(), false);
  assert.equal(await canvasPixels(page), closedPixels, 'canvas with the panel closed again');
});
