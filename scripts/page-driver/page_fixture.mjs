// What every page test file shares, for either page: the built web edition (the folder given as
// the file's first argument) served from 127.0.0.1, the browser (one the run shares, or the
// file's own when run by hand, openBrowser), and a fresh page for every test.
//   node TEST.mjs PAGE_FOLDER [ARGUMENT...]
import assert from 'node:assert/strict';
import { after, before, test as nodeTest } from 'node:test';
import { countTimers, openBrowser, serveFolder } from './page_driver.mjs';

export const folder = process.argv[2];
if (!folder) {
  console.error('usage: node TEST.mjs PAGE_FOLDER [ARGUMENT...]');
  process.exit(2);
}
// What follows the folder, for the test file itself (a session's name, a phone's posture).
export const testArguments = process.argv.slice(3);

// A file split over several CTest entries runs one part of its tests in each: PAGE_TEST_PART
// "K/N" (run_page_test.sh --part) keeps the tests whose place in the file, counted from 0, is
// K - 1 more than a multiple of N, and skips the rest; the N parts together run every test.
const [part, parts] = (process.env.PAGE_TEST_PART || '1/1').split('/').map(Number);
if (!(parts >= 1 && part >= 1 && part <= parts)) {
  console.error(`PAGE_TEST_PART ${process.env.PAGE_TEST_PART} is not K/N with 1 <= K <= N`);
  process.exit(2);
}
let registered = 0;
let kept = 0;

// node:test's test(name, fn), in this file's part only.
export function test(name, fn) {
  const place = registered;
  registered += 1;
  if (place % parts !== part - 1) {
    return nodeTest(name, { skip: `in part ${(place % parts) + 1} of ${parts}` }, fn);
  }
  kept += 1;
  return nodeTest(name, fn);
}

let served;
let browser;

before(async () => {
  // Both kept even where the other failed, so that after() closes what opened: a server left
  // listening would keep the file from ever ending.
  const [serving, opening] = await Promise.allSettled([serveFolder(folder), openBrowser()]);
  served = serving.value;
  browser = opening.value;
  for (const outcome of [serving, opening]) {
    if (outcome.status === 'rejected') {
      throw outcome.reason;
    }
  }
});

after(async () => {
  await browser?.close();
  served?.server.close();
  // A part with no test would pass having checked nothing.
  assert.ok(kept > 0, `no test of this file in part ${part} of ${parts}`);
});

export const servedUrl = () => served.url;

// The pages of this file, each in a browser context of its own, by the options they were made
// with: a test takes one that no running test holds, and loads its page in it afresh. A new
// context with its page costs the browser a renderer process of its own that warms up anew
// (measured here: about a CPU-second with the first load, where loading the page again in one
// already there costs a fifth of that), so they are made once per file and set of options; the
// tests of other files never share them.
const pages = [];

// A page with the given options (those of a browser context, and timers) for the test to load
// its page in, with no routes, permissions or window size left by an earlier test of the file
// (each test loads the page it needs, a new document). Errors thrown on the page
// fail the test, except those it expects (expectErrors, a pattern of "Name: message"). With
// timers, the page counts the timers it asks for from before its first script (countTimers).
export async function freshPage(
  t,
  { viewport, timers = false, expectErrors = null, ...options } = {}
) {
  const key = JSON.stringify({ timers, ...options });
  let entry = pages.find((e) => e.key === key && !e.held);
  if (!entry) {
    const context = await browser.newContext({ viewport, ...options });
    const page = await context.newPage();
    if (timers) {
      await page.addInitScript(countTimers);
    }
    entry = { key, context, page, errors: [], expected: null };
    page.on('pageerror', (error) => {
      const text = `${error.name}: ${error.message}`;
      if (!entry.expected || !entry.expected.test(text)) {
        entry.errors.push(text);
      }
    });
    pages.push(entry);
  } else {
    await entry.page.unrouteAll({ behavior: 'ignoreErrors' });
    await entry.context.clearPermissions();
    if (options.permissions) {
      await entry.context.grantPermissions(options.permissions);
    }
    const size = entry.page.viewportSize();
    if (viewport && (size.width !== viewport.width || size.height !== viewport.height)) {
      await entry.page.setViewportSize(viewport);
    }
  }
  entry.held = true;
  entry.errors = [];
  entry.expected = expectErrors;
  t.after(() => {
    entry.held = false;
    assert.deepEqual(entry.errors, [], 'errors on the page');
  });
  return entry.page;
}
