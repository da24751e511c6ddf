// Playing the steps: one step each time the chosen time has passed, up to the last; a step by
// hand stops it. Open and not playing, the panel holds no timer, and the program is not woken.
//   node steps_play_test.mjs PAGE_FOLDER
import assert from 'node:assert/strict';
import { eventually } from '../../../scripts/page-driver/page_driver.mjs';
import { test } from './page_fixture.mjs';
import { computedRoute, openPanel, state } from './steps_reading.mjs';

const figures = (page) =>
  page.evaluate(() => ({
    timers: window.pageTimers.live,
    wakes: GraphpathWeb.stats.wakes,
    waiting: GraphpathWeb.stats.waiting,
  }));

test('play steps to the last step and stops; open and waiting, no timer is pending', async (t) => {
  const page = await computedRoute(t, { timers: true });
  await openPanel(page);
  await page.click('#steps-first');
  await page.click('#steps-forward');
  await page.keyboard.press('ArrowRight');
  // Stepping by hand sets no timer and never wakes the program, which waits for input.
  const idle = await eventually(() => figures(page), (f) => f.waiting && f.timers === 0, {
    what: 'the panel at rest',
  });
  await page.click('#steps-back');
  assert.deepEqual(await figures(page), idle, 'a step by hand');

  await page.selectOption('#steps-speed', { label: 'Cepat' });
  await page.click('#steps-first');
  await page.click('#steps-play');
  assert.equal(await page.locator('#steps-play').getAttribute('aria-pressed'), 'true');
  assert.equal(await page.locator('#steps-play').innerText(), 'Jeda');
  assert.equal((await figures(page)).timers, 1, 'one timer while playing');
  const end = await eventually(() => state(page), (s) => !s.playing, {
    timeoutMs: 8000,
    what: 'the end of playing',
  });
  assert.equal(end.step, 3);
  assert.equal(await page.locator('#steps-play').innerText(), 'Putar');
  assert.equal((await figures(page)).timers, 0, 'no timer once played to the end');
  // Played from the last step, it starts again at the first; a step by hand stops it.
  await page.selectOption('#steps-speed', { label: 'Lambat' });
  await page.click('#steps-play');
  assert.equal((await state(page)).step, 0);
  await page.click('#steps-forward');
  const stopped = await state(page);
  assert.equal(stopped.playing, false);
  assert.equal(stopped.step, 1);
  assert.equal((await figures(page)).timers, 0, 'no timer once stopped');
  assert.equal((await figures(page)).wakes, idle.wakes, 'the program never woken by the panel');
});
