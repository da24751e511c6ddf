// The static file server of the web edition: serves its folder, with the types a browser needs
// for WebAssembly, on the loopback only, and nothing outside the folder.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { serveFolder } from '../../../graphpath/page/serve.mjs';

let parent;
let served;
let port;

before(async () => {
  parent = fs.mkdtempSync(path.join(os.tmpdir(), 'graphpath-serve-'));
  const folder = path.join(parent, 'page');
  fs.mkdirSync(folder);
  fs.writeFileSync(path.join(folder, 'index.html'), '<!doctype html><title>t</title>');
  fs.writeFileSync(path.join(folder, 'graphpath.wasm'), Buffer.from([0, 97, 115, 109]));
  fs.writeFileSync(path.join(parent, 'secret.txt'), 'not for the page');
  served = await serveFolder(folder);
  port = new URL(served.url).port;
});

after(() => {
  served?.server.close();
  fs.rmSync(parent, { recursive: true, force: true });
});

// A raw request, so that the path reaches the server exactly as written.
function get(rawPath, method = 'GET') {
  return new Promise((resolve, reject) => {
    const request = http.request({ host: '127.0.0.1', port, path: rawPath, method }, (response) => {
      let body = '';
      response.setEncoding('latin1');
      response.on('data', (chunk) => (body += chunk));
      response.on('end', () =>
        resolve({ status: response.statusCode, type: response.headers['content-type'], body })
      );
    });
    request.on('error', reject);
    request.end();
  });
}

test('listens on the loopback address', () => {
  assert.match(served.url, /^http:\/\/127\.0\.0\.1:\d+\/$/);
  assert.equal(served.server.address().address, '127.0.0.1');
});

test('serves the folder with the types the page needs', async () => {
  const cases = [
    ['/', 200, /^text\/html/],
    ['/index.html', 200, /^text\/html/],
    ['/graphpath.wasm', 200, /^application\/wasm$/],
    ['/missing.js', 404, /^text\/plain/],
  ];
  for (const [request, status, type] of cases) {
    const response = await get(request);
    assert.equal(response.status, status, request);
    assert.match(response.type, type, request);
  }
  assert.equal((await get('/graphpath.wasm')).body, '\0asm');
});

test('nothing outside the folder is served, however the path is written', async () => {
  const attempts = [
    '/../secret.txt',
    '/%2e%2e/secret.txt',
    '/..%2fsecret.txt',
    '/..%5csecret.txt',
    '/%2e%2e%2fsecret.txt',
  ];
  for (const request of attempts) {
    const response = await get(request);
    assert.notEqual(response.status, 200, request);
    assert.ok(!response.body.includes('not for the page'), request);
  }
  assert.equal((await get('/index.html', 'POST')).status, 405);
  assert.equal((await get('/%E0%A4%A')).status, 400);
});
