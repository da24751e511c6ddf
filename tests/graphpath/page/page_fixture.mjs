// What every page test file shares: the built page served from 127.0.0.1 and one headless
// Chromium for the file, and a fresh page in a context of its own for every test.
//   import { folder, freshPage, freshEditor, servedUrl } from './page_fixture.mjs';
import assert from 'node:assert/strict';
import { after, before } from 'node:test';
import {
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

before(async () => {
  served = await serveFolder(folder);
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  served?.server.close();
});

export const servedUrl = () => served.url;

// A fresh page in a context of its own, closed when the test ends; errors thrown on the page
// fail the test. By default there is room for the screen at twice its size, so that every
// position goes through the scaling.
export async function freshPage(t, { viewport = { width: 1400, height: 1100 }, ...options } = {}) {
  const context = await browser.newContext({ viewport, ...options });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  t.after(async () => {
    await context.close();
    assert.deepEqual(errors, [], 'errors on the page');
  });
  return page;
}

export async function freshEditor(t, options) {
  const page = await freshPage(t, options);
  await openEditor(page, served.url);
  return page;
}
