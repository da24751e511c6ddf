// What graphpath's page test files share beside the driver's fixture (a served page, the
// browser, a fresh page for every test): the windows the page is made for, and a fresh page
// with the editor's first frame shown.
//   import { folder, freshPage, freshEditor, servedUrl } from './page_fixture.mjs';
import { openEditor } from '../../../scripts/page-driver/page_driver.mjs';
import * as fixture from '../../../scripts/page-driver/page_fixture.mjs';

export { folder, servedUrl, test } from '../../../scripts/page-driver/page_fixture.mjs';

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

// A fresh page (the driver's fixture), in the sharp window unless another is given.
export const freshPage = (t, options = {}) =>
  fixture.freshPage(t, { viewport: SharpViewport, ...options });

export async function freshEditor(t, options) {
  const page = await freshPage(t, options);
  await openEditor(page, fixture.servedUrl());
  return page;
}
