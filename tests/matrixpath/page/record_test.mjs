// What the page gives for a worksheet: "Salin layar" copies the screen as text, a selection on
// the screen is copied by Ctrl-C (which then leaves the program running), "Simpan catatan"
// saves the session as the plain-text transcript, the very text the terminal edition writes for
// the same keys where there is no screen; and "Mulai lagi" starts a fresh program after the end.
//   node record_test.mjs PAGE_FOLDER MATRIXPATH_BINARY
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import { downloadedBytes } from '../../../scripts/page-driver/page_driver.mjs';
import { readSessions } from './edition_sessions.mjs';
import {
  expectScreen,
  freshProgram,
  readScreen,
  settled,
  statusLine,
  test,
  testArguments,
  typeKeys,
} from './page_fixture.mjs';

const [binary] = testArguments;
if (!binary || !fs.existsSync(binary)) {
  console.error('usage: node record_test.mjs PAGE_FOLDER MATRIXPATH_BINARY');
  process.exit(2);
}
const sampleAndRoute = readSessions().find((s) => s.name === 'sample-and-route');
const keysOf = (steps) => steps.flatMap((step) => step.keys);

// The transcript the terminal edition writes for these keys, typed into a pipe.
function terminalTranscript(keys) {
  const typed = keys
    .map((k) => (k.text !== undefined ? k.text : k.key === 'Enter' ? '\r' : '\x7f'))
    .join('');
  const run = spawnSync(binary, [], { input: typed, encoding: 'utf8' });
  assert.equal(run.error, undefined);
  return run.stdout;
}

// A screen of edition_sessions.txt as the page copies it: rows without trailing blanks, each
// ended, none after the last non-empty one.
function screenText(expected) {
  const rows = [...expected.text];
  while (rows.length > 0 && rows[rows.length - 1] === '') {
    rows.pop();
  }
  return rows.map((row) => row + '\n').join('');
}

async function clipboardPage(t) {
  const page = await freshProgram(t);
  await page.context().grantPermissions(['clipboard-read', 'clipboard-write']);
  return page;
}

const clipboard = (page) => page.evaluate(() => navigator.clipboard.readText());

async function saved(page) {
  const [download] = await Promise.all([
    page.waitForEvent('download'),
    page.click('#save-record'),
  ]);
  assert.equal(download.suggestedFilename(), 'matrixpath-catatan.txt');
  return (await downloadedBytes(download)).toString('utf8');
}

test('"Salin layar" copies the screen as text', async (t) => {
  const page = await clipboardPage(t);
  const [sample] = sampleAndRoute.steps;
  await typeKeys(page, sample.keys);
  await settled(page);
  await page.click('#copy-screen');
  assert.equal(await clipboard(page), screenText(sample.shows));
  assert.equal(await page.locator('#note').innerText(), 'Layar sudah disalin.');
});

test('Ctrl-C copies the text selected on the screen and leaves the program running', async (t) => {
  const page = await clipboardPage(t);
  const [sample] = sampleAndRoute.steps;
  await typeKeys(page, sample.keys);
  await settled(page);
  const before = await readScreen(page);
  await page.evaluate(() => {
    const rows = document.querySelectorAll('#screen .row');
    const range = document.createRange();
    range.setStart(rows[2], 0); // the table's header and its first two rows
    range.setEnd(rows[4], rows[4].childNodes.length);
    getSelection().removeAllRanges();
    getSelection().addRange(range);
  });
  await page.keyboard.press('Control+c');
  assert.equal(await clipboard(page), sample.shows.text.slice(2, 5).join('\n'));
  await settled(page);
  assert.equal(await page.evaluate(() => MatrixpathWeb.stats.ended), false);
  assert.deepEqual(await readScreen(page), before);
});

test('"Simpan catatan" saves the transcript the terminal edition writes, then and at the end', async (t) => {
  const page = await freshProgram(t);
  const steps = sampleAndRoute.steps;
  const routeStep = steps.findIndex((s) => s.shows && s.shows.cursor && s.shows.cursor[1] === 25);
  const upToTheRoute = keysOf(steps.slice(0, routeStep + 1));
  await typeKeys(page, upToTheRoute);
  await settled(page);
  const screen = await readScreen(page);
  const midway = await saved(page);
  assert.match(midway, /Jarak terdekat antara Node 1 ke Node 9:\n28\n/);
  assert.equal(midway, terminalTranscript(upToTheRoute));
  // The program, woken to give the record's end, waits on at the same screen; saved again, the
  // record is the same.
  await settled(page);
  assert.deepEqual(await readScreen(page), screen);
  assert.equal(await saved(page), midway);
  await typeKeys(page, keysOf(steps.slice(routeStep + 1)));
  await settled(page);
  assert.equal(await page.evaluate(() => MatrixpathWeb.stats.ended), true);
  assert.equal(await saved(page), terminalTranscript(keysOf(steps)));
});

test('"Mulai lagi" starts a fresh program, with all its state zero and a new record', async (t) => {
  const page = await freshProgram(t);
  const menu = await readScreen(page);
  await typeKeys(page, [{ text: '4' }, { key: 'Enter' }, { key: 'Enter' }, { text: '6' }]);
  await typeKeys(page, [{ key: 'Enter' }]);
  await settled(page);
  assert.equal(await page.locator('#restart').isVisible(), true);
  assert.match(await statusLine(page), /kode keluar 0/);
  await page.click('#restart');
  await settled(page);
  assert.deepEqual(await readScreen(page), menu);
  assert.equal(await page.locator('#restart').isVisible(), false);
  assert.equal(await statusLine(page), '');
  const view = [{ text: '3' }, { key: 'Enter' }];
  await typeKeys(page, view);
  await settled(page);
  const shown = await readScreen(page);
  // No network: the heading and an empty table, the wait on row 5.
  assert.deepEqual(shown.text.slice(0, 5), ['            Matrik Keterhubungan', '', '', '', '']);
  assert.deepEqual(shown.cursor, [1, 5]);
  assert.equal(await saved(page), terminalTranscript(view));
});

test('pasted text counts as typed, line ends included; Ctrl-Break ends as Ctrl-C does', async (t) => {
  const page = await clipboardPage(t);
  const steps = sampleAndRoute.steps;
  const route = steps.find((s) => s.shows && s.shows.cursor && s.shows.cursor[1] === 25).shows;
  await page.evaluate(() => navigator.clipboard.writeText('4\r\n\r\n2\n1\n9\n'));
  await page.keyboard.press('Control+v');
  await settled(page);
  await expectScreen(page, route, 'pasted');
  await page.keyboard.press('Control+Pause');
  await settled(page);
  assert.equal(await page.evaluate(() => MatrixpathWeb.stats.exitCode), 255);
  // "^C" and its line end, which scrolls the screen from its last row.
  const shown = await readScreen(page);
  assert.deepEqual(shown.text.slice(23), ['Lagi                       : ^C', '']);
});
