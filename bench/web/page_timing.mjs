// The page's speed and size, in Debian's headless Chromium from the page's
// own server on 127.0.0.1:
//  - size: every file of the site (the service worker takes them all at the
//    first visit), gzip'd and brotli'd at their best, as a server sends them;
//  - start: from navigation to the first paint with content, to the first
//    view's figure painted and to the live figure's frame painted, against
//    a blank page's first paint of one canvas, fresh contexts in turns;
//  - drag: 1,000 pointer moves of the worst case (the band on, P dragged to
//    and fro in the 6-degree gap between A and B), each from the move's time
//    stamp to the end of the frame's work that shows it ("to shown"), and
//    the work alone: the move's handler and the frame's taking of the core's
//    changes onto the canvases.
//   node bench/web/page_timing.mjs [SITE] [--loads N] [--moves N] [--against OTHER_SITE]
import { mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';
import { frames, openPage, siteFolder, startAll, startServer, waitFor } from '../../tests/web/harness.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  return at >= 0 ? Number(args[at + 1]) : fallback;
};
const loads = option('--loads', 15);
const againstAt = args.indexOf('--against');
const againstSite = againstAt >= 0 ? args[againstAt + 1] : undefined;
const moves = option('--moves', 1000);
process.argv = [process.argv[0], process.argv[1], ...args.filter((a, i) => !a.startsWith('--') && !args[i - 1]?.startsWith('--'))];


const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];
const percentile = (v, p) => [...v].sort((a, b) => a - b)[Math.min(v.length - 1, Math.ceil(v.length * p) - 1)];
const ms = (v) => `${v.toFixed(2)} ms`;

function siteSize(folder) {
  let raw = 0, gzip = 0, brotli = 0, files = 0;
  const walk = (dir) => {
    for (const name of readdirSync(dir)) {
      const path = join(dir, name);
      if (statSync(path).isDirectory()) walk(path);
      else {
        const bytes = readFileSync(path);
        raw += bytes.length;
        gzip += gzipSync(bytes, { level: 9 }).length;
        brotli += brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
        files++;
      }
    }
  };
  walk(folder);
  return { files, raw, gzip, brotli };
}

// From navigation to the first contentful paint, in a fresh context; for
// the page also when its first view's figure was painted (element timing)
// and when the frame with the live figure had been.
async function firstPaint(browser, url) {
  const context = await browser.newContext({ viewport: { width: 1366, height: 768 } });
  try {
    const page = await context.newPage();
    await page.goto(url);
    await waitFor(page, () => performance.getEntriesByName('first-contentful-paint').length > 0 &&
      (!document.getElementById('stage') || document.documentElement.dataset.ready === 'true'), 20000);
    return await page.evaluate(async () => {
      // The live figure's frame, and the task after it, where the mark is set.
      await new Promise((r) => requestAnimationFrame(() => setTimeout(r)));
      const figure = await new Promise((done) => {
        new PerformanceObserver((list) => done(list.getEntries()[0]?.renderTime))
          .observe({ type: 'element', buffered: true });
        setTimeout(() => done(undefined), 500);
      });
      return {
        contentful: performance.getEntriesByName('first-contentful-paint')[0].startTime,
        figure,
        live: performance.getEntriesByName('live-figure-painted')[0]?.startTime,
      };
    });
  } finally {
    await context.close();
  }
}

const kb = (n) => `${(n / 1024).toFixed(1)} KB`;
const site = siteFolder();
const size = siteSize(site);
console.log(`size: ${size.files} files, ${kb(size.raw)} raw, ${kb(size.gzip)} gzip, ${kb(size.brotli)} brotli`);

const blankFolder = mkdtempSync(join(tmpdir(), 'blank-canvas-'));
writeFileSync(join(blankFolder, 'index.html'),
  '<!doctype html><html lang="ja"><head><meta charset="utf-8"><title>canvas</title></head>' +
  '<body><canvas id="c" width="806" height="630"></canvas><script src="blank.js"></script></body></html>\n');
writeFileSync(join(blankFolder, 'blank.js'),
  "const g = document.getElementById('c').getContext('2d'); g.fillStyle = '#000'; g.fillRect(0, 0, 806, 630);\n");
const blank = await startServer(blankFolder);
const against = againstSite ? await startServer(againstSite) : undefined;
const env = await startAll();
try {
  const browser = env.browser.browser;
  // The page, and another build of it when asked, in turns with the blank.
  const pages = [['page', env.server.url]];
  if (against) pages.push(['other build', against.url]);
  const starts = new Map(pages.map(([name]) => [name, []]));
  const blankTimes = [];
  for (const [, url] of pages) await firstPaint(browser, url);  // warms the server's caches
  await firstPaint(browser, blank.url);
  for (let i = 0; i < loads; ++i) {
    for (const [name, url] of pages) starts.get(name).push(await firstPaint(browser, url));
    blankTimes.push((await firstPaint(browser, blank.url)).contentful);
  }
  const base = median(blankTimes);
  const line = (list, name, key) => {
    const v = list.map((t) => t[key]).filter((x) => x !== undefined);
    return v.length ? `${name} ${ms(median(v))} (${(median(v) / base).toFixed(2)} x)` : `${name} -`;
  };
  console.log(`start, medians of ${loads} loads each, in turns: blank canvas ${ms(base)}`);
  for (const [name, list] of starts)
    console.log(`  ${name}: ` + [line(list, 'first contentful paint', 'contentful'),
      line(list, 'first view\'s picture painted', 'figure'), line(list, 'live figure painted', 'live')].join(', '));

  const { page, close } = await openPage(env, { width: 1366, height: 768 });
  const toClient = (x, y) => page.evaluate(([x, y]) => {
    const { gamen } = window.inscribedAngle;
    const r = gamen.overlays.getBoundingClientRect();
    return [r.left + (x / gamen.width) * r.width, r.top + (y / gamen.height) * r.height];
  }, [x, y]);
  const figure = () => page.evaluate(() => JSON.parse(window.inscribedAngle.session.figureJson()));
  const at = (f, degrees, distance) => [f.centerX + distance * Math.cos((Math.PI * degrees) / 180),
    f.centerY - distance * Math.sin((Math.PI * degrees) / 180)];
  const drag = async (from, to) => {
    await page.mouse.move(...(await toClient(...from)));
    await page.mouse.down();
    await page.mouse.move(...(await toClient(...to)), { steps: 8 });
    await page.mouse.up();
    await frames(page, 2);
  };
  let f = await figure();
  await drag([f.ax, f.ay], at(f, 273, f.radius));
  f = await figure();
  await drag([f.bx, f.by], at(f, 267, f.radius));
  await page.getByRole('checkbox', { name: '円周角に対する弧' }).check();
  await frames(page, 2);
  f = await figure();
  // Times each move from its stamp to the end of the frame that shows it.
  await page.evaluate(() => {
    const { gamen, view } = window.inscribedAngle;
    const canvas = gamen.overlays;
    const state = (window.dragTimes = { list: [], pending: null });
    canvas.addEventListener('pointermove', (e) => {
      state.pending = { stamp: e.timeStamp, start: performance.now() };
    }, { capture: true });
    canvas.addEventListener('pointermove', () => {
      if (state.pending) state.pending.end = performance.now();
    });
    const flush = view.flush.bind(view);
    view.flush = (describe) => {
      const start = performance.now();
      flush(describe);
      const end = performance.now();
      const p = state.pending;
      if (p && p.end) state.list.push({ shown: end - p.stamp, work: p.end - p.start + (end - start) });
      state.pending = null;
    };
  });
  await page.mouse.move(...(await toClient(f.px, f.py)));
  await page.mouse.down();
  const points = [await toClient(...at(f, 269, 200)), await toClient(...at(f, 271, 200))];
  for (let i = 0; i < moves; ++i) {
    await page.mouse.move(...points[i % 2]);
    await waitFor(page, (n) => window.dragTimes.list.length > n, 5000, i);
  }
  await page.mouse.up();
  const times = await page.evaluate(() => window.dragTimes.list);
  const band = await page.evaluate(() => JSON.parse(window.inscribedAngle.session.figureJson()));
  const shown = times.map((t) => t.shown), work = times.map((t) => t.work);
  console.log(`drag (${times.length} moves, P between ${band.angleA} and ${band.angleB}): ` +
    `to shown median ${ms(median(shown))}, 99th ${ms(percentile(shown, 0.99))}; ` +
    `work median ${ms(median(work))}, 99th ${ms(percentile(work, 0.99))}`);
  await close();
} finally {
  await env.stop();
  blank.stop();
  against?.stop();
  rmSync(blankFolder, { recursive: true, force: true });
}
