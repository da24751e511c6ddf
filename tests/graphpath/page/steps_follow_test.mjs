// The steps panel follows what the program's route display shows, in the same frame: a route
// or the "Tidak Terhubung" answer fills it, anything that clears the route display empties it,
// and what leaves the route on the screen (a new node) leaves it as it is. An exception in the
// panel's code is shown and never stops the program.
//   node steps_follow_test.mjs PAGE_FOLDER
import assert from 'node:assert/strict';
import {
  clickEvents,
  deliver,
  dragEvents,
  eventually,
  paletteIcon,
} from '../../../scripts/page-driver/page_driver.mjs';
import { test } from './page_fixture.mjs';
import { StandardRgb, loadGlyphs, readText } from './page_reading.mjs';
import {
  along,
  computedRoute,
  Header,
  Nodes,
  openPanel,
  overlayAt,
  Rows,
  shownTable,
  state,
  texts,
} from './steps_reading.mjs';

const glyphs = loadGlyphs();
const ChooseNodes = 'Pilih Node Awal dan Akhir dulu dengan menggunakan mouse';
const NotComputed = 'Rute belum dihitung.';

const act = (page, events) => deliver(page, events);
const choose = (tool, node) => [...clickEvents(...paletteIcon(tool)), ...clickEvents(...node)];
const message = (page) => page.locator('#steps-message').innerText();
const statusText = (page) => readText(page, glyphs, 80, 460, 5, 40);

// Samples, in every frame the browser paints, whether the distance box shows a total (green
// pixels in it) and whether the panel shows a trace; both must always agree.
async function watchFrames(page) {
  await page.evaluate((green) => {
    const screen = document.getElementById('screen').getContext('2d');
    window.frameSamples = [];
    const sample = () => {
      const data = screen.getImageData(20, 410, 31, 21).data;
      let total = false;
      for (let i = 0; i < data.length; i += 4) {
        total ||= data[i] === green[0] && data[i + 1] === green[1] && data[i + 2] === green[2];
      }
      window.frameSamples.push([total, GraphpathSteps.state.traced]);
      if (window.frameSamples.length < 1000 && !window.stopSampling) {
        requestAnimationFrame(sample);
      }
    };
    requestAnimationFrame(sample);
  }, StandardRgb[2]);
}

async function framesSeen(page) {
  const count = await page.evaluate(() => window.frameSamples.length);
  // Two more painted frames after the program settled.
  await eventually(
    () => page.evaluate(() => window.frameSamples.length),
    (n) => n >= count + 2,
    { what: 'two more frames' }
  );
  return page.evaluate(() => {
    window.stopSampling = true;
    return window.frameSamples;
  });
}

test('the panel empties when the route display is cleared, in the same frame', async (t) => {
  const page = await computedRoute(t);
  await openPanel(page);
  assert.deepEqual(texts(await shownTable(page)), [Header, ...Rows]);

  // The same start chosen again: the program clears its total and its route text.
  await watchFrames(page);
  await act(page, choose(3, Nodes[0]));
  const frames = await framesSeen(page);
  assert.equal(await message(page), NotComputed);
  assert.equal(await statusText(page), '', 'the status line cleared');
  assert.equal(await page.locator('#steps-table tr').count(), 0);
  assert.deepEqual(await overlayAt(page, ...along(1, 2)), 'none', 'overlay cleared');
  assert.ok(frames.length >= 2, 'frames sampled');
  const split = frames.filter(([total, traced]) => total !== traced);
  assert.deepEqual(split, [], 'a frame where the canvas and the panel disagree');
  assert.deepEqual(frames.at(-1), [false, false]);
});

test('new nodes leave the route and its table; connections, ends and clear do not', async (t) => {
  const page = await computedRoute(t);
  await openPanel(page);

  // A sixth node leaves the route on the screen, and so its search in the panel.
  await act(page, [...clickEvents(...paletteIcon(1)), ...clickEvents(250, 140)]);
  assert.equal(await statusText(page), '1 - 2 - 4');
  assert.deepEqual(texts(await shownTable(page)), [Header, ...Rows]);

  // A connection to it clears the total: the panel waits for the next compute.
  await act(page, [...clickEvents(...paletteIcon(2)), ...dragEvents([250, 140], Nodes[1])]);
  assert.equal(await message(page), NotComputed);
  await act(page, clickEvents(...paletteIcon(5)));
  // Node 6 (12 from node 2) is settled before node 4, at 20 + 12 = 32.
  const table = texts(await shownTable(page));
  assert.deepEqual(table[0], [...Header, '6']);
  assert.deepEqual(table.at(-1), ['5', '4', '0', '20', '8', '33', '-', '32']);

  // To node 5, which no connection reaches: the table, and the program's own words under it.
  await act(page, choose(4, Nodes[4]));
  assert.equal(await message(page), NotComputed);
  await act(page, clickEvents(...paletteIcon(5)));
  assert.equal(await page.locator('#steps-result').innerText(), 'Node 1 ke Node 5 Tidak Terhubung');
  assert.equal(await statusText(page), 'Node 1 ke Node 5 Tidak Terhubung');
  assert.equal((await state(page)).steps, 5, 'the search settles every node it reaches');
  assert.deepEqual(await overlayAt(page, ...along(1, 2)), 'tree', 'no route drawn');
  // The same start again after that answer: emptied as well.
  await act(page, choose(3, Nodes[0]));
  assert.equal(await message(page), NotComputed);

  // A start beside every node: none chosen, the panel asks for both.
  await act(page, choose(3, [560, 100]));
  assert.equal(await message(page), ChooseNodes);

  // Clear: emptied, and it asks for the start and the end in the program's words.
  await act(page, choose(3, Nodes[0]));
  await act(page, clickEvents(...paletteIcon(5)));
  assert.equal((await state(page)).traced, true);
  await act(page, clickEvents(...paletteIcon(6)));
  assert.equal(await message(page), ChooseNodes);
  assert.equal(await page.locator('#steps-table tr').count(), 0);
  assert.equal(await page.locator('#steps-view').isVisible(), false);
  assert.deepEqual(await overlayAt(page, ...along(1, 2)), 'none', 'overlay cleared');
  // The compute tool with no start and end: the program's message, in the panel too.
  await act(page, clickEvents(...paletteIcon(5)));
  assert.equal(await readText(page, glyphs, 80, 460, 5, 60), ChooseNodes);
  assert.equal(await message(page), ChooseNodes);
});

test('an exception in the panel is shown, and the program goes on drawing', async (t) => {
  const page = await computedRoute(t, {}, { compute: false });
  await openPanel(page);
  // The table's code breaks.
  await page.evaluate(() => {
    window.realBuild = StepsTable.build;
    StepsTable.build = () => {
      throw new Error('planted');
    };
  });
  await act(page, clickEvents(...paletteIcon(5)));
  assert.equal(
    await page.locator('#state').innerText(),
    'Terjadi kesalahan pada halaman (panel langkah); graphpath tetap berjalan. Muat ulang ' +
      'halaman bila panel langkah tidak bekerja lagi.'
  );
  assert.equal(await statusText(page), '1 - 2 - 4', 'the program showed its route');
  // And goes on: a node placed draws at once.
  await act(page, [...clickEvents(...paletteIcon(1)), ...clickEvents(560, 400)]);
  const fill = await page.evaluate(() =>
    Array.from(document.getElementById('screen').getContext('2d').getImageData(560, 412, 1, 1).data)
  );
  assert.deepEqual(fill.slice(0, 3), StandardRgb[6], 'node 6 filled brown');
  // Mended, the panel works again with the next view.
  await page.evaluate(() => {
    StepsTable.build = window.realBuild;
  });
  await act(page, clickEvents(...paletteIcon(5)));
  assert.equal((await state(page)).traced, true);
  assert.equal(texts(await shownTable(page))[0].length, 8, 'six node columns');
});
