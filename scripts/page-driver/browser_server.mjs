// The headless Chromium browsers that all the page tests of a CTest run share, so that a test
// file connects to one in a moment instead of starting a browser of its own; every test still
// works in fresh browser contexts of its own (page_fixture.mjs), so the tests stay apart. A few
// browsers rather than one, because one browser process serves its pages one message at a time
// and would hold up a dozen test files that drive it at once. CTest starts them as the fixture's
// setup and stops them as its cleanup (page_tests.cmake):
//   node browser_server.mjs start STATE_FOLDER [COUNT]   starts them, returns once they listen
//   node browser_server.mjs stop STATE_FOLDER            stops them and removes STATE_FOLDER
// STATE_FOLDER/browser-N.json says where browser N listens ({ endpoint, pid }); the tests find
// them there through PAGE_BROWSER (openBrowser in page_driver.mjs) and take them in turn. The
// browsers' profiles and every temporary file they or the driver make stay inside STATE_FOLDER,
// which stop removes. Each server also ends on its own when the process that started it (CTest)
// is gone, so that an interrupted run leaves no browser behind.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

// Enough browsers for the dozen and more test files that run at once on this machine.
const DefaultCount = 4;
// How long start waits for the browsers to listen, and stop for them to end.
const StartLimitMs = 60000;
const StopLimitMs = 20000;
// How often a server looks whether its CTest is still there.
const WatchIntervalMs = 1000;

const stateFile = (folder, n) => path.join(folder, `browser-${n}.json`);

function states(folder) {
  let names = [];
  try {
    names = fs.readdirSync(folder).filter((name) => /^browser-\d+\.json$/.test(name));
  } catch {
    return [];
  }
  return names.flatMap((name) => {
    try {
      const file = path.join(folder, name);
      return [{ file, ...JSON.parse(fs.readFileSync(file, 'utf8')) }];
    } catch {
      return [];
    }
  });
}

const alive = (pid) => {
  try {
    process.kill(pid, 0);
    return true;
  } catch (error) {
    return error.code === 'EPERM';
  }
};

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Stops the servers that STATE_FOLDER names, if any, and waits until each has removed its state
// file (which it does once its browser and profile are gone); then removes the folder.
async function stop(folder) {
  const running = states(folder).filter((state) => alive(state.pid));
  for (const state of running) {
    process.kill(state.pid, 'SIGTERM');
  }
  // A server removes its state file as its last act; nothing else tells when it is done.
  const deadline = Date.now() + StopLimitMs;
  for (const state of running) {
    while (fs.existsSync(state.file) && alive(state.pid)) {
      if (Date.now() > deadline) {
        process.kill(state.pid, 'SIGKILL');
        break;
      }
      await pause(20);
    }
  }
  fs.rmSync(folder, { recursive: true, force: true });
}

// Starts one server in a process of its own, outside CTest's output pipes (CTest would wait for
// them to close), and resolves once it says where it listens.
function startOne(folder, n) {
  const server = spawn(
    process.execPath,
    [fileURLToPath(import.meta.url), 'serve', folder, String(n), String(process.ppid)],
    {
      detached: true,
      stdio: ['ignore', 'pipe', fs.openSync(path.join(folder, `browser-${n}.log`), 'a')],
      env: { ...process.env, TMPDIR: path.join(folder, 'tmp') },
    }
  );
  return new Promise((resolve, reject) => {
    let text = '';
    const late = () => reject(new Error(`browser ${n} did not start in time`));
    const timer = setTimeout(late, StartLimitMs);
    server.stdout.on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) {
        clearTimeout(timer);
        server.stdout.destroy();
        server.removeAllListeners('exit');
        server.unref();
        resolve(`browser ${n} ${text.trim()}, process ${server.pid}`);
      }
    });
    server.on('exit', (code) => {
      clearTimeout(timer);
      const log = path.join(folder, `browser-${n}.log`);
      reject(new Error(`browser ${n} ended at once (exit ${code}); see ${log}`));
    });
  });
}

async function start(folder, count) {
  await stop(folder); // servers left by a run that was cut short
  fs.mkdirSync(path.join(folder, 'tmp'), { recursive: true });
  fs.mkdirSync(path.join(folder, 'turns'));
  const said = await Promise.all(Array.from({ length: count }, (_, n) => startOne(folder, n)));
  console.log(said.join('\n'));
}

// A server itself: one browser, listening on the loopback, until SIGTERM or until the watched
// process is gone.
async function serve(folder, n, watched) {
  const { BrowserArguments, chromium, findChromium } = await import('./page_driver.mjs');
  const browser = await chromium.launchServer({
    executablePath: findChromium(),
    headless: true,
    host: '127.0.0.1',
    args: BrowserArguments,
    handleSIGINT: false,
    handleSIGTERM: false,
    handleSIGHUP: false,
  });
  const file = stateFile(folder, n);
  let ending = false;
  const end = async (code) => {
    if (ending) {
      return;
    }
    ending = true;
    await browser.close().catch(() => {});
    fs.rmSync(file, { force: true });
    process.exit(code);
  };
  for (const signal of ['SIGTERM', 'SIGINT', 'SIGHUP']) {
    process.on(signal, () => end(0));
  }
  browser.process().on('exit', () => end(1));
  setInterval(() => {
    if (!alive(watched)) {
      end(0);
    }
  }, WatchIntervalMs);
  const state = { endpoint: browser.wsEndpoint(), pid: process.pid };
  fs.writeFileSync(file + '.new', JSON.stringify(state));
  fs.renameSync(file + '.new', file);
  process.stdout.write(`listening at ${state.endpoint}\n`);
}

// The endpoint of the browser whose turn it is: the browsers are taken in turn, each test file
// taking the next turn (a file created only once, so that two files never take the same turn).
export function nextEndpoint(folder) {
  const all = states(folder).sort((a, b) => a.file.localeCompare(b.file, 'en', { numeric: true }));
  if (all.length === 0) {
    throw new Error(`no page browser in ${folder} (the CTest fixture page_browser starts them)`);
  }
  for (let turn = 0; ; turn += 1) {
    try {
      fs.closeSync(fs.openSync(path.join(folder, 'turns', String(turn)), 'wx'));
      return all[turn % all.length].endpoint;
    } catch (error) {
      if (error.code !== 'EEXIST') {
        throw error;
      }
    }
  }
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [command, folder, ...rest] = process.argv.slice(2);
  if (!folder || !['start', 'stop', 'serve'].includes(command)) {
    console.error('usage: node browser_server.mjs start|stop STATE_FOLDER [COUNT]');
    process.exit(2);
  }
  const absolute = path.resolve(folder);
  if (command === 'start') {
    await start(absolute, Number(rest[0] || process.env.PAGE_BROWSERS || DefaultCount));
  } else if (command === 'stop') {
    await stop(absolute);
  } else {
    await serve(absolute, Number(rest[0]), Number(rest[1]));
  }
}
