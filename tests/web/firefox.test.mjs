// The page in Firefox ESR (Debian's firefox-esr, headless), driven through
// WebDriver BiDi from puppeteer-core, which downloads no browser; the test
// starts and stops it and the page's server by process id. The page starts
// without an error and asks nothing of another origin; its canvas holds the
// core's raster byte for byte before and after a drag (web-replay runs the
// native core through the same events); a finger drags as the mouse does;
// keys turn the figure; the print style sheet gives one landscape page of
// the window alone; and once visited, the page starts with its server gone.
//   node tests/web/firefox.test.mjs SITE WEB_REPLAY
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, readlinkSync, realpathSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';
import { frames, startServer, waitFor } from './harness.mjs';
import { clientPoint, control, description, differences, figure, mouseDrag, nativeReplay, onCircle, rasterPixels, sameAsNative as sharedSameAsNative } from './pageParts.mjs';

const firefox = '/usr/bin/firefox-esr';
const replay = process.argv[3];
let server, browser, pid, work;

before(async () => {
  server = await startServer();
  work = mkdtempSync(join(tmpdir(), 'firefox-test-'));
  browser = await puppeteer.launch({
    browser: 'firefox',
    protocol: 'webDriverBiDi',
    executablePath: firefox,
    headless: true,
    // Nothing of the browser's own reaches the network during the test.
    extraPrefsFirefox: {
      'network.connectivity-service.enabled': false,
      'browser.safebrowsing.update.enabled': false,
      'app.update.disabledForTesting': true,
    },
  });
  pid = browser.process()?.pid;
});
after(async () => {
  await browser?.close().catch(() => {});
  try {
    if (pid) process.kill(pid, 'SIGTERM');
  } catch {
    // Already gone.
  }
  server?.stop();
  if (work) rmSync(work, { recursive: true, force: true });
});

async function open({ width = 917, height = 687, touch = false } = {}) {
  const page = await browser.newPage();
  await page.setViewport({ width, height, hasTouch: touch });
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => {
    if (m.type() === 'error') errors.push(m.text());
  });
  const requests = [];
  page.on('request', (r) => requests.push(r.url()));
  await page.goto(server.url);
  await waitFor(page, () => document.documentElement.dataset.ready === 'true', 20000);
  await frames(page, 2);
  return { page, errors, requests };
}

const sameAsNative = (page, ratio, events) => sharedSameAsNative(page, replay, ratio, events);

describe('in Firefox ESR', () => {
  let p;
  before(async () => (p = await open()));
  after(async () => p?.page.close());

  test('it is Debian\'s firefox-esr, headless', async () => {
    assert.match(await browser.version(), /^firefox\/\d+/i);
    assert.match(await p.page.evaluate(() => navigator.userAgent), /Firefox\/\d+/);
    // The process puppeteer started is the installed browser itself.
    assert.equal(readlinkSync(`/proc/${pid}/exe`), realpathSync(firefox));
    assert.ok(readFileSync(`/proc/${pid}/cmdline`, 'utf8').split('\0').includes('--headless'));
  });

  test('the page starts, in Japanese, without an error, from its own origin alone', async () => {
    assert.equal(await p.page.evaluate(() => document.title), '円周角の定理\u3000\u3000 by t.Vaskel');
    assert.equal(await p.page.evaluate(() => document.documentElement.lang), 'ja');
    assert.deepEqual(p.errors, []);
    const origin = new URL(server.url).origin;
    assert.deepEqual(p.requests.filter((u) => new URL(u).origin !== origin), []);
    assert.ok(p.requests.some((u) => u.endsWith('.wasm')));
    await sameAsNative(p.page, 1, []);
  });

  test('P follows the mouse; readouts and raster are the core\'s', async () => {
    await p.page.click('[data-name="Check2(0)"] input');
    await p.page.click('[data-name="Check2(1)"] input');
    const f = await figure(p.page);
    const path = [{ x: f.px, y: f.py }];
    for (let a = 115; a <= 160; a += 5) path.push(onCircle(f, a));
    const rounded = (await Promise.all(path.map((q) => clientPoint(p.page, q.x, q.y)))).map((c) => ({ x: Math.round(c.x), y: Math.round(c.y) }));
    await p.page.mouse.move(rounded[0].x, rounded[0].y);
    await p.page.mouse.down();
    for (const c of rounded.slice(1)) await p.page.mouse.move(c.x, c.y);
    await p.page.mouse.up();
    await frames(p.page, 2);
    const g = await figure(p.page);
    assert.ok(Math.abs(g.angleP - 160) < 1.5, `P at ${g.angleP}`);
    const names = await p.page.evaluate(() => window.inscribedAngle.layout.controls.map((c) => c.name));
    const origin = await p.page.evaluate(() => {
      const r = window.inscribedAngle.gamen.overlays.getBoundingClientRect();
      return { x: r.left, y: r.top };
    });
    const at = (c) => `${c.x - origin.x} ${c.y - origin.y}`;
    const events = [
      `set ${names.indexOf('Check2(0)')} 1`, `set ${names.indexOf('Check2(1)')} 1`,
      `press 1 0 ${at(rounded[0])}`,
      ...rounded.slice(1).map((c) => `move 1 0 ${at(c)}`),
      `release 1 0 ${at(rounded.at(-1))}`,
    ];
    const native = await sameAsNative(p.page, 1, events);
    for (const name of ['Label5(0)', 'Label5(1)', 'Label6(0)', 'Label6(1)']) {
      const shown = await control(p.page, name);
      assert.equal(shown.caption, native.controls[name].caption, name);
      assert.equal(shown.visible, native.controls[name].visible, name);
    }
    assert.equal(native.description, await description(p.page));
  });

  test('keys on the drawing area turn A', async () => {
    await p.page.click('canvas.overlays');
    await p.page.keyboard.press('a');
    const before = (await figure(p.page)).angleA;
    for (let i = 0; i < 10; ++i) await p.page.keyboard.press('ArrowRight');
    await frames(p.page, 1);
    const f = await figure(p.page);
    assert.equal(f.keyPoint, 2);
    assert.notEqual(f.angleA, before);
    assert.equal(Math.abs(f.angleA - before) % 360, 10);
  });
});

test('a finger drags P as the mouse does', async () => {
  const t = await open({ touch: true });
  try {
    const f = await figure(t.page);
    const points = [{ x: f.px, y: f.py }, onCircle(f, 120), onCircle(f, 135), onCircle(f, 150)];
    const client = await Promise.all(points.map((q) => clientPoint(t.page, q.x, q.y)));
    await t.page.evaluate(() => {
      window.pointerTypes = [];
      addEventListener('pointerdown', (e) => window.pointerTypes.push(e.pointerType), { capture: true });
    });
    await t.page.touchscreen.touchStart(client[0].x, client[0].y);
    for (const c of client.slice(1)) await t.page.touchscreen.touchMove(c.x, c.y);
    await t.page.touchscreen.touchEnd();
    await frames(t.page, 2);
    assert.deepEqual(await t.page.evaluate(() => window.pointerTypes), ['touch']);
    const g = await figure(t.page);
    assert.ok(Math.abs(g.angleP - 150) < 1.5, `P at ${g.angleP}`);
    assert.deepEqual(t.errors, []);
  } finally {
    await t.page.close();
  }
});

test('printed: one landscape page with the window\'s captions and nothing around it', async () => {
  const t = await open({ width: 1366, height: 768 });
  try {
    const file = join(work, 'page.pdf');
    writeFileSync(file, await t.page.pdf({ format: 'A4', landscape: true, printBackground: true }));
    const info = execFileSync('pdfinfo', [file], { encoding: 'utf8' });
    assert.match(info, /Pages:\s+1\n/);
    const text = execFileSync('pdftotext', ['-layout', file, '-'], { encoding: 'utf8' });
    for (const caption of ['初期画面', 'メモは消去される', '跡を残す', '印刷', '終了']) assert.ok(text.includes(caption), caption);
    assert.ok(!text.includes('名前を入力'), 'no dialog on the page');
  } finally {
    await t.page.close();
  }
});

test('once visited, the page starts with its server gone', async () => {
  const t = await open();
  await waitFor(t.page, () => navigator.serviceWorker.controller?.state === 'activated', 20000);
  server.stop();
  for (let i = 0; await fetch(server.url).then(() => true, () => false); ++i) {
    if (i > 100) throw new Error('the server is still there');
    await new Promise((r) => setTimeout(r, 50));
  }
  await t.page.reload();
  await waitFor(t.page, () => document.documentElement.dataset.ready === 'true', 20000);
  await frames(t.page, 2);
  const f = await figure(t.page);
  await mouseDrag(t.page, [{ x: f.px, y: f.py }, onCircle(f, 120), onCircle(f, 140)]);
  const g = await figure(t.page);
  assert.ok(Math.abs(g.angleP - 140) < 1.5, `P at ${g.angleP}`);
  await t.page.close();
});
