// What every page test file shares: the built page served from 127.0.0.1 and one headless
// Chromium for the file (each file is a test of its own in CTest, so files run side by side),
// and a fresh page in a context of its own for every test.
//   import { folder, freshPage, freshEditor, servedUrl } from './page_fixture.mjs';
import assert from 'node:assert/strict';
import { after, before } from 'node:test';
import {
  countTimers,
  launchBrowser,
  openEditor,
  serveFolder,
} from '../../../scripts/page-driver/page_driver.mjs';

export const folder = process.argv[2];
if (!folder) {
  console.error('usage: node TEST.mjs PAGE_FOLDER');
  process.exit(2);
}

let served;
let browser;
// One context and one page for each set of options, used again by the next test that asks for
// the same: a test starts from a fresh load of its page, with no routes of an earlier test.
const pages = new Map();

before(async () => {
  served = await serveFolder(folder);
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  served?.server.close();
});

export const servedUrl = () => served.url;

// A window where the screen is shown at twice its size, sharp, so that the canvas's own pixels
// are the screen's and every position goes through the scaling.
export const SharpViewport = { width: 1700, height: 1000 };

// The phones and screens the page is made for, in CSS pixels.
const phone = (width, height, deviceScaleFactor) => ({
  viewport: { width, height },
  deviceScaleFactor,
  isMobile: true,
  hasTouch: true,
});
export const Phone = phone(390, 844, 3);
export const SmallPhone = phone(360, 640, 2);
export const PhoneSideways = phone(844, 390, 3);
export const Laptop = { viewport: { width: 1366, height: 768 } };
export const Projector = { viewport: { width: 1920, height: 1080 } };

// A fresh page, with the given options (those of a context, and timers); errors thrown on the
// page fail the test, except those the test expects (expectErrors, a pattern of "Name:
// message"). With timers, the page counts the timers it asks for (countTimers).
export async function freshPage(
  t,
  { viewport = SharpViewport, timers = false, expectErrors = null, ...options } = {}
) {
  const key = JSON.stringify({ timers, ...options });
  let entry = pages.get(key);
  if (!entry) {
    const context = await browser.newContext({ viewport, ...options });
    const page = await context.newPage();
    if (timers) {
      await page.addInitScript(countTimers);
    }
    entry = { page, errors: [], expected: null };
    page.on('pageerror', (error) => {
      const text = `${error.name}: ${error.message}`;
      if (!entry.expected || !entry.expected.test(text)) {
        entry.errors.push(text);
      }
    });
    pages.set(key, entry);
  } else {
    await entry.page.unrouteAll({ behavior: 'ignoreErrors' });
    await entry.page.goto('about:blank');
    const size = entry.page.viewportSize();
    if (size.width !== viewport.width || size.height !== viewport.height) {
      await entry.page.setViewportSize(viewport);
    }
  }
  entry.errors = [];
  entry.expected = expectErrors;
  const { page } = entry;
  t.after(() => {
    assert.deepEqual(entry.errors, [], 'errors on the page');
  });
  return page;
}

export async function freshEditor(t, options) {
  const page = await freshPage(t, options);
  await openEditor(page, served.url);
  return page;
}
