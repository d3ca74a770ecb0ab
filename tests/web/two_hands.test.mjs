// Two hands on the page: touch Pointer Events from two touch points at once
// (the engine's touch input, engines/engine.mjs touchActions, which the page
// receives as Pointer Events of type touch), each moving its own point; interleaved they end as
// the same drags made one after the other, readouts, description and raster
// alike, and as the native core's through the same touches (web-replay); a
// third touch on a held point is ignored; a cancelled touch ends its drag.
//   node tests/web/two_hands.test.mjs SITE WEB_REPLAY ENGINE
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { frames, startAll } from './harness.mjs';
import { engineName } from './engines/engine.mjs';
import { clientPoint, control, description, differences, figure, nativeReplay, onCircle, rasterPixels } from './pageParts.mjs';
import { check } from './roles.mjs';

const replay = process.argv[3];

let env;
before(async () => (env = await startAll(engineName())));
after(async () => env?.stop());

// Touch 1 from P along `first`, touch 2 from A along `second`; A passes
// clockwise over 0 degrees, so its counter goes to -1.
const kFirst = [100, 80, 60, 45];
const kSecond = [200, 150, 80, 20, 340];
const kReadouts = ['Label5(0)', 'Label5(1)', 'Label6(0)', 'Label6(1)'];

// A page of touch input with the angles' readouts shown, and its touch
// screen: `send(points)` makes the touches down exactly those of `points`
// ({id, degrees} or {id, x, y} in gamen's pixels), at whole client pixels;
// `events` are the same for web-replay.
async function board() {
  const t = await env.open({ width: 917, height: 687, touch: true });
  await check(t.page, 'checkbox', '中心角');
  await check(t.page, 'checkbox', '円周角');
  await frames(t.page, 1);
  const names = await t.page.evaluate(() => window.inscribedAngle.layout.controls.map((c) => c.name));
  const events = [`set ${names.indexOf('Check2(0)')} 1`, `set ${names.indexOf('Check2(1)')} 1`];
  // gamen's (0, 0) in client pixels: whole at this size.
  const corner = await clientPoint(t.page, 0, 0);
  const f = await figure(t.page);
  let down = new Map();
  const send = async (points) => {
    const now = new Map();
    for (const q of points) {
      const g = q.degrees === undefined ? q : onCircle(f, q.degrees);
      const c = await clientPoint(t.page, g.x, g.y);
      now.set(q.id, { x: Math.round(c.x), y: Math.round(c.y), id: q.id });
    }
    await t.page.touchActions([{ down: [...now.values()] }]);
    const at = (c) => `${c.x - corner.x} ${c.y - corner.y}`;
    for (const [id, c] of now) {
      const was = down.get(id);
      if (!was) events.push(`touchpress ${id} ${at(c)}`);
      else if (was.x !== c.x || was.y !== c.y) events.push(`touchmove ${id} ${at(c)}`);
    }
    for (const [id, c] of down) if (!now.has(id)) events.push(`touchrelease ${id} ${at(c)}`);
    down = now;
  };
  const cancel = async () => {
    await t.page.touchActions([{ cancel: true }]);
    down = new Map();
  };
  return { ...t, f, send, cancel, events };
}

// What the page shows: the figure, the readouts, the description, the raster.
async function shown(page) {
  await frames(page, 3);
  const readouts = {};
  for (const name of kReadouts) readouts[name] = await control(page, name);
  return { figure: await figure(page), readouts, description: await description(page), raster: await rasterPixels(page) };
}

// The orders the moves of two hands arrive in: true for the first hand's.
const kOrders = {
  alternating: [true, false, true, false, true, false, true, false, false],
  'second hand first': [false, false, false, true, false, true, true, false, true],
};

describe('two touches', () => {
  let reference;
  before(async () => {
    // The same drags, one after the other.
    const t = await board();
    try {
      await t.send([{ id: 1, degrees: 110 }]);
      for (const d of kFirst) await t.send([{ id: 1, degrees: d }]);
      await t.send([]);
      await t.send([{ id: 2, degrees: 220 }]);
      for (const d of kSecond) await t.send([{ id: 2, degrees: d }]);
      await t.send([]);
      reference = await shown(t.page);
      assert.deepEqual(t.errors, []);
      const native = nativeReplay(replay, 1, t.events);
      const d = differences(reference.raster.data, native.data);
      assert.equal(d.count, 0, `${d.count} bytes differ from the native core's raster`);
      for (const name of kReadouts) assert.equal(reference.readouts[name].caption, native.controls[name].caption, name);
      assert.equal(reference.description, native.description);
      assert.deepEqual(reference.figure, native.figure);
    } finally {
      await t.close();
    }
  });

  for (const [name, order] of Object.entries(kOrders)) {
    test(`moved interleaved (${name}) end as the same drags one after the other`, async () => {
      const t = await board();
      try {
        const { f } = t;
        assert.deepEqual([f.angleP, f.angleA], [110, 220]);
        await t.send([{ id: 1, degrees: 110 }]);
        await t.send([{ id: 1, degrees: 110 }, { id: 2, degrees: 220 }]);
        let i = 0;
        let j = 0;
        let p = 110;
        let a = 220;
        for (const first of order) {
          if (first) p = kFirst[i++];
          else a = kSecond[j++];
          await t.send([{ id: 1, degrees: p }, { id: 2, degrees: a }]);
        }
        assert.deepEqual([i, j], [kFirst.length, kSecond.length]);
        await t.send([{ id: 2, degrees: a }]);
        await t.send([]);
        const got = await shown(t.page);
        // Where the touches ended (at whole client pixels).
        assert.ok(Math.abs(got.figure.angleP - 45) < 0.5, `P at ${got.figure.angleP}`);
        assert.ok(Math.abs(got.figure.angleA - 340) < 0.5, `A at ${got.figure.angleA}`);
        assert.equal(got.figure.turnsA, -1);
        assert.deepEqual(got.figure, reference.figure);
        assert.deepEqual(got.readouts, reference.readouts);
        assert.equal(got.description, reference.description);
        const d = differences(got.raster.data, reference.raster.data);
        assert.equal(d.count, 0, `${d.count} bytes of the raster differ`);
        assert.deepEqual(t.errors, []);
      } finally {
        await t.close();
      }
    });
  }

  test('a third touch on a held point is ignored', async () => {
    const t = await board();
    try {
      const { f } = t;
      await t.send([{ id: 1, degrees: 110 }]);
      await t.send([{ id: 1, degrees: 110 }, { id: 2, degrees: 220 }]);
      await t.send([{ id: 1, degrees: 110 }, { id: 2, degrees: 220 }, { id: 3, degrees: 220 }]);
      await t.send([{ id: 1, degrees: 110 }, { id: 2, degrees: 220 }, { id: 3, degrees: 300 }]);
      await frames(t.page, 2);
      let g = await figure(t.page);
      assert.deepEqual([g.angleP, g.angleA, g.angleB], [f.angleP, f.angleA, f.angleB]);
      await t.send([{ id: 1, degrees: 110 }, { id: 2, degrees: 200 }, { id: 3, degrees: 300 }]);
      await frames(t.page, 2);
      g = await figure(t.page);
      assert.ok(Math.abs(g.angleA - 200) < 0.5, `A at ${g.angleA}`);
      assert.deepEqual([g.angleP, g.angleB], [f.angleP, f.angleB]);
      await t.send([]);
    } finally {
      await t.close();
    }
  });

  test('a cancelled touch ends its drag: the description follows at once', async () => {
    const t = await board();
    try {
      await t.send([{ id: 1, degrees: 110 }]);
      await t.send([{ id: 1, degrees: 110 }, { id: 2, degrees: 220 }]);
      await t.send([{ id: 1, degrees: 90 }, { id: 2, degrees: 250 }]);
      await frames(t.page, 2);
      // During the drags the description waits.
      assert.match(await description(t.page), /P \(110°\)/);
      await t.cancel();
      await frames(t.page, 2);
      const g = await figure(t.page);
      assert.ok(Math.abs(g.angleA - 250) < 0.5, `A at ${g.angleA}`);
      assert.match(await description(t.page), /P \((89|90|91)°\)/);
      // Nothing holds the figure: a new touch on P plays the pointer again,
      // and B, held by no one, is taken by a second one.
      await t.send([{ id: 4, x: g.px, y: g.py }]);
      await t.send([{ id: 4, x: g.px, y: g.py }, { id: 5, x: g.bx, y: g.by }]);
      await t.send([{ id: 4, degrees: 70 }, { id: 5, degrees: 300 }]);
      await t.send([]);
      await frames(t.page, 2);
      const h = await figure(t.page);
      assert.ok(Math.abs(h.angleP - 70) < 0.5, `P at ${h.angleP}`);
      assert.ok(Math.abs(h.angleB - 300) < 0.5, `B at ${h.angleB}`);
    } finally {
      await t.close();
    }
  });
});
