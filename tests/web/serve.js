// A small static file server for the browser test and the benchmark. It
// listens on 127.0.0.1 only, on a free port, and serves folders under URL
// prefixes:  node serve.js DIR [/prefix/=DIR ...]
// It prints its address as the first line of its output.
'use strict';

const crypto = require('node:crypto');
const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',  // needed for streaming compilation
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// mounts: [[urlPrefix, directory]], longest prefix first.
function serve(mounts) {
  const sorted = mounts
    .map(([prefix, dir]) => [prefix, path.resolve(dir)])
    .sort((a, b) => b[0].length - a[0].length);
  const server = http.createServer((request, response) => {
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      response.writeHead(405).end();
      return;
    }
    let urlPath;
    try {
      urlPath = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    const mount = sorted.find(([prefix]) => urlPath.startsWith(prefix));
    if (!mount) {
      response.writeHead(404).end();
      return;
    }
    const [prefix, root] = mount;
    let file = path.resolve(root, '.' + path.sep + urlPath.slice(prefix.length));
    if (file !== root && !file.startsWith(root + path.sep)) {  // no way out of the folder
      response.writeHead(403).end();
      return;
    }
    if (urlPath.endsWith('/')) file = path.join(file, 'index.html');
    fs.readFile(file, (error, data) => {
      if (error) {
        response.writeHead(404).end();
        return;
      }
      // Kept by the browser but checked again before each use, by the tag of
      // the file's content, as most static servers' answers are: a copy the
      // browser holds is confirmed without being sent again.
      const tag = `"${crypto.createHash('sha256').update(data).digest('base64url').slice(0, 22)}"`;
      const headers = { 'Cache-Control': 'no-cache', ETag: tag };
      if (request.headers['if-none-match'] === tag) {
        response.writeHead(304, headers).end();
        return;
      }
      response.writeHead(200, { ...headers, 'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream' });
      response.end(request.method === 'HEAD' ? undefined : data);
    });
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => resolve(server));
  });
}

function address(server) {
  return `http://127.0.0.1:${server.address().port}/`;
}

module.exports = { serve, address };

if (require.main === module) {
  const [root, ...rest] = process.argv.slice(2);
  if (!root) {
    console.error('usage: node serve.js DIR [/prefix/=DIR ...]');
    process.exit(2);
  }
  const mounts = [['/', root], ...rest.map((arg) => {
    const at = arg.indexOf('=');
    return [arg.slice(0, at), arg.slice(at + 1)];
  })];
  serve(mounts).then((server) => {
    console.log(address(server));
    const stop = () => server.close(() => process.exit(0));
    process.on('SIGTERM', stop);
    process.on('SIGINT', stop);
  });
}
