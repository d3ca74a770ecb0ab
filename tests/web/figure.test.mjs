// The figure on the page is the core's: the raster canvas holds the core's
// raster byte for byte (the same core run natively through the same events
// by web-replay), at ratio 1 and at device ratios; P, A and B follow a drag
// by mouse and by touch (two hands: two_hands.test.mjs), and the keys, as
// on the desktop; a lost pointer ends its drag.
//   node tests/web/figure.test.mjs SITE WEB_REPLAY ENGINE
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { frames, startAll } from './harness.mjs';
import { engineName } from './engines/engine.mjs';
import { clientPoint, control, description, figure, onCircle, sameAsNative as sharedSameAsNative } from './pageParts.mjs';
import { check } from './roles.mjs';

const replay = process.argv[3];
let env;
before(async () => (env = await startAll(engineName())));
after(async () => env?.stop());

const sameAsNative = (page, ratio, events) => sharedSameAsNative(page, replay, ratio, events);

describe('the initial figure', () => {
  for (const [width, height, dpr, ratio] of [[917, 687, 1, 1], [917, 687, 2, 2], [1366, 768, 1, Math.min(1366 / 917, 768 / 687)]]) {
    test(`is the core's raster at ratio ${ratio.toFixed(3)}`, async (t) => {
      if (!env.engine.ratios.includes(dpr)) return t.skip(`${env.engine.name} cannot give the ratio ${dpr}`);
      const p = await env.open({ width, height, scale: dpr });
      try {
        const native = await sameAsNative(p.page, ratio, []);
        // And the figure is not blank: the wedges are painted.
        const colours = new Set();
        for (let i = 0; i < native.data.length; i += 4 * 97) colours.add(native.data.readUInt32BE(i));
        assert.ok(colours.size >= 3, `${colours.size} colours`);
      } finally {
        await p.close();
      }
    });
  }
});

describe('dragging', () => {
  let p;
  before(async () => (p = await env.open({ width: 917, height: 687 })));
  after(async () => p?.close());

  test('P follows the mouse, the readouts follow, the raster is the core\'s', async () => {
    await check(p.page, 'checkbox', '中心角');
    await check(p.page, 'checkbox', '円周角');
    const f = await figure(p.page);
    const path = [{ x: f.px, y: f.py }];
    for (let a = 115; a <= 160; a += 5) path.push(onCircle(f, a));
    const rounded = (await Promise.all(path.map((q) => clientPoint(p.page, q.x, q.y)))).map((c) => ({ x: Math.round(c.x), y: Math.round(c.y) }));
    // Whole client pixels, as the native replay gets them (the stage is at 9, 49).
    await p.page.mouse.move(rounded[0].x, rounded[0].y);
    await p.page.mouse.down();
    for (const c of rounded.slice(1)) await p.page.mouse.move(c.x, c.y);
    const during = await description(p.page);
    await p.page.mouse.up();
    await frames(p.page, 2);
    const g = await figure(p.page);
    assert.ok(Math.abs(g.angleP - 160) < 1.5, `P at ${g.angleP}`);
    // The description follows at the release, not during the drag.
    assert.match(during, /P \(110°\)/);
    assert.match(await description(p.page), /P \(16\d°\)/);
    const names = await p.page.evaluate(() => window.inscribedAngle.layout.controls.map((c) => c.name));
    const events = [
      `set ${names.indexOf('Check2(0)')} 1`, `set ${names.indexOf('Check2(1)')} 1`,
      `press 1 0 ${rounded[0].x - 9} ${rounded[0].y - 49}`,
      ...rounded.slice(1).map((c) => `move 1 0 ${c.x - 9} ${c.y - 49}`),
      `release 1 0 ${rounded.at(-1).x - 9} ${rounded.at(-1).y - 49}`,
    ];
    const native = await sameAsNative(p.page, 1, events);
    for (const name of ['Label5(0)', 'Label5(1)', 'Label6(0)', 'Label6(1)']) {
      const shown = await control(p.page, name);
      assert.equal(shown.caption, native.controls[name].caption, name);
      assert.equal(shown.visible, native.controls[name].visible, name);
    }
    assert.equal(native.controls['Label5(0)'].caption, '100');
    assert.ok(native.controls['Label5(1)'].visible);
    assert.equal(native.description, await description(p.page));
  });

  test('a drag that leaves the canvas goes on, captured', async () => {
    const f = await figure(p.page);
    const start = await clientPoint(p.page, f.ax, f.ay);
    await p.page.mouse.move(start.x, start.y);
    await p.page.mouse.down();
    // Far left of the stage, below the frame: still A's drag.
    await p.page.mouse.move(2, 680);
    await p.page.mouse.up();
    await frames(p.page, 2);
    const g = await figure(p.page);
    assert.notEqual(g.angleA, f.angleA);
    assert.ok(g.angleA > 180 && g.angleA < 270, `A at ${g.angleA}`);
  });

  test('a cancelled pointer ends the drag: nothing follows afterwards', async () => {
    const f = await figure(p.page);
    const start = await clientPoint(p.page, f.px, f.py);
    await p.page.mouse.move(start.x, start.y);
    // The mouse's pointer id is the engine's own (Chromium 1, Firefox 0).
    await p.page.evaluate(() => addEventListener('pointerdown', (e) => (window.downId = e.pointerId), { capture: true, once: true }));
    await p.page.mouse.down();
    await p.page.evaluate(() => {
      const c = window.inscribedAngle.gamen.overlays;
      c.dispatchEvent(new PointerEvent('pointercancel', { pointerId: window.downId, pointerType: 'mouse', bubbles: true }));
    });
    const end = await clientPoint(p.page, f.centerX + f.radius, f.centerY);
    await p.page.mouse.move(end.x, end.y);
    await frames(p.page, 2);
    const g = await figure(p.page);
    await p.page.mouse.up();
    assert.equal(g.angleP, f.angleP);
  });

  test('a touch drags P as the mouse does', async () => {
    const t = await env.open({ width: 917, height: 687, touch: true });
    try {
      const f = await figure(t.page);
      await t.page.evaluate(() => {
        window.pointerTypes = [];
        addEventListener('pointerdown', (e) => window.pointerTypes.push(e.pointerType), { capture: true });
      });
      const track = [{ x: f.px, y: f.py }];
      for (let a = 100; a >= 60; a -= 10) track.push(onCircle(f, a));
      await t.page.touch([await Promise.all(track.map((q) => clientPoint(t.page, q.x, q.y)))]);
      await frames(t.page, 3);
      // The page had a touch, not a mouse made up from one.
      assert.deepEqual(await t.page.evaluate(() => window.pointerTypes), ['touch']);
      const g = await figure(t.page);
      assert.ok(Math.abs(g.angleP - 60) < 1.5, `P at ${g.angleP}`);
      assert.match(await description(t.page), /P \((59|60|61)°\)/);
    } finally {
      await t.close();
    }
  });

  test('a second finger on the point the first drags changes nothing', async () => {
    const t = await env.open({ width: 917, height: 687, touch: true });
    try {
      const f = await figure(t.page);
      const at = async (q, id) => ({ ...(await clientPoint(t.page, q.x, q.y)), id });
      const a = await at({ x: f.px, y: f.py }, 2);
      const steps = [{ down: [await at({ x: f.px, y: f.py }, 1)] }, { down: [await at({ x: f.px, y: f.py }, 1), a] }];
      for (let deg = 100; deg >= 60; deg -= 10) {
        const moved = { ...a, x: a.x + (100 - deg), y: a.y - (100 - deg) };
        steps.push({ down: [await at(onCircle(f, deg), 1), moved] });
      }
      steps.push({ down: [] });
      await t.page.touchActions(steps);
      await frames(t.page, 3);
      const g = await figure(t.page);
      assert.ok(Math.abs(g.angleP - 60) < 1.5, `P at ${g.angleP}`);
      assert.equal(g.angleA, f.angleA);
      assert.equal(g.angleB, f.angleB);
      assert.deepEqual(t.errors, []);
    } finally {
      await t.close();
    }
  });
});

describe('keys on the drawing area', () => {
  test('A then → ten times: central 90°, inscribed 45°, A outlined; Esc removes the mark', async () => {
    const p = await env.open({ width: 917, height: 687 });
    try {
      await check(p.page, 'checkbox', '中心角');
      await check(p.page, 'checkbox', '円周角');
      await p.page.evaluate(() => window.inscribedAngle.gamen.overlays.focus());
      await p.page.keyboard.press('a');
      for (let i = 0; i < 10; ++i) await p.page.keyboard.press('ArrowRight');
      await frames(p.page, 2);
      assert.equal((await control(p.page, 'Label5(0)')).caption, '90');
      assert.equal((await control(p.page, 'Label5(1)')).caption, '45');
      assert.match(await description(p.page), /中心角 AOB 90°/);
      const mark = await p.page.evaluate(() => window.inscribedAngle.view.mark);
      assert.ok(mark >= 0);
      await p.page.keyboard.press('Shift+ArrowLeft');
      await frames(p.page, 2);
      // Clockwise by 10°: A back where it was.
      assert.equal((await control(p.page, 'Label5(0)')).caption, '100');
      await p.page.keyboard.press('Escape');
      await frames(p.page, 2);
      assert.equal(await p.page.evaluate(() => window.inscribedAngle.view.mark), -1);
      // The arrow keys scroll nothing and the page raised no error.
      assert.deepEqual(p.errors, []);
    } finally {
      await p.close();
    }
  });
});
