// The sessions of edition_sessions.txt played on the web edition with the keyboard, as the
// terminal edition plays them in tmux: after each step's keys, once the program waits again, the
// page must show the step's screen, characters, colours and cursor; a session that ends must end
// with its exit code, its last screen staying, and the page saying so with that code.
//   node sessions_test.mjs PAGE_FOLDER SESSION...
import assert from 'node:assert/strict';
import { readSessions } from './edition_sessions.mjs';
import {
  expectScreen,
  freshProgram,
  settled,
  statusLine,
  test,
  testArguments,
  typeKeys,
} from './page_fixture.mjs';

const sessions = readSessions();
if (testArguments.length === 0) {
  console.error('usage: node sessions_test.mjs PAGE_FOLDER SESSION...');
  process.exit(2);
}
for (const name of testArguments) {
  const session = sessions.find((s) => s.name === name);
  if (!session) {
    console.error(`no session "${name}" in edition_sessions.txt`);
    process.exit(2);
  }
  test(`the page shows every screen of the session ${name}`, async (t) => {
    const page = await freshProgram(t);
    for (const step of session.steps) {
      const where = `the step at line ${step.line} of the sessions`;
      await typeKeys(page, step.keys);
      await settled(page);
      const stats = await page.evaluate(() => MatrixpathWeb.stats);
      if (step.endsWith !== null) {
        assert.equal(stats.ended, true, `${where}: the program has ended`);
        assert.equal(stats.exitCode, step.endsWith, `${where}: the exit code`);
        assert.match(await statusLine(page), new RegExp(`kode keluar ${step.endsWith}\\b`));
        assert.equal(await page.locator('#restart').isVisible(), true, 'a button to start again');
      } else {
        assert.equal(stats.ended, false, `${where}: the program goes on`);
      }
      if (step.shows) {
        await expectScreen(page, step.shows, where);
      }
    }
  });
}
