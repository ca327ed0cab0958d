// Serves a folder of static files on localhost, as any static web server would serve the browser
// edition. Usage: node serve.js DIR [PORT]   (PORT 0: any free port). Prints the address.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
};

// Whether an Accept-Encoding header takes gzip (not refused with q=0).
function acceptsGzip(header) {
  return String(header || '')
    .split(',')
    .some((part) => {
      const [name, ...params] = part.trim().toLowerCase().split(';');
      if (name !== 'gzip' && name !== '*') return false;
      const q = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
      return !q || Number(q.slice(2)) > 0;
    });
}

function serve(root, port, host) {
  const base = path.resolve(root);
  const server = http.createServer((req, res) => {
    let rel;
    try {
      rel = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    } catch (e) {
      res.writeHead(400).end();
      return;
    }
    if (rel.endsWith('/')) rel += 'index.html';
    const file = path.join(base, path.normalize(rel));
    if (!file.startsWith(base + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    fs.stat(file, (err, st) => {
      if (err || !st.isFile()) {
        res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
        return;
      }
      const send = (body, size, encoding) => {
        const headers = {
          'Content-Type': types[path.extname(file)] || 'application/octet-stream',
          'Content-Length': size,
          'Cache-Control': 'no-cache',
          Vary: 'Accept-Encoding',
        };
        if (encoding) headers['Content-Encoding'] = encoding;
        res.writeHead(200, headers);
        if (req.method === 'HEAD') res.end();
        else fs.createReadStream(body).pipe(res);
      };
      // The build's compressed copy, when the browser takes gzip and the copy is not older than the file.
      if (!acceptsGzip(req.headers['accept-encoding'])) {
        send(file, st.size, '');
        return;
      }
      fs.stat(file + '.gz', (gzErr, gz) => {
        if (!gzErr && gz.isFile() && gz.mtimeMs >= st.mtimeMs) send(file + '.gz', gz.size, 'gzip');
        else send(file, st.size, '');
      });
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

module.exports = { serve, acceptsGzip };

if (require.main === module) {
  const [root, portText] = process.argv.slice(2);
  if (!root) {
    console.error('usage: node serve.js DIR [PORT]');
    process.exit(64);
  }
  serve(root, Number(portText || 8080), '127.0.0.1').then(
    (server) => {
      console.log(`Petalfold Matgo is served at http://localhost:${server.address().port}/ (Ctrl+C stops)`);
    },
    (err) => {
      console.error(`petalfold: cannot serve on port ${portText}: ${err.message}`);
      process.exit(1);
    });
}
