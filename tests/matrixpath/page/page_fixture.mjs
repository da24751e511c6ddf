// What the test files of matrixpath's page share beside the driver's fixture (a served page, the
// browser, a fresh page for every test): a fresh program waiting for its first key, and the
// page's screen read back from what the page shows: the text of its rows, the colour each
// character is drawn in, and the cursor.
//   import { folder, freshProgram, readScreen, ... } from './page_fixture.mjs';
import assert from 'node:assert/strict';
import { accessibilityViolations, eventually } from '../../../scripts/page-driver/page_driver.mjs';
import * as fixture from '../../../scripts/page-driver/page_fixture.mjs';
import { Rows, rowMatches } from './edition_sessions.mjs';

export { accessibilityViolations };
export {
  folder,
  servedUrl,
  test,
  testArguments,
} from '../../../scripts/page-driver/page_fixture.mjs';

export const pageUrl = () => fixture.servedUrl() + 'matrixpath.html';

// A fresh page (the driver's fixture), in a laptop's window unless another is given.
export const freshPage = (t, options = {}) =>
  fixture.freshPage(t, { viewport: { width: 1280, height: 800 }, ...options });

// The program has taken in every key given to it and waits for the next, or it has ended.
export function settled(page) {
  return eventually(
    () => page.evaluate(() => MatrixpathWeb.stats.waiting || MatrixpathWeb.stats.ended),
    (done) => done === true,
    { what: 'the program waiting for a key' }
  );
}

export async function openProgram(page) {
  await page.goto(pageUrl());
  await page.waitForFunction(() => window.MatrixpathWeb && MatrixpathWeb.stats.shows > 0, null, {
    timeout: 15000,
  });
  await settled(page);
}

export async function freshProgram(t, options) {
  const page = await freshPage(t, options);
  await openProgram(page);
  return page;
}

// The sixteen colours as the page must draw them, by number: the standard text palette, with the
// colours that reach less than 4.5:1 on black lightened until they do.
export const Palette = [
  '#000000', '#6464f0', '#00aa00', '#00aaaa', '#c55050', '#be3dbe', '#b06213', '#aaaaaa',
  '#767676', '#8080ff', '#55ff55', '#55ffff', '#ff5555', '#ff55ff', '#ffff55', '#ffffff',
];

// The screen as the page shows it: the rows' characters (trailing blanks removed), a colour map
// of each in the form of edition_sessions.txt (the colour number of each character's drawn
// colour, "?" for a colour outside the palette, "." for a blank), the cursor's cell and whether
// its mark is drawn.
export async function readScreen(page) {
  return page.evaluate(
    ([palette, rows]) => {
      const number = (css) => {
        const [r, g, b] = css.match(/\d+/g).map(Number);
        const hex = '#' + [r, g, b].map((v) => v.toString(16).padStart(2, '0')).join('');
        const k = palette.indexOf(hex);
        return k < 0 ? '?' : k.toString(16);
      };
      const grid = document.getElementById('screen');
      const shown = { text: [], colours: [], cursor: null, cursorMarked: false };
      const rowElements = grid.querySelectorAll('.row');
      for (let r = 0; r < rows; r += 1) {
        let text = '';
        let colours = '';
        for (const part of rowElements[r].childNodes) {
          const plain = part.nodeType === Node.TEXT_NODE;
          const colour = plain ? '?' : number(getComputedStyle(part).color);
          if (!plain && part.classList.contains('cursor')) {
            shown.cursor = [text.length + 1, r + 1];
            shown.cursorMarked = getComputedStyle(part).boxShadow !== 'none';
          }
          for (const ch of part.textContent) {
            text += ch;
            colours += ch === ' ' ? '.' : colour;
          }
        }
        shown.text.push(text.replace(/ +$/, ''));
        shown.colours.push(colours.replace(/\.+$/, ''));
      }
      return shown;
    },
    [Palette, Rows]
  );
}

// Asserts that the page shows the expected screen of edition_sessions.txt.
export async function expectScreen(page, expected, where) {
  const shown = await readScreen(page);
  for (let r = 0; r < Rows; r += 1) {
    assert.ok(
      rowMatches(expected, r, shown.text[r]),
      `${where}: row ${r + 1} is "${shown.text[r]}", expected "${expected.text[r]}"`
    );
    if (!expected.pattern[r]) {
      assert.equal(shown.colours[r], expected.colours[r], `${where}: the colours of row ${r + 1}`);
    }
  }
  if (expected.cursor) {
    assert.deepEqual(shown.cursor, expected.cursor, `${where}: the cursor`);
    assert.ok(shown.cursorMarked, `${where}: the cursor is drawn`);
  }
  return shown;
}

// The keys of edition_sessions.txt by their names on a keyboard.
const KeyboardKeys = {
  Enter: 'Enter',
  Backspace: 'Backspace',
  'Ctrl-C': 'Control+c',
  Left: 'ArrowLeft',
  F1: 'F1',
  Escape: 'Escape',
};

// A key that types `ch`, from the browser's own input.
async function pressCharacter(page, ch) {
  const input = await page.context().newCDPSession(page);
  await input.send('Input.dispatchKeyEvent', { type: 'keyDown', key: ch, text: ch });
  await input.send('Input.dispatchKeyEvent', { type: 'keyUp', key: ch });
  await input.detach();
}

// Gives keys of a session with the keyboard, as a person types them.
export async function typeKeys(page, keys) {
  for (const key of keys) {
    if (key.text !== undefined) {
      // Characters beyond ASCII one by one as key presses, as a keyboard whose layout has them
      // gives them (the driver would insert them as text, without key events).
      for (const run of key.text.match(/[\x20-\x7e]+|[^\x20-\x7e]/gu)) {
        if (run.length === 1 && run > '\x7e') {
          await pressCharacter(page, run);
        } else {
          await page.keyboard.type(run);
        }
      }
    } else {
      await page.keyboard.press(KeyboardKeys[key.key]);
    }
  }
}

// The status line under the screen.
export const statusLine = (page) => page.locator('#state').innerText();
