// The page's first view: while the core is still on its way (its .wasm held
// back here), the page already shows a picture of the window as it is at the
// start, fitted where the stage will stand, hidden from assistive
// technology; once the core is in, the live stage stands there and the
// picture is gone. At the layout's own size the picture and the live page
// are the same pixels, at one and at two device pixels per CSS pixel.
//   node tests/web/first_view.test.mjs SITE
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { frames, startAll, waitFor } from './harness.mjs';

let env, work;
before(async () => {
  env = await startAll();
  work = mkdtempSync(join(tmpdir(), 'first-view-'));
});
after(async () => {
  await env?.stop();
  if (work) rmSync(work, { recursive: true, force: true });
});

// A page whose core is held back until `release()`.
async function held({ width, height, scale }) {
  const context = await env.browser.browser.newContext({ viewport: { width, height }, deviceScaleFactor: scale });
  const page = await context.newPage();
  let release;
  const core = new Promise((r) => (release = r));
  await page.route(/\.wasm$/, async (route) => {
    await core;
    await route.continue();
  });
  await page.goto(env.server.url);
  await waitFor(page, () => {
    const view = document.getElementById('first-view');
    return view?.complete && view.naturalWidth > 0;
  }, 10000);
  await frames(page, 2);
  return { page, context, release };
}

const differing = (a, b) => {
  const files = [a, b].map((png, i) => {
    const file = join(work, `${i}.png`);
    writeFileSync(file, png);
    return file;
  });
  // compare(1) says the count on stderr and exits 1 when pictures differ.
  try {
    execFileSync('compare', ['-metric', 'AE', ...files, 'null:'], { stdio: ['ignore', 'ignore', 'pipe'] });
    return 0;
  } catch (e) {
    const n = Number(String(e.stderr).trim());
    if (!Number.isFinite(n)) throw e;
    return n;
  }
};

for (const scale of [1, 2]) {
  test(`at ${scale} device pixels per CSS pixel the picture is the live window at the start`, async () => {
    const size = await (async () => {
      const t = await held({ width: 1600, height: 1200, scale });
      const s = await t.page.evaluate(() => {
        const v = document.getElementById('first-view');
        return [Number(v.getAttribute('width')), Number(v.getAttribute('height')), v.currentSrc];
      });
      t.release();
      await t.context.close();
      return s;
    })();
    // The picture at ratio 1 is written into the page; the others are files.
    assert.match(size[2], scale === 1 ? /^data:image\/webp;base64,/ : new RegExp(`/first-view-${scale}\\.webp$`),
      'the picture made for this ratio');
    const t = await held({ width: size[0], height: size[1], scale });
    try {
      assert.notEqual(await t.page.evaluate(() => document.documentElement.dataset.ready), 'true');
      const first = await t.page.screenshot();
      t.release();
      await waitFor(t.page, () => document.documentElement.dataset.ready === 'true', 20000);
      await frames(t.page, 2);
      assert.equal(await t.page.evaluate(() => document.getElementById('first-view')), null);
      const live = await t.page.screenshot();
      assert.equal(differing(first, live), 0);
    } finally {
      await t.context.close();
    }
  });
}

test('on a classroom screen: fitted where the stage stands, hidden from assistive technology, then gone', async () => {
  const t = await held({ width: 1366, height: 768, scale: 1 });
  try {
    const view = await t.page.evaluate(() => {
      const v = document.getElementById('first-view');
      const r = v.getBoundingClientRect();
      // The picture's box inside the element, as object-fit: contain puts it.
      const s = Math.min(r.width / v.naturalWidth, r.height / v.naturalHeight);
      const w = v.naturalWidth * s;
      const h = v.naturalHeight * s;
      return {
        box: [r.left + (r.width - w) / 2, r.top + (r.height - h) / 2, w, h],
        hidden: v.getAttribute('aria-hidden'),
        alt: v.alt,
        focused: document.activeElement === document.body,
      };
    });
    assert.equal(view.hidden, 'true');
    assert.equal(view.alt, '');
    assert.ok(view.focused, 'nothing of the picture takes the focus');
    const tree = await t.page.locator('body').ariaSnapshot();
    assert.doesNotMatch(tree, /img/, 'the picture is not in the accessibility tree');
    t.release();
    await waitFor(t.page, () => document.documentElement.dataset.ready === 'true', 20000);
    const stage = await t.page.evaluate(() => {
      const r = document.getElementById('stage').getBoundingClientRect();
      return [r.left, r.top, r.width, r.height];
    });
    view.box.forEach((v, i) => assert.ok(Math.abs(v - stage[i]) < 0.5, `box ${view.box} against the stage's ${stage}`));
    assert.equal(await t.page.evaluate(() => document.getElementById('first-view')), null);
    assert.equal(await t.page.evaluate(() => document.activeElement.className), 'gamen overlays');
  } finally {
    await t.context.close();
  }
});

test('a core that cannot start takes the picture away and says so; without scripts there is none', async () => {
  const context = await env.browser.browser.newContext({ viewport: { width: 1366, height: 768 } });
  try {
    const page = await context.newPage();
    const errors = [];
    page.on('console', (m) => m.type() === 'error' && errors.push(m.text()));
    // Bytes that are no WebAssembly, as from a folder half copied.
    await page.route(/\.wasm$/, (route) => route.fulfill({ status: 200, contentType: 'application/wasm', body: 'not a core' }));
    await page.goto(env.server.url);
    await waitFor(page, () => !document.getElementById('notice').hidden, 10000);
    const shown = await page.evaluate(() => ({
      view: document.getElementById('first-view'),
      notice: document.getElementById('notice').textContent,
      role: document.getElementById('notice').getAttribute('role'),
      ready: document.documentElement.dataset.ready,
    }));
    assert.equal(shown.view, null);
    assert.match(shown.notice, /^このブラウザーでは円周角の定理を動かせません。/);
    assert.equal(shown.role, 'alert');
    assert.notEqual(shown.ready, 'true');
    assert.ok(errors.length > 0, 'the reason is in the console');
  } finally {
    await context.close();
  }
  const off = await env.browser.browser.newContext({ viewport: { width: 1366, height: 768 }, javaScriptEnabled: false });
  try {
    const page = await off.newPage();
    await page.goto(env.server.url);
    assert.equal(await page.locator('#first-view').isVisible(), false);
    assert.equal(await page.locator('#no-script').textContent(), 'このページを使うには JavaScript を有効にしてください。');
    assert.ok(await page.locator('#no-script').isVisible());
  } finally {
    await off.close();
  }
});

test('a page whose script never comes says, after a while, that it is still loading; a started page never does', async () => {
  const context = await env.browser.browser.newContext({ viewport: { width: 1366, height: 768 } });
  try {
    const page = await context.newPage();
    await page.route(/lesson\.js$/, (route) => route.abort());
    await page.goto(env.server.url);
    const wait = page.locator('#still-loading');
    assert.equal(await wait.isVisible(), false, 'not at once');
    await waitFor(page, () => getComputedStyle(document.getElementById('still-loading')).visibility === 'visible', 10000);
    assert.match(await wait.textContent(), /^読み込んでいます。/);
    assert.equal(await wait.getAttribute('role'), 'status');
    const started = await context.newPage();
    await started.goto(env.server.url);
    await waitFor(started, () => document.documentElement.dataset.ready === 'true', 20000);
    assert.equal(await started.evaluate(() => document.getElementById('still-loading')), null);
  } finally {
    await context.close();
  }
});
