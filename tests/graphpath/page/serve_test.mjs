// The static file server of the web edition: serves its folder of pages, with the types a
// browser needs for WebAssembly, on the loopback only; nothing outside the folder; and it
// answers every request, however hostile, and goes on serving.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { serveFolder } from '../../../graphpath/page/serve.mjs';

let parent;
let served;
let port;

before(async () => {
  parent = fs.mkdtempSync(path.join(os.tmpdir(), 'graphpath-serve-'));
  const folder = path.join(parent, 'web');
  fs.mkdirSync(path.join(folder, 'other'), { recursive: true });
  fs.writeFileSync(path.join(folder, 'index.html'), '<!doctype html><title>t</title>');
  fs.writeFileSync(path.join(folder, 'graphpath.wasm'), Buffer.from([0, 97, 115, 109]));
  fs.writeFileSync(path.join(folder, 'other', 'index.html'), 'the other page');
  fs.writeFileSync(path.join(parent, 'secret.txt'), 'not for the page');
  fs.symlinkSync(path.join(parent, 'secret.txt'), path.join(folder, 'link.txt'));
  served = await serveFolder(folder);
  port = new URL(served.url).port;
});

after(() => {
  served?.server.close();
  fs.rmSync(parent, { recursive: true, force: true });
});

// A raw request, written byte for byte, so that the path reaches the server exactly as written;
// resolves with the status and the whole answer.
function raw(requestLine) {
  return new Promise((resolve, reject) => {
    const socket = net.connect(Number(port), '127.0.0.1');
    let answer = '';
    socket.setEncoding('latin1');
    socket.on('data', (chunk) => (answer += chunk));
    socket.on('end', () => {
      const status = Number((answer.match(/^HTTP\/1\.1 (\d{3})/) || [])[1]);
      resolve({ status, answer });
    });
    socket.on('error', reject);
    // Written, not ended: a half-closed connection may be closed before it is answered.
    socket.write(`${requestLine}\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n`);
  });
}

const get = (target, method = 'GET') => raw(`${method} ${target} HTTP/1.1`);
const header = (answer, name) =>
  (answer.match(new RegExp(`^${name}: (.*)\\r$`, 'mi')) || [])[1];

test('listens on the loopback address', () => {
  assert.match(served.url, /^http:\/\/127\.0\.0\.1:\d+\/$/);
  assert.equal(served.server.address().address, '127.0.0.1');
});

test('serves the folder of pages with the types they need', async () => {
  const cases = [
    ['/', 200, /^text\/html/],
    ['/index.html', 200, /^text\/html/],
    ['/graphpath.wasm', 200, /^application\/wasm$/],
    ['/other/', 200, /^text\/html/],
    ['/index.html?x=1#y', 200, /^text\/html/],
    ['/missing.js', 404, /^text\/plain/],
  ];
  for (const [target, status, type] of cases) {
    const { status: seen, answer } = await get(target);
    assert.equal(seen, status, target);
    assert.match(header(answer, 'Content-Type'), type, target);
  }
  assert.ok((await get('/graphpath.wasm')).answer.endsWith('\0asm'));
  assert.ok((await get('/other/')).answer.endsWith('the other page'));
  // A page's folder without its slash is sent to its own address, so its files resolve.
  const moved = await get('/other');
  assert.equal(moved.status, 301);
  assert.equal(header(moved.answer, 'Location'), '/other/');
  const head = await get('/index.html', 'HEAD');
  assert.equal(head.status, 200);
  assert.ok(head.answer.endsWith('\r\n\r\n'), 'no body for HEAD');
});

test('every hostile request is answered, nothing outside the folder is served', async () => {
  const cases = [
    // Names with a NUL, in every spelling: fs would throw on them.
    ['GET /%00 HTTP/1.1', 400],
    ['GET /index.html%00.js HTTP/1.1', 400],
    ['GET /%00/../secret.txt HTTP/1.1', 400],
    // Bad escapes.
    ['GET /% HTTP/1.1', 400],
    ['GET /%zz HTTP/1.1', 400],
    ['GET /%E0%A4%A HTTP/1.1', 400],
    ['GET /%C0%AE%C0%AE/secret.txt HTTP/1.1', 400],
    // Paths that climb out of the folder, however written.
    ['GET /../secret.txt HTTP/1.1', 400],
    ['GET /%2e%2e/secret.txt HTTP/1.1', 400],
    ['GET /..%2fsecret.txt HTTP/1.1', 400],
    ['GET /..%5csecret.txt HTTP/1.1', 400],
    ['GET /other/../../secret.txt HTTP/1.1', 400],
    ['GET /./index.html HTTP/1.1', 400],
    ['GET //etc/passwd HTTP/1.1', 400],
    // Targets that are no path of this server.
    ['GET * HTTP/1.1', 400],
    ['GET http://127.0.0.1/../secret.txt HTTP/1.1', 400],
    ['GET secret.txt HTTP/1.1', 400],
    // A link in the folder that leads out of it.
    ['GET /link.txt HTTP/1.1', 404],
    // A name far longer than any file's.
    [`GET /${'a'.repeat(5000)} HTTP/1.1`, 404],
    ['POST /index.html HTTP/1.1', 405],
    ['DELETE / HTTP/1.1', 405],
    // Not HTTP at all: Node answers it, and the server goes on.
    ['NONSENSE', 400],
  ];
  for (const [line, status] of cases) {
    const { status: seen, answer } = await raw(line);
    assert.equal(seen, status, line);
    assert.ok(!answer.includes('not for the page'), line);
  }
  // Still serving after all of them.
  assert.equal((await get('/index.html')).status, 200);
});
