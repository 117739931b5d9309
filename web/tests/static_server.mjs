// A static file server on 127.0.0.1 for the browser tests: folders by URL prefix, no
// listing, nothing outside them.
import http from 'node:http';
import { readFile } from 'node:fs/promises';
import path from 'node:path';

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.ttf': 'font/ttf', '.txt': 'text/plain; charset=utf-8',
  '.png': 'image/png', '.json': 'application/json',
};

// folders: { '/': dir, '/tests/': dir2 } (longest prefix first wins). `missing` lists the
// paths asked for that it had nothing for.
export async function serveFolders(folders) {
  const prefixes = Object.keys(folders).sort((a, b) => b.length - a.length);
  const missing = [];
  const notFound = (res, name) => {
    missing.push(name);
    res.writeHead(404).end();
  };
  const server = http.createServer(async (req, res) => {
    const url = new URL(req.url, 'http://localhost');
    let name = decodeURIComponent(url.pathname);
    if (name.endsWith('/')) name += 'index.html';
    const prefix = prefixes.find((p) => name.startsWith(p));
    const dir = prefix && path.resolve(folders[prefix]);
    const file = dir && path.resolve(dir, '.' + name.slice(prefix.length - 1));
    if (!file || !file.startsWith(dir + path.sep)) {
      notFound(res, name);
      return;
    }
    try {
      const body = await readFile(file);
      res.writeHead(200, { 'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' });
      res.end(body);
    } catch {
      notFound(res, name);
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { port: server.address().port, missing, close: () => new Promise((r) => server.close(r)) };
}
