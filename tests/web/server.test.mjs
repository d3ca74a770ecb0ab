// The page's static server: the files of its folder with the types a
// browser needs (the module as JavaScript, the core as application/wasm,
// the fonts as WOFF2), nothing outside the folder, and only reading.
//   node tests/web/server.test.mjs SITE
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { request } from 'node:http';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gunzipSync } from 'node:zlib';
import { siteFolder, startServer } from './harness.mjs';
import { fileFor } from '../../web/serve.mjs';

let server;
before(async () => (server = await startServer()));
after(() => server?.stop());

const get = (path, method = 'GET') => fetch(new URL(path, server.url), { method });
// A request with its path as written, which fetch() would normalise.
const raw = (path) =>
  new Promise((done, fail) => {
    const { hostname, port } = new URL(server.url);
    request({ hostname, port, path }, (r) => {
      r.resume();
      done(r.statusCode);
    })
      .on('error', fail)
      .end();
  });

test('files with their types', async () => {
  const table = [
    ['/', 'text/html; charset=utf-8'],
    ['/index.html', 'text/html; charset=utf-8'],
    ['/style.css', 'text/css; charset=utf-8'],
    ['/js/lesson.js', 'text/javascript; charset=utf-8'],
    ['/first-view-2.webp', 'image/webp'],
    ['/inscribed-angle-core.wasm', 'application/wasm'],
    ['/fonts/gothic.woff2', 'font/woff2'],
    ['/manifest.webmanifest', 'application/manifest+json; charset=utf-8'],
  ];
  for (const [path, type] of table) {
    const r = await get(path);
    assert.equal(r.status, 200, path);
    assert.equal(r.headers.get('content-type'), type, path);
    assert.ok((await r.arrayBuffer()).byteLength > 0, path);
  }
  const wasm = new Uint8Array(await (await get('/inscribed-angle-core.wasm')).arrayBuffer());
  assert.deepEqual([...wasm.subarray(0, 4)], [0, 0x61, 0x73, 0x6d]);
});

test('nothing outside the folder, nothing missing, and no writing', async () => {
  for (const path of ['/../package.json', '/%2e%2e/package.json', '/js/../../serve.mjs', '/..%2fserve.mjs', '/no-such-file', '/js/', '/%ff'])
    assert.equal(await raw(path), 404, path);
  const table = [
    ['/', '/site/index.html'],
    ['/js/main.js?v=1', '/site/js/main.js'],
    ['/a/../b.css', '/site/b.css'],
    ['/../x', null],
    ['/..%2fx', null],
    ['/%2e%2e/x', null],
    ['/%zz', null],
  ];
  for (const [url, file] of table) assert.equal(fileFor('/site', url), file, url);
  assert.equal((await get('/index.html', 'POST')).status, 405);
  assert.equal((await get('/index.html', 'PUT')).status, 405);
  const head = await get('/index.html', 'HEAD');
  assert.equal(head.status, 200);
  assert.equal((await head.arrayBuffer()).byteLength, 0);
});

test('text and the core compressed when the browser takes gzip, the same bytes once unpacked', async () => {
  const asked = (path, encoding) =>
    new Promise((done, fail) => {
      const { hostname, port } = new URL(server.url);
      request({ hostname, port, path, headers: encoding ? { 'Accept-Encoding': encoding } : {} }, (r) => {
        const parts = [];
        r.on('data', (d) => parts.push(d));
        r.on('end', () => done({ headers: r.headers, body: Buffer.concat(parts) }));
      })
        .on('error', fail)
        .end();
    });
  for (const [path, packed] of [['/inscribed-angle-core.wasm', true], ['/js/lesson.js', true], ['/index.html', true], ['/fonts/gothic.woff2', false], ['/icons/icon-192.png', false]]) {
    const file = readFileSync(join(siteFolder(), path.slice(1)));
    const r = await asked(path, 'gzip, deflate, br');
    assert.equal(r.headers['content-encoding'], packed ? 'gzip' : undefined, path);
    assert.equal(Number(r.headers['content-length']), r.body.length, path);
    assert.ok((packed ? gunzipSync(r.body) : r.body).equals(file), path);
    if (packed) assert.ok(r.body.length < file.length, path);
    // Without gzip in the request, the file as it is.
    const plain = await asked(path, 'br');
    assert.equal(plain.headers['content-encoding'], undefined, path);
    assert.ok(plain.body.equals(file), path);
  }
});

test('a file changed after it was sent compressed is sent as it is now', async () => {
  const folder = mkdtempSync(join(tmpdir(), 'served-'));
  const own = await startServer(folder);
  try {
    const unpacked = async () => {
      const r = await fetch(new URL('a.js', own.url), { headers: { 'Accept-Encoding': 'gzip' } });
      return r.text();
    };
    writeFileSync(join(folder, 'a.js'), 'const a = 1;\n'.repeat(50));
    assert.equal(await unpacked(), 'const a = 1;\n'.repeat(50));
    writeFileSync(join(folder, 'a.js'), 'const b = 22;\n'.repeat(50));
    assert.equal(await unpacked(), 'const b = 22;\n'.repeat(50));
  } finally {
    own.stop();
    rmSync(folder, { recursive: true, force: true });
  }
});
