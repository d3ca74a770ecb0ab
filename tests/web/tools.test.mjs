// Every tool through the page's real controls and pointer, each step's
// result checked against the same core run natively through the same
// events (web-replay): the raster byte for byte and every control's
// caption, value, visibility and enabled state as the document shows them.
//   node tests/web/tools.test.mjs SITE WEB_REPLAY ENGINE
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { frames, startAll, waitFor } from './harness.mjs';
import { engineName } from './engines/engine.mjs';
import { control, description, differences, figure, nativeReplay, onCircle, rasterPixels } from './pageParts.mjs';
import { clickNamed } from './roles.mjs';
import { Script } from './script.mjs';

const replay = process.argv[3];
let env;
before(async () => (env = await startAll(engineName())));
after(async () => env?.stop());

// The page as the native core after the script's events.
async function matchesNative(s) {
  const native = nativeReplay(replay, 1, s.events);
  const shown = await rasterPixels(s.page);
  const d = differences(shown.data, native.data);
  assert.equal(d.count, 0, `raster: ${d.count} bytes differ, first at pixel ${d.first % shown.width}, ${Math.floor(d.first / shown.width)}`);
  for (const [name, want] of Object.entries(native.controls)) {
    const got = await control(s.page, name);
    // A readout's caption shows only while it is visible.
    assert.equal(got.visible, want.visible, `${name} visible`);
    if (want.visible) assert.equal(got.caption, want.caption, `${name} caption`);
    assert.equal(got.enabled, want.enabled, `${name} enabled`);
    assert.equal(got.value, want.value, `${name} value`);
  }
  return native;
}

const overlays = (page) => page.evaluate(() => window.inscribedAngle.view.overlays);
const countColour = (data, [r, g, b]) => {
  let n = 0;
  for (let i = 0; i < data.length; i += 4) if (data[i] === r && data[i + 1] === g && data[i + 2] === b) ++n;
  return n;
};

describe('the tools, as the core has them', () => {
  let p;
  let s;
  before(async () => {
    p = await env.open({ width: 917, height: 687 });
    s = new Script(p.page);
  });
  after(async () => p?.close());

  test('memo pen: bold red strokes, then the eraser, then the right button clears', async () => {
    await s.click('Command3');
    assert.ok((await control(p.page, 'Command3')).bold, 'メモ is bold while on');
    assert.ok((await control(p.page, 'Option1(4)')).enabled);
    await s.select('Option1(4)');
    const stroke = [];
    for (let x = 150; x <= 450; x += 15) stroke.push({ x, y: 200 + (x % 45) });
    await s.drag(stroke);
    await matchesNative(s);
    const red = countColour((await rasterPixels(p.page)).data, [255, 0, 0]);
    assert.ok(red > 300, `${red} red pixels`);
    await s.select('Option1(3)');
    // The eraser's outline follows the pointer in the cursor's layer.
    const cursor = (await overlays(p.page)).filter((o) => o?.type === 'shape' && o.layer === 3 && o.visible);
    assert.equal(cursor.length, 1);
    await s.drag([{ x: 200, y: 210 }, { x: 260, y: 215 }, { x: 320, y: 210 }]);
    await matchesNative(s);
    const after = countColour((await rasterPixels(p.page)).data, [255, 0, 0]);
    assert.ok(after < red, `the eraser took ${red - after} red pixels`);
    await s.drag([{ x: 500, y: 400 }], 'right');
    await matchesNative(s);
    assert.ok(countColour((await rasterPixels(p.page)).data, [255, 0, 0]) < after);
    await s.click('Command3');
    assert.equal((await control(p.page, 'Command3')).bold, false);
    await matchesNative(s);
  });

  test('straight lines: a blue line laid, its box checked, unchecking deletes it', async () => {
    await s.click('Command5');
    await s.select('Option2(2)');
    await s.drag([{ x: 100, y: 100 }, { x: 300, y: 400 }, { x: 600, y: 500 }]);
    await matchesNative(s);
    assert.equal((await control(p.page, 'Check1(0)')).value, 1);
    const lines = (await overlays(p.page)).filter((o) => o?.type === 'line' && o.visible && o.color === '#0000ff' && o.width === 4);
    assert.equal(lines.length, 1);
    assert.deepEqual([lines[0].x1, lines[0].y1, lines[0].x2, lines[0].y2], [100, 100, 600, 500]);
    await s.setBox('Check1(0)', false);
    await matchesNative(s);
    // Deleted lines are parked beyond the right edge, out of sight.
    const seen = (await overlays(p.page)).filter((o) => o?.type === 'line' && o.visible && o.color === '#0000ff' && o.width === 4 && Math.min(o.x1, o.x2) < 1000);
    assert.equal(seen.length, 0);
    await s.click('Command5');
  });

  test('traces: left and erased, newest first', async () => {
    const f = await figure(p.page);
    await s.click('Command7(0)');
    await s.drag([{ x: f.px, y: f.py }, onCircle(f, 130), onCircle(f, 150)]);
    await s.click('Command7(0)');
    assert.equal((await figure(p.page)).traceCount, 2);
    await matchesNative(s);
    const labels = (await overlays(p.page)).filter((o) => o?.type === 'label' && o.visible && o.caption === 'Ｐ');
    assert.equal(labels.length, 3, 'P and two traces');
    await s.click('Command7(1)');
    assert.equal((await figure(p.page)).traceCount, 1);
    await matchesNative(s);
  });

  test('grid, band, auxiliary line and nonClear', async () => {
    await s.click('Command4');
    assert.equal((await figure(p.page)).gridShown, 1);
    const grid = (await overlays(p.page)).filter((o) => o?.type === 'line' && o.visible && o.color === '#c0c0c0');
    assert.ok(grid.length > 40, `${grid.length} grid lines`);
    await s.setBox('Check5', true);
    await matchesNative(s);
    await s.setBox('Check4', true);
    const c = (await overlays(p.page)).filter((o) => o?.type === 'label' && o.visible && o.caption === 'Ｃ');
    assert.equal(c.length, 1, 'C is shown');
    await s.setBox('Check3', true);
    const f = await figure(p.page);
    await s.drag([{ x: f.px, y: f.py }, onCircle(f, 100), onCircle(f, 80)]);
    await matchesNative(s);
  });

  test('a right press while the left drags is handed on: the right button clears the memo', async () => {
    await s.click('Command3');
    await s.select('Option1(5)');
    await s.drag([{ x: 120, y: 560 }, { x: 200, y: 580 }, { x: 280, y: 560 }]);
    await s.click('Command3');
    const green = countColour((await rasterPixels(p.page)).data, [0, 128, 0]) + countColour((await rasterPixels(p.page)).data, [0, 255, 0]);
    assert.ok(green > 50, `${green} green pixels`);
    const f = await figure(p.page);
    const start = onCircle(f, f.angleP);
    const client = async (q) => {
      const origin = await p.page.evaluate(() => {
        const r = window.inscribedAngle.gamen.overlays.getBoundingClientRect();
        return { x: r.left, y: r.top };
      });
      return { x: Math.round(origin.x + q.x), y: Math.round(origin.y + q.y), local: `${Math.round(origin.x + q.x) - origin.x} ${Math.round(origin.y + q.y) - origin.y}` };
    };
    const a = await client(start), b = await client(onCircle(f, f.angleP - 20)), c = await client(onCircle(f, f.angleP - 40));
    await p.page.mouse.move(a.x, a.y);
    await p.page.mouse.down();
    await p.page.mouse.move(b.x, b.y);
    await p.page.mouse.down({ button: 'right' });
    await p.page.mouse.up({ button: 'right' });
    await p.page.mouse.move(c.x, c.y);
    await p.page.mouse.up();
    await frames(p.page, 2);
    s.events.push(`move 0 0 ${a.local}`, `press 1 0 ${a.local}`, `move 1 0 ${b.local}`, `press 2 0 ${b.local}`,
      `release 2 0 ${b.local}`, `move 1 0 ${c.local}`, `release 1 0 ${c.local}`);
    await matchesNative(s);
    const left = countColour((await rasterPixels(p.page)).data, [0, 128, 0]) + countColour((await rasterPixels(p.page)).data, [0, 255, 0]);
    assert.ok(left < green, `the memo was cleared: ${left} of ${green} green pixels left`);
  });

  test('the reset puts the figure and every tool back', async () => {
    await s.click('Command1');
    const native = await matchesNative(s);
    const fresh = nativeReplay(replay, 1, []);
    // The figure and the modes as at the start; the boxes keep their values.
    const f = await figure(p.page);
    for (const key of ['angleP', 'angleA', 'angleB', 'turnsA', 'turnsB', 'memoMode', 'lineMode', 'gridShown', 'traceCount'])
      assert.equal(f[key], fresh.figure[key], key);
    assert.equal(native.controls.Check5.value, 1);
    // The description follows a button as it follows a release.
    assert.equal(await description(p.page), fresh.description);
    const grid = (await overlays(p.page)).filter((o) => o?.type === 'line' && o.visible && o.color === '#c0c0c0');
    assert.equal(grid.length, 0);
  });

  test('終了 where the browser keeps the tab: a Japanese notice, nothing else changes', async () => {
    // A tab with a history: one whose session history holds the page's
    // document alone is closed by Firefox, as a page's own.
    await p.page.goto(`${env.server.url}?again`);
    const before = await rasterPixels(p.page);
    const f = await figure(p.page);
    await clickNamed(p.page, 'button', '終了');
    const notice = () => {
      const n = document.getElementById('notice');
      return !n.hidden && getComputedStyle(n).display !== 'none' ? n.textContent : null;
    };
    await waitFor(p.page, notice, 3000);
    assert.match(await p.page.evaluate(notice), /閉じられません/);
    assert.equal(differences((await rasterPixels(p.page)).data, before.data).count, 0);
    assert.deepEqual(await figure(p.page), f);
    assert.equal(await p.page.evaluate(() => window.closed), false);
    await frames(p.page, 1);
  });

  test('終了 in a tab the page opened: the tab closes', async () => {
    // The opener watches its tab: ready, then closed by its own button.
    await p.page.evaluate((url) => (window.child = window.open(url, '_blank')), env.server.url);
    await waitFor(p.page, () => window.child.document?.documentElement?.dataset.ready === 'true', 20000);
    await p.page.evaluate(() => window.child.document.querySelector('button[aria-label="終了"]').click());
    await waitFor(p.page, () => window.child.closed, 5000);
  });

  if (engineName() === 'chromium')
    test('終了 in a tab the page opened, clicked by the pointer: the tab closes (Chromium alone)', async () => {
      const raw = p.page.raw;
      const opened = p.page.context.waitForEvent('page');
      await raw.evaluate((url) => window.open(url, '_blank'), env.server.url);
      const child = await opened;
      await waitFor(child, () => document.documentElement.dataset.ready === 'true');
      const closed = child.waitForEvent('close', { timeout: 5000 });
      await child.getByRole('button', { name: '終了', exact: true }).click();
      await closed;
      assert.ok(child.isClosed());
    });
});
