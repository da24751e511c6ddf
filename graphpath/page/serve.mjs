// A plain static file server for the web edition, on 127.0.0.1 only.
//   node graphpath/page/serve.mjs FOLDER [PORT]
// serves FOLDER on PORT (default 8080, or any free port when that one is taken) and prints the
// address. Imported by the page tests and the measurements, which start it on a free port.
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

// Resolves with { server, url } once the server listens; port 0 takes any free port.
export function serveFolder(folder, port = 0) {
  const root = path.resolve(folder);
  const server = http.createServer((request, response) => {
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    if (name.endsWith('/')) {
      name += 'index.html';
    }
    const file = path.join(root, path.normalize(name));
    if (file !== root && !file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405, { Allow: 'GET, HEAD' }).end();
      return;
    }
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
        return;
      }
      response.writeHead(200, {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Content-Length': data.length,
        'Cache-Control': 'no-cache',
      });
      response.end(request.method === 'HEAD' ? undefined : data);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      server.off('error', reject);
      resolve({ server, url: `http://127.0.0.1:${server.address().port}/` });
    });
  });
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
