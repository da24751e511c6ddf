// matrixpath's page on a phone, touched, held upright (390 x 844) or sideways (844 x 390) at
// device pixel ratio 3: the keypad's keys and the page's buttons are at least 44 x 44 and in
// view, the screen fits and fills its space, and sessions of edition_sessions.txt played with
// the keypad (the letters through the phone's own keyboard, opened with "Papan ketik") show the
// same screens as typed on a keyboard.
//   node keypad_test.mjs PAGE_FOLDER portrait|landscape
import assert from 'node:assert/strict';
import { readSessions } from './edition_sessions.mjs';
import {
  expectScreen,
  freshProgram,
  readScreen,
  settled,
  test,
  testArguments,
} from './page_fixture.mjs';

const Phones = {
  portrait: { width: 390, height: 844 },
  landscape: { width: 844, height: 390 },
};
const [held] = testArguments;
const viewport = Phones[held];
if (!viewport) {
  console.error('usage: node keypad_test.mjs PAGE_FOLDER portrait|landscape');
  process.exit(2);
}
const phone = { viewport, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const sessions = readSessions();
const session = (name) => sessions.find((s) => s.name === name);

// Taps a session's keys: Enter, Backspace and every character the keypad has on its keys, the
// other characters typed with the phone's own keyboard (which gives them as inserted text, with
// no key events).
async function tapKeys(page, keys) {
  for (const key of keys) {
    if (key.key === 'Enter' || key.key === 'Backspace') {
      await page.tap(`#keypad [data-key="${key.key}"]`);
      continue;
    }
    for (const ch of key.text) {
      const button = page.locator(`#keypad [data-type="${ch === '"' ? '\\"' : ch}"]`);
      if ((await button.count()) === 1) {
        await button.tap();
      } else {
        await page.tap('#typing-open');
        await page.keyboard.insertText(ch);
      }
    }
  }
}

async function playWithTheKeypad(page, name) {
  for (const step of session(name).steps) {
    await tapKeys(page, step.keys);
    await settled(page);
    if (step.shows) {
      await expectScreen(page, step.shows, `${name}, the step at line ${step.line}`);
    }
  }
}

const boxOf = (page, selector) =>
  page.locator(selector).evaluate((e) => {
    const r = e.getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height };
  });

test(`held ${held}: keys of at least 44 x 44 in view, and the screen fits its space`, async (t) => {
  const page = await freshProgram(t, phone);
  const keys = await page.locator('#keypad button, #tools button:visible').evaluateAll((all) =>
    all.map((b) => {
      const r = b.getBoundingClientRect();
      return { name: b.textContent, x: r.x, y: r.y, width: r.width, height: r.height };
    })
  );
  assert.equal(keys.length, 16 + 3, 'sixteen keys and three buttons');
  for (const key of keys) {
    assert.ok(key.width >= 44 && key.height >= 44, `${key.name}: ${key.width} x ${key.height}`);
    assert.ok(
      key.x >= 0 && key.y >= 0 && key.x + key.width <= viewport.width &&
        key.y + key.height <= viewport.height,
      `${key.name} in view without scrolling`
    );
  }
  const screen = await boxOf(page, '#terminal');
  const stage = await page.locator('#stage').evaluate((e) => {
    const s = getComputedStyle(e);
    return {
      width: e.clientWidth - parseFloat(s.paddingLeft) - parseFloat(s.paddingRight),
      height: e.clientHeight - parseFloat(s.paddingTop) - parseFloat(s.paddingBottom),
    };
  });
  assert.ok(screen.x >= 0 && screen.x + screen.width <= viewport.width, 'the screen fits across');
  assert.ok(screen.y >= 0 && screen.y + screen.height <= viewport.height, 'and down');
  assert.ok(
    screen.width >= 0.97 * stage.width || screen.height >= 0.97 * stage.height,
    `the screen (${screen.width} x ${screen.height}) fills its space ` +
      `(${stage.width} x ${stage.height})`
  );
  const scrolls = await page.evaluate(() => [
    document.documentElement.scrollWidth > innerWidth,
    document.documentElement.scrollHeight > innerHeight,
  ]);
  assert.deepEqual(scrolls, [false, false], 'the page does not scroll');
  // All 80 columns on one row each: the screen is text, as wide as its rows.
  const shown = await readScreen(page);
  assert.equal(shown.text[17], '                        Pilihan   :');
});

test(`held ${held}: sessions played with the keypad show the screens of the keyboard`, async (t) => {
  const page = await freshProgram(t, phone);
  await playWithTheKeypad(page, held === 'portrait' ? 'sample-and-route' : 'menu-and-about');
});

test(`held ${held}: "Ya" and "Tidak" answer the repeat prompt`, async (t) => {
  const page = await freshProgram(t, phone);
  await tapKeys(page, [{ text: '4' }, { key: 'Enter' }, { key: 'Enter' }, { text: '2' }]);
  await tapKeys(page, [{ key: 'Enter' }, { text: '1' }, { key: 'Enter' }, { text: '5' }]);
  await tapKeys(page, [{ key: 'Enter' }]);
  await page.tap('#keypad [data-type="Ya"]');
  await settled(page);
  let shown = await readScreen(page);
  assert.equal(shown.text.find((row) => row.startsWith('Lagi')), 'Lagi                       : Ya');
  await page.tap('#keypad [data-key="Enter"]');
  await settled(page);
  shown = await readScreen(page);
  assert.equal(shown.text[0], '            Matrik Keterhubungan', 'the query again');
  assert.equal(shown.text[14], 'Masukkan awal   :');
  await tapKeys(page, [{ text: '1' }, { key: 'Enter' }, { text: '5' }, { key: 'Enter' }]);
  await page.tap('#keypad [data-type="Tidak"]');
  await page.tap('#keypad [data-key="Enter"]');
  await settled(page);
  shown = await readScreen(page);
  assert.equal(shown.text[17], '                        Pilihan   :', 'back at the menu');
});
