// The figure as a picture on the page: Ctrl+C on the drawing area puts a
// PNG on the clipboard (read back through the clipboard's permission), and
// Ctrl+S downloads one named "円周角の定理.png"; both hold exactly the
// pixels the drawing area shows, raster and overlays, without the focus
// mark, at the canvas's device pixels, and say their resolution. Where the
// asynchronous clipboard is refused the page's copy event carries it; on
// Apple's devices Cmd+C copies as well. (That the drawing area's
// description names the keys: layout.test.mjs.)
//   node tests/web/picture.test.mjs SITE WEB_REPLAY ENGINE
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { frames, startAll } from './harness.mjs';
import { engineName } from './engines/engine.mjs';
import { differences } from './pageParts.mjs';
import { check } from './roles.mjs';

let env;
before(async () => (env = await startAll(engineName())));
after(async () => env?.stop());

// As an iPad's browser tells it.
function asApple() {
  Object.defineProperty(Navigator.prototype, 'platform', { get: () => 'MacIntel' });
  Object.defineProperty(Navigator.prototype, 'userAgentData', { get: () => undefined });
}

// A page with lines, arcs and labels over the raster, its clipboard open to
// the test (the engine's part); `apple` makes it an Apple device's.
async function lesson(scale, apple = false) {
  const p = await env.open({ width: 917, height: 687, scale, init: apple ? asApple : undefined });
  for (const name of ['中心角', '円周角']) await check(p.page, 'checkbox', name);
  await p.page.evaluate(watchClipboard);
  await p.page.evaluate(() => window.inscribedAngle.gamen.overlays.focus());
  await frames(p.page, 2);
  return p;
}

// What the page hands the asynchronous clipboard, noted as it goes there:
// the types of each write, its PNG, and whether the clipboard took it. An
// engine whose clipboard gives no picture back to a page (Firefox's
// headless one keeps text alone) is seen to take it here.
function watchClipboard() {
  window.clipboardWrites = [];
  const write = navigator.clipboard.write.bind(navigator.clipboard);
  navigator.clipboard.write = (items) => {
    const record = { types: items.flatMap((i) => i.types), taken: false };
    window.clipboardWrites.push(record);
    // Handed on at once, while the key's permission to write lasts.
    const written = write(items);
    const png = items.find((i) => i.types.includes('image/png'));
    const noted = png ? png.getType('image/png').then(async (blob) => {
      const bytes = new Uint8Array(await blob.arrayBuffer());
      let text = '';
      for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      record.png = btoa(text);
    }) : Promise.resolve();
    return written.then(
      async () => {
        await noted;
        record.taken = true;
      },
      (e) => {
        record.refused = true;
        throw e;
      },
    );
  };
}

// Ctrl+C (or `chord`) on the area, once the clipboard is emptied; waits
// until the clipboard holds something new. Whether a PNG went there.
async function copy(page, chord = 'Control+c') {
  await page.evaluate(() => {
    window.clipboardWrites.length = 0;
    return navigator.clipboard.writeText('');
  });
  await page.keyboard.press(chord);
  const end = Date.now() + 5000;
  for (;;) {
    const { types, taken } = await page.evaluate(async () => ({
      types: (await navigator.clipboard.read()).flatMap((i) => i.types),
      taken: window.clipboardWrites.some((w) => w.taken && w.types.includes('image/png')),
    }));
    if (types.includes('image/png') || types.includes('text/html') || taken) return types.includes('image/png') || taken;
    if (Date.now() > end) return false;
    await new Promise((r) => setTimeout(r, 50));
  }
}

// What the drawing area shows: the overlay canvas over the raster canvas.
function shownPixels(page) {
  return page.evaluate(() => {
    const g = window.inscribedAngle.gamen;
    const c = document.createElement('canvas');
    c.width = g.raster.width;
    c.height = g.raster.height;
    const ctx = c.getContext('2d');
    ctx.drawImage(g.raster, 0, 0);
    ctx.drawImage(g.overlays, 0, 0);
    const d = ctx.getImageData(0, 0, c.width, c.height).data;
    let text = '';
    for (let i = 0; i < d.length; i += 0x8000) text += String.fromCharCode.apply(null, d.subarray(i, i + 0x8000));
    return { width: c.width, height: c.height, data: text };
  });
}

// A PNG's pixels as the browser decodes it, with its size.
function decoded(page, png) {
  return page.evaluate(async (b64) => {
    const bytes = Uint8Array.from(atob(b64), (ch) => ch.charCodeAt(0));
    const image = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const c = document.createElement('canvas');
    c.width = image.width;
    c.height = image.height;
    const ctx = c.getContext('2d');
    ctx.drawImage(image, 0, 0);
    const d = ctx.getImageData(0, 0, c.width, c.height).data;
    let text = '';
    for (let i = 0; i < d.length; i += 0x8000) text += String.fromCharCode.apply(null, d.subarray(i, i + 0x8000));
    return { width: c.width, height: c.height, data: text };
  }, png.toString('base64'));
}

// The PNG on the clipboard, as a file or, from the copy event, in HTML;
// where the engine gives no picture back, the one the clipboard took.
async function clipboardPng(page) {
  if (!env.engine.clipboardImages) {
    const taken = await page.evaluate(() => window.clipboardWrites.find((w) => w.taken && w.png)?.png);
    if (taken) return { from: 'file', png: Buffer.from(taken, 'base64') };
  }
  const { png, html } = await page.evaluate(async () => {
    const items = await navigator.clipboard.read();
    const item = items.find((i) => i.types.includes('image/png')) ?? items[0];
    if (item.types.includes('image/png')) {
      const bytes = new Uint8Array(await (await item.getType('image/png')).arrayBuffer());
      let text = '';
      for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
      return { png: btoa(text) };
    }
    return { html: item.types.includes('text/html') ? await (await item.getType('text/html')).text() : '' };
  });
  if (png) return { from: 'file', png: Buffer.from(png, 'base64') };
  const m = /data:image\/png;base64,([A-Za-z0-9+/=]+)/.exec(html);
  assert.ok(m, `no picture on the clipboard: ${html.slice(0, 200)}`);
  return { from: 'html', png: Buffer.from(m[1], 'base64') };
}

// The dots per metre a PNG says it has, from its pHYs chunk.
function dotsPerMetre(png) {
  assert.equal(png.subarray(1, 4).toString('latin1'), 'PNG');
  for (let at = 8; at < png.length; ) {
    const length = png.readUInt32BE(at);
    const type = png.subarray(at + 4, at + 8).toString('latin1');
    if (type === 'pHYs') return [png.readUInt32BE(at + 8), png.readUInt32BE(at + 12), png[at + 16]];
    if (type === 'IDAT') break;
    at += 12 + length;
  }
  return null;
}

// `resolution`: whether the PNG must say its resolution; Chromium's
// clipboard writes pictures anew, without it.
async function expectFigure(page, png, want, ratio, resolution = false) {
  const got = await decoded(page, png);
  assert.deepEqual([got.width, got.height], [want.width, want.height]);
  assert.deepEqual([got.width, got.height], [Math.round(804 * ratio), Math.round(628 * ratio)]);
  const d = differences(Buffer.from(got.data, 'latin1'), Buffer.from(want.data, 'latin1'));
  assert.equal(d.count, 0, `${d.count} bytes differ, first at pixel ${d.first % got.width}, ${Math.floor(d.first / got.width)}`);
  if (resolution) assert.deepEqual(dotsPerMetre(png), [Math.round((96 / 0.0254) * ratio), Math.round((96 / 0.0254) * ratio), 1]);
}

// The area as shown before the key that puts the focus mark on A, then with
// the mark, which the picture leaves out.
async function markA(page) {
  const before = await shownPixels(page);
  await page.keyboard.press('a');
  await frames(page, 2);
  const marked = await shownPixels(page);
  assert.notEqual(marked.data, before.data, 'the mark is shown');
  return before;
}

for (const ratio of [1, 2]) {
  describe(`at device ratio ${ratio}`, () => {
    let p;
    before(async () => (p = await lesson(ratio)));
    after(async () => p?.close());

    test('Ctrl+C puts the area\'s pixels on the clipboard as a PNG, without the focus mark', async () => {
      const want = await markA(p.page);
      await copy(p.page);
      const { from, png } = await clipboardPng(p.page);
      assert.equal(from, 'file');
      await expectFigure(p.page, png, want, ratio);
      // The core saw no key: nothing of the figure changed.
      assert.deepEqual(p.errors, []);
    });

    test('Ctrl+S downloads the same picture as 円周角の定理.png', async () => {
      // The mark from the copy taken away, and put back.
      await p.page.keyboard.press('Escape');
      await frames(p.page, 2);
      const want = await markA(p.page);
      const download = await p.page.download(() => p.page.keyboard.press('Control+s'));
      assert.equal(download.name, '円周角の定理.png');
      await expectFigure(p.page, download.data, want, ratio, true);
      assert.deepEqual(p.errors, []);
    });
  });
}

describe('the copy event and other chords', () => {
  test('where the asynchronous clipboard is refused, the copy event carries the picture', async () => {
    const p = await lesson(1);
    try {
      await p.page.evaluate(() => {
        navigator.clipboard.write = () => Promise.reject(new DOMException('refused', 'NotAllowedError'));
      });
      const want = await markA(p.page);
      await copy(p.page);
      const { from, png } = await clipboardPng(p.page);
      assert.equal(from, 'html');
      await expectFigure(p.page, png, want, 1);
    } finally {
      await p.close();
    }
  });

  test('on an Apple device Cmd+C copies too; elsewhere Meta+C does not', async () => {
    for (const [apple, copies] of [[true, true], [false, false]]) {
      const p = await lesson(1, apple);
      try {
        const want = await shownPixels(p.page);
        assert.equal(await copy(p.page, 'Meta+c'), copies, `apple ${apple}`);
        if (copies) await expectFigure(p.page, (await clipboardPng(p.page)).png, want, 1);
      } finally {
        await p.close();
      }
    }
  });
});
