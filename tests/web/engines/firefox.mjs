// Debian's Firefox ESR, headless, through WebDriver BiDi from puppeteer-core
// (which downloads no browser), as the engine the page's tests run on.
// Touches are BiDi pointer actions of type touch, one input source a touch,
// so that any interleaving of two hands is sent as it is; downloads land
// in a folder of the engine's own, read back and removed; the clipboard is
// open to the test by the browser's testing preference.
import { mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';
import { DriverPage, chordKeys, pageReady, trackSteps } from './engine.mjs';

const kExecutable = '/usr/bin/firefox-esr';

function stopPid(pid) {
  try {
    process.kill(pid, 'SIGTERM');
  } catch {
    // Already gone.
  }
}

const pointer = (id, actions) => ({ type: 'pointer', id: `touch-${id}`, parameters: { pointerType: 'touch' }, actions });

// The page's touches as the browser reported them, so that a cancel can be
// what the browser would send: a pointercancel to each, where it went down.
function watchTouches() {
  if (window.touchesForTest) return;
  const held = (window.touchesForTest = new Map());
  addEventListener('pointerdown', (e) => e.pointerType === 'touch' && held.set(e.pointerId, e.target), { capture: true });
  for (const type of ['pointerup', 'pointercancel']) addEventListener(type, (e) => e.pointerType === 'touch' && held.delete(e.pointerId), { capture: true });
}

function cancelTouches() {
  const held = window.touchesForTest;
  for (const [pointerId, target] of [...held]) {
    target.dispatchEvent(new PointerEvent('pointercancel', { pointerId, pointerType: 'touch', isPrimary: false, bubbles: true }));
    held.delete(pointerId);
  }
}

class FirefoxPage extends DriverPage {
  constructor(raw, engine, viewport) {
    super(raw);
    this.engine = engine;
    this.viewport = viewport;
    this.mouse = {
      move: (x, y) => raw.mouse.move(x, y),
      down: ({ button = 'left' } = {}) => raw.mouse.down({ button }),
      up: ({ button = 'left' } = {}) => raw.mouse.up({ button }),
    };
    this.keyboard = {
      // Chords as Playwright names them: modifiers held, the key pressed.
      press: async (chord) => {
        const keys = chordKeys(chord);
        for (const k of keys.slice(0, -1)) await raw.keyboard.down(k);
        await raw.keyboard.press(keys.at(-1));
        for (const k of keys.slice(0, -1).reverse()) await raw.keyboard.up(k);
      },
      type: (text) => raw.keyboard.type(text),
    };
    this.down = new Map();
  }

  // Each touch that changes in a step as ticks of its own, one touch after
  // the other: a new one to its point, then down; another moved or lifted.
  // (Two touches moved in one tick reach the page as the first's move
  // alone.) A cancel: the pointercancel the browser sends, dispatched in
  // the page, and the touches taken away.
  async touchActions(steps) {
    const context = this.raw.mainFrame().browsingContext;
    await this.raw.evaluate(watchTouches);
    for (const step of steps) {
      if (step.cancel) {
        await this.raw.evaluate(cancelTouches);
        await context.releaseActions();
        this.down = new Map();
        continue;
      }
      const now = new Map(step.down.map((t) => [t.id, { x: Math.round(t.x), y: Math.round(t.y) }]));
      const changes = [];
      for (const [id, at] of now) {
        const was = this.down.get(id);
        if (!was) changes.push([id, [{ type: 'pointerMove', ...at }, { type: 'pointerDown', button: 0 }]]);
        else if (was.x !== at.x || was.y !== at.y) changes.push([id, [{ type: 'pointerMove', ...at }]]);
      }
      for (const id of this.down.keys()) if (!now.has(id)) changes.push([id, [{ type: 'pointerUp', button: 0 }]]);
      // Every source waits while the others' ticks go by.
      const ticks = changes.reduce((n, [, actions]) => n + actions.length, 0);
      let at = 0;
      const sources = changes.map(([id, actions]) => {
        const timed = [...Array(at).fill({ type: 'pause' }), ...actions, ...Array(ticks - at - actions.length).fill({ type: 'pause' })];
        at += actions.length;
        return pointer(id, timed);
      });
      if (sources.length) await context.performActions(sources);
      this.down = now;
    }
  }

  touch(tracks) {
    return this.touchActions(trackSteps(tracks));
  }

  // The file that appears in the download folder meanwhile, once complete.
  async download(trigger) {
    const folder = this.engine.downloads;
    const before = new Set(readdirSync(folder));
    await trigger();
    const end = Date.now() + 10000;
    for (;;) {
      const files = readdirSync(folder).filter((f) => !before.has(f));
      const done = files.find((f) => !f.endsWith('.part'));
      if (done && !files.some((f) => f.endsWith('.part'))) {
        const data = readFileSync(join(folder, done));
        rmSync(join(folder, done));
        return { name: done, data };
      }
      if (Date.now() > end) throw new Error(`no download: ${files.join(', ')}`);
      await new Promise((r) => setTimeout(r, 50));
    }
  }

  pdf() {
    return this.raw.pdf({ format: 'A4', landscape: true, printBackground: true });
  }

  setViewport(width, height) {
    return this.raw.setViewport({ ...this.viewport, width, height });
  }
}

async function openIn(context, engine, { url, init, width = 1366, height = 768, scale = 1, touch = false }) {
  const raw = await context.newPage();
  const viewport = { width, height, deviceScaleFactor: scale, hasTouch: touch };
  await raw.setViewport(viewport);
  if (init) await raw.evaluateOnNewDocument(init);
  const page = new FirefoxPage(raw, engine, viewport);
  const errors = [];
  raw.on('pageerror', (e) => errors.push(String(e)));
  raw.on('console', (m) => {
    if (m.type() === 'error') errors.push(m.text());
  });
  const requests = [];
  raw.on('request', (r) => requests.push(r.url()));
  await raw.goto(url);
  await pageReady(page);
  return { page, errors, requests, close: () => raw.close() };
}

export async function start() {
  const downloads = mkdtempSync(join(tmpdir(), 'firefox-downloads-'));
  let browser;
  try {
    browser = await puppeteer.launch({
      browser: 'firefox',
      protocol: 'webDriverBiDi',
      executablePath: kExecutable,
      headless: true,
      extraPrefsFirefox: {
        // Nothing of the browser's own reaches the network during the test.
        'network.connectivity-service.enabled': false,
        'browser.safebrowsing.update.enabled': false,
        'app.update.disabledForTesting': true,
        // Downloads go straight into the engine's folder.
        'browser.download.folderList': 2,
        'browser.download.dir': downloads,
        'browser.download.useDownloadDir': true,
        'browser.download.always_ask_before_handling_new_types': false,
        'browser.download.start_downloads_in_tmp_dir': false,
        'browser.download.alwaysOpenPanel': false,
        // The clipboard read back without the paste button's prompt.
        'dom.events.testing.asyncClipboard': true,
      },
    });
  } catch (e) {
    rmSync(downloads, { recursive: true, force: true });
    throw e;
  }
  const pid = browser.process()?.pid;
  const engine = {
    name: 'firefox',
    ratios: [1, 1.5, 2, 3],
    clipboardImages: false,
    version: await browser.version(),
    executable: kExecutable,
    debianPackage: 'firefox-esr',
    pid,
    downloads,
    async open(options) {
      const context = await browser.createBrowserContext();
      try {
        const opened = await openIn(context, engine, options);
        return { ...opened, close: () => context.close() };
      } catch (e) {
        await context.close().catch(() => {});
        throw e;
      }
    },
    async context() {
      const context = await browser.createBrowserContext();
      return { open: (options) => openIn(context, engine, options), close: () => context.close() };
    },
    async stop() {
      await browser.close().catch(() => {});
      if (pid) stopPid(pid);
      rmSync(downloads, { recursive: true, force: true });
    },
  };
  return engine;
}
