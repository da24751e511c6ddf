// A plain static file server for the web edition, on 127.0.0.1 only.
//   node graphpath/page/serve.mjs FOLDER [PORT]
// serves FOLDER on PORT (default 8080, or any free port when that one is taken) and prints the
// address. Imported by the page tests and the measurements, which start it on a free port. It
// answers every request and never ends on one: a name that cannot be a file inside the folder
// is a bad request (400), a missing file 404.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
};

// The file a request names inside root, or why there is none: { file } or { status }. A name
// that cannot be a file's (a bad escape, a NUL, a path that climbs out of root, a request that
// is not a path) is a bad request (400), never a look outside root.
export function requestedFile(root, url) {
  if (typeof url !== 'string' || !url.startsWith('/') || url.startsWith('//')) {
    return { status: 400 };
  }
  const raw = url.split(/[?#]/, 1)[0];
  let name;
  try {
    name = decodeURIComponent(raw);
  } catch {
    return { status: 400 };
  }
  if (name.includes('\0') || name.includes('\\')) {
    return { status: 400 };
  }
  // Each step of the path, as written: "." and ".." are refused rather than resolved.
  const parts = name.split('/').slice(1);
  if (parts.some((part) => part === '.' || part === '..')) {
    return { status: 400 };
  }
  const file = path.join(root, ...parts);
  if (file !== root && !file.startsWith(root + path.sep)) {
    return { status: 400 };
  }
  return { file, folder: name.endsWith('/') };
}

// Resolves with { server, url } once the server listens; port 0 takes any free port. The folder
// may hold several pages, each in a folder of its own with its index.html.
export function serveFolder(folder, port = 0) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    answer(root, request, response).catch(() => {
      // The answer could not be made (a file that vanished while it was read): a plain error,
      // and the server goes on.
      if (!response.headersSent) {
        response.writeHead(500, { 'Content-Type': 'text/plain' });
      }
      response.end();
    });
  });
  // A connection that breaks the protocol gets its 400 from Node and is closed; it never ends
  // the server.
  server.on('clientError', (error, socket) => {
    if (socket.writable) {
      socket.end('HTTP/1.1 400 Bad Request\r\nConnection: close\r\n\r\n');
    } else {
      socket.destroy();
    }
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      server.off('error', reject);
      resolve({ server, url: `http://127.0.0.1:${server.address().port}/` });
    });
  });
}

function plain(response, status, text, headers = {}) {
  response.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8', ...headers });
  response.end(text);
}

async function answer(root, request, response) {
  if (request.method !== 'GET' && request.method !== 'HEAD') {
    plain(response, 405, 'method not allowed\n', { Allow: 'GET, HEAD' });
    return;
  }
  const wanted = requestedFile(root, request.url);
  if (wanted.status) {
    plain(response, wanted.status, 'bad request\n');
    return;
  }
  let file = wanted.file;
  let stat = await fs.promises.stat(file).catch(() => null);
  if (stat && stat.isDirectory()) {
    if (!wanted.folder) {
      // A page's folder named without its slash: its own address, so its files resolve.
      const location = request.url.split(/[?#]/, 1)[0] + '/';
      plain(response, 301, 'moved\n', { Location: location });
      return;
    }
    file = path.join(file, 'index.html');
    stat = await fs.promises.stat(file).catch(() => null);
  }
  // A link inside the folder that leads out of it is not served.
  const real = stat && stat.isFile() ? await fs.promises.realpath(file).catch(() => null) : null;
  const realRoot = await fs.promises.realpath(root).catch(() => root);
  if (!real || (real !== realRoot && !real.startsWith(realRoot + path.sep))) {
    plain(response, 404, 'not found\n');
    return;
  }
  const data = await fs.promises.readFile(real);
  response.writeHead(200, {
    'Content-Type': types[path.extname(file)] || 'application/octet-stream',
    'Content-Length': data.length,
    'Cache-Control': 'no-cache',
  });
  response.end(request.method === 'HEAD' ? undefined : data);
}

async function main() {
  const [folder, portText] = process.argv.slice(2);
  if (!folder || !fs.existsSync(path.join(folder, 'index.html'))) {
    console.error('usage: node graphpath/page/serve.mjs FOLDER [PORT]   (FOLDER holds index.html)');
    process.exit(2);
  }
  const wanted = portText === undefined ? 8080 : Number(portText);
  let served;
  try {
    served = await serveFolder(folder, wanted);
  } catch (error) {
    if (error.code !== 'EADDRINUSE' || portText !== undefined) {
      throw error;
    }
    served = await serveFolder(folder, 0);
  }
  console.log(`graphpath web edition: ${served.url}  (Ctrl-C stops the server)`);
  if (fs.existsSync(path.join(folder, 'matrixpath.html'))) {
    console.log(`matrixpath web edition: ${served.url}matrixpath.html`);
  }
  const stop = () => {
    served.server.close(() => process.exit(0));
    served.server.closeAllConnections();
  };
  process.on('SIGINT', stop);
  process.on('SIGTERM', stop);
}

if (process.argv[1] && path.resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  main().catch((error) => {
    console.error(`graphpath web server: ${error.message}`);
    process.exit(1);
  });
}
