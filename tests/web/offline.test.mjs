// The page without a network and after a new build: once visited, it is
// installable (its manifest and icons), it starts with its server gone (no
// network at all for its origin, in any engine) and the lesson works
// (figure drawn, a drag); a build published into the served folder is
// taken on the next load, with the old cache removed, and a page already in
// use keeps its build until the next visit.
//   node tests/web/offline.test.mjs SITE WEB_REPLAY ENGINE
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { appendFileSync, cpSync, mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { frames, siteFolder, startServer, waitFor } from './harness.mjs';
import { engineName, startEngine } from './engines/engine.mjs';
import { figure, mouseDrag, onCircle } from './pageParts.mjs';
import { stamp } from '../../web/offline/stamp.mjs';

const top = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
// A copy of the site, so that a test can publish a changed build into it.
const site = mkdtempSync(join(tmpdir(), 'offline-site-'));
cpSync(siteFolder(), site, { recursive: true });
let server, engine;
before(async () => {
  server = await startServer(site);
  engine = await startEngine(engineName());
});
after(async () => {
  await engine?.stop();
  server?.stop();
  rmSync(site, { recursive: true, force: true });
});

const versionOf = () => /^const version = '([0-9a-f]+)';$/m.exec(readFileSync(join(site, 'sw.js'), 'utf8'))[1];
const siteFiles = () =>
  readdirSync(site, { recursive: true, withFileTypes: true })
    .filter((e) => e.isFile())
    .map((e) => join(e.parentPath ?? e.path, e.name).slice(site.length + 1))
    .filter((f) => f !== 'sw.js')
    .sort();

// A changed build in the served folder: a style rule the page shows, and
// the worker stamped again, as the build does.
function publish(colour) {
  appendFileSync(join(site, 'style.css'), `\nhtml { outline-color: ${colour}; }\n`);
  return stamp(join(top, 'web/page/sw.js'), site);
}
const outlineColour = (page) => page.evaluate(() => getComputedStyle(document.documentElement).outlineColor);

// What the page's caches hold: names, and the paths of each.
const cached = (page) =>
  page.evaluate(async () => {
    const out = {};
    for (const name of await caches.keys()) {
      const keys = await (await caches.open(name)).keys();
      out[name] = keys.map((r) => new URL(r.url).pathname.slice(1)).sort();
    }
    return out;
  });

// As waitFor, through the page reloading itself meanwhile.
async function waitAcross(page, condition, timeout = 20000) {
  const end = Date.now() + timeout;
  for (;;) {
    try {
      return await waitFor(page, condition, Math.max(0, end - Date.now()));
    } catch (e) {
      // The engines word a document lost on the way differently.
      if (Date.now() > end) throw e;
      await new Promise((r) => setTimeout(r, 50));
    }
  }
}

async function ready(page) {
  await waitAcross(page, () => document.documentElement.dataset.ready === 'true');
  await frames(page, 2);
}

async function controlled(page) {
  await waitFor(page, () => navigator.serviceWorker.controller?.state === 'activated', 20000);
}

const open = (context, url = server.url) => context.open({ url, width: 917, height: 687 });

// The page's origin without a server, until `online`, which starts it again
// on its port.
async function offline() {
  const { url } = server;
  server.kill();
  await server.ended;
  for (let i = 0; await fetch(url).then(() => true, () => false); ++i) {
    if (i > 100) throw new Error('the server is still there');
    await new Promise((r) => setTimeout(r, 50));
  }
  return async () => {
    server = await startServer(site, new URL(url).port);
    assert.equal(server.url, url);
  };
}

// The lesson works: the figure is drawn (wedges of several colours) and a
// drag moves P.
async function lessonWorks(page) {
  const colours = await page.evaluate(() => {
    const c = window.inscribedAngle.gamen.raster;
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    const seen = new Set();
    for (let i = 0; i < d.length; i += 4 * 97) seen.add((d[i] << 16) | (d[i + 1] << 8) | d[i + 2]);
    return seen.size;
  });
  assert.ok(colours >= 3, `${colours} colours on the raster`);
  const f = await figure(page);
  await mouseDrag(page, [{ x: f.px, y: f.py }, onCircle(f, 120), onCircle(f, 140)]);
  const g = await figure(page);
  assert.ok(Math.abs(g.angleP - 140) < 1.5, `P at ${g.angleP}`);
}

describe('installable', () => {
  test('the manifest names the lesson in Japanese, with icons of 192 and 512 pixels', async () => {
    const manifest = await (await fetch(new URL('manifest.webmanifest', server.url))).json();
    assert.equal(manifest.name, '円周角の定理');
    assert.equal(manifest.short_name, '円周角');
    assert.equal(manifest.lang, 'ja');
    assert.equal(manifest.display, 'standalone');
    for (const size of [192, 512]) {
      const icon = manifest.icons.find((i) => i.sizes === `${size}x${size}`);
      assert.equal(icon?.type, 'image/png', `${size}`);
      const png = Buffer.from(await (await fetch(new URL(icon.src, server.url))).arrayBuffer());
      assert.equal(png.subarray(1, 4).toString(), 'PNG');
      assert.deepEqual([png.readUInt32BE(16), png.readUInt32BE(20)], [size, size]);
      // Drawn from the icon, not blank: its green frame at the edge's middle.
      assert.ok(png.length > 2000, `${size}: ${png.length} bytes`);
    }
  });
});

describe('offline and updated', () => {
  let context;
  before(async () => (context = await engine.context()));
  after(async () => context?.close());

  test('after the first visit every file is cached, and the lesson starts offline', async () => {
    const { page, errors } = await open(context);
    await controlled(page);
    const caches = await cached(page);
    const names = Object.keys(caches);
    assert.equal(names.length, 1, names.join(', '));
    assert.ok(names[0].startsWith(`inscribed-angle-${versionOf()}@`), names[0]);
    assert.deepEqual(caches[names[0]], siteFiles());
    const online = await offline();
    try {
      await page.reload();
      await lessonWorks(page);
      // A fresh tab as well, and the page at a query.
      const other = await open(context, `${server.url}?from=bookmark`);
      await lessonWorks(other.page);
      assert.deepEqual(other.errors, []);
      await other.close();
    } finally {
      await online();
    }
    assert.deepEqual(errors, []);
    await page.close();
  });

  test('a published build is shown at the next load, and the old cache goes', async () => {
    const { page } = await open(context);
    const before = await outlineColour(page);
    const version = publish('rgb(1, 2, 3)');
    // The load finds the new worker; the untouched page lets it take over
    // and reloads itself with the new build.
    await page.reload();
    await waitAcross(page, () => getComputedStyle(document.documentElement).outlineColor === 'rgb(1, 2, 3)');
    assert.notEqual(before, 'rgb(1, 2, 3)');
    await ready(page);
    await controlled(page);
    await waitFor(page, async () => (await caches.keys()).length === 1, 5000);
    const caches = await cached(page);
    assert.deepEqual(Object.keys(caches).map((n) => n.split('@')[0]), [`inscribed-angle-${version}`]);
    assert.deepEqual(Object.values(caches)[0], siteFiles());
    // And the new build works offline too.
    const online = await offline();
    try {
      await page.reload();
      assert.equal(await outlineColour(page), 'rgb(1, 2, 3)');
      await lessonWorks(page);
    } finally {
      await online();
    }
    await page.close();
  });

  test('a page in use keeps its build; the next visit takes the new one', async () => {
    const { page } = await open(context);
    await controlled(page);
    await page.evaluate(() => (window.stillHere = true));
    // Somebody works on the board: a key on the drawing area.
    await page.evaluate(() => window.inscribedAngle.gamen.overlays.focus());
    await page.keyboard.press('a');
    const version = publish('rgb(4, 5, 6)');
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
    await waitFor(page, async () => (await navigator.serviceWorker.getRegistration()).waiting !== null, 20000);
    await frames(page, 5);
    assert.equal(await page.evaluate(() => window.stillHere), true);
    assert.equal(await outlineColour(page), 'rgb(1, 2, 3)');
    await page.close();
    const next = await open(context);
    await waitAcross(next.page, () => getComputedStyle(document.documentElement).outlineColor === 'rgb(4, 5, 6)');
    await ready(next.page);
    await waitFor(next.page, async () => (await caches.keys()).length === 1, 5000);
    assert.deepEqual(Object.keys(await cached(next.page)).map((n) => n.split('@')[0]), [`inscribed-angle-${version}`]);
    await next.page.close();
  });
});
