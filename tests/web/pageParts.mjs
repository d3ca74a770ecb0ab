// Reading the page under test: the core's state through the page's session,
// the canvases' pixels, the controls as the document shows them, and points
// of gamen as the browser's pointer reaches them.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import assert from 'node:assert/strict';
import { frames } from './harness.mjs';

export const figure = (page) =>
  page.evaluate(() => JSON.parse(window.inscribedAngle.session.figureJson()));

// Every URL the page asked for, as its Resource Timing has them (the
// document's own first), in any engine.
export const resourceUrls = (page) =>
  page.evaluate(() => [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')].map((e) => e.name));

export const description = (page) =>
  page.evaluate(() => document.getElementById('figure-description').textContent);

// The raster canvas's pixels, R, G, B, A bytes, with its size.
export async function rasterPixels(page) {
  const { width, height, data } = await page.evaluate(() => {
    const c = window.inscribedAngle.gamen.raster;
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let text = '';
    for (let i = 0; i < d.length; i += 0x8000)
      text += String.fromCharCode.apply(null, d.subarray(i, i + 0x8000));
    return { width: c.width, height: c.height, data: btoa(text) };
  });
  return { width, height, data: Buffer.from(data, 'base64') };
}

// A control as the document shows it, by layout name.
export function control(page, name) {
  return page.evaluate((name) => {
    const e = document.querySelector(`[data-name="${name}"]`);
    const input = e.matches('button') ? e : e.querySelector('input');
    const text = e.matches('button') ? e.textContent : e.textContent.trim();
    return {
      caption: text,
      visible: !e.hidden && getComputedStyle(e).display !== 'none',
      enabled: input ? !input.disabled : true,
      value: input && 'checked' in input && input.type !== 'button' ? (input.checked ? 1 : 0) : 0,
      bold: Number(getComputedStyle(e).fontWeight) >= 600,
    };
  }, name);
}

// The client coordinates of gamen's logical point (x, y).
export function clientPoint(page, x, y) {
  return page.evaluate(
    ([x, y]) => {
      const g = window.inscribedAngle.gamen;
      const r = g.overlays.getBoundingClientRect();
      return { x: r.left + (x / g.width) * r.width, y: r.top + (y / g.height) * r.height };
    },
    [x, y],
  );
}

// The point of the circle at `degrees`, counter-clockwise on the screen.
export function onCircle(f, degrees) {
  const a = (Math.PI * degrees) / 180;
  return { x: f.centerX + f.radius * Math.cos(a), y: f.centerY - f.radius * Math.sin(a) };
}

// A left-button drag by mouse through gamen's logical points.
export async function mouseDrag(page, points) {
  const first = await clientPoint(page, points[0].x, points[0].y);
  await page.mouse.move(first.x, first.y);
  await page.mouse.down();
  for (const p of points.slice(1)) {
    const c = await clientPoint(page, p.x, p.y);
    await page.mouse.move(c.x, c.y);
  }
  await page.mouse.up();
  await frames(page, 2);
}

// The core run natively through the same events: its raster's pixels and
// the controls' state (web-replay).
export function nativeReplay(tool, ratio, events) {
  const dir = mkdtempSync(join(tmpdir(), 'replay-'));
  try {
    const out = execFileSync(tool, [String(ratio), join(dir, 'r.rgba')], {
      input: events.join('\n') + '\n',
      encoding: 'utf8',
    });
    return { ...JSON.parse(out), data: readFileSync(join(dir, 'r.rgba')) };
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// How many bytes differ, and the first such pixel.
export function differences(a, b) {
  let count = 0;
  let first = -1;
  const n = Math.min(a.length, b.length);
  for (let i = 0; i < n; ++i)
    if (a[i] !== b[i]) {
      if (first < 0) first = i >> 2;
      ++count;
    }
  return { count: count + Math.abs(a.length - b.length), first };
}

// The canvas's raster equals the native core's after `events` at `ratio`
// (`replay`: the native replay program); returns the native raster.
export async function sameAsNative(page, replay, ratio, events) {
  const shown = await rasterPixels(page);
  const native = nativeReplay(replay, ratio, events);
  assert.deepEqual([shown.width, shown.height], [native.width, native.height]);
  const d = differences(shown.data, native.data);
  assert.equal(d.count, 0, `${d.count} bytes differ, first at pixel ${d.first % shown.width}, ${Math.floor(d.first / shown.width)}`);
  return native;
}
