// A static file server for the page on 127.0.0.1 only, for scripts/web and the browser tests:
//   node web/serve.js ROOT [PORT]     (PORT 0, the default, takes a free one)
// Prints "serving ROOT at http://127.0.0.1:PORT/" once it listens. Serves files under ROOT only
// (no listing, nothing outside it), compressed with gzip when the browser accepts it, as a static
// host would; no special headers are needed (the page uses no threads). A test may mount other
// folders under a prefix of the address (`mounts`: {'/golden/': DIR}).
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.png': 'image/png', '.json': 'application/json', '.script': 'text/plain; charset=utf-8',
  '.txt': 'text/plain; charset=utf-8',
};

function serve(root, port, onListening, mounts = {}) {
  root = fs.realpathSync(root);
  const roots = Object.entries(mounts).map(([prefix, dir]) => [prefix, fs.realpathSync(dir)]);
  const cache = new Map();  // gzip of each file, made once per version of it
  const server = http.createServer((req, res) => {
    if (req.method !== 'GET' && req.method !== 'HEAD') { res.writeHead(405); res.end(); return; }
    let rel;
    try { rel = decodeURIComponent(new URL(req.url, 'http://x').pathname); } catch (e) { res.writeHead(400); res.end(); return; }
    if (rel.endsWith('/')) rel += 'index.html';
    let base = root;
    for (const [prefix, dir] of roots) {
      if (rel.startsWith(prefix)) { base = dir; rel = rel.slice(prefix.length - 1); break; }
    }
    const file = path.join(base, path.normalize(rel));
    let real;
    try { real = fs.realpathSync(file); } catch (e) { res.writeHead(404); res.end('not found\n'); return; }
    if (real !== base && !real.startsWith(base + path.sep)) { res.writeHead(404); res.end('not found\n'); return; }
    const stat = fs.statSync(real);
    if (!stat.isFile()) { res.writeHead(404); res.end('not found\n'); return; }
    const headers = { 'Content-Type': TYPES[path.extname(real)] || 'application/octet-stream', 'Cache-Control': 'no-cache' };
    let body = fs.readFileSync(real);
    if (/\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
      const key = real + ':' + stat.mtimeMs + ':' + stat.size;
      if (!cache.has(key)) cache.set(key, zlib.gzipSync(body, { level: 6 }));
      body = cache.get(key);
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === 'HEAD' ? undefined : body);
  });
  server.listen(port, '127.0.0.1', () => onListening(server, server.address().port));
  return server;
}

module.exports = { serve };

if (require.main === module) {
  const root = process.argv[2];
  const port = Number(process.argv[3] || 0);
  if (!root || !fs.existsSync(root)) {
    console.error('usage: node web/serve.js ROOT [PORT] (ROOT: the built page, build-web/page)');
    process.exit(2);
  }
  serve(root, port, (server, p) => console.log(`serving ${root} at http://127.0.0.1:${p}/`));
}
