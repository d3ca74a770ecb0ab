// WebKit, the engine of every iPad's browser, as WebKitGTK's MiniBrowser
// driven by its WebDriver server (Debian's webkit2gtk-driver, W3C WebDriver
// classic over HTTP) on an X server of the engine's own (Xvfb). What that
// driver can and cannot do, and how each gap is met here:
// - One session a server, one browser a session: every page opened is a
//   server and a browser of its own, so no storage is shared; `context()`
//   gives windows of one browser. All started and stopped by process id.
// - Device pixel ratio: whole ratios only, through GDK_SCALE for the browser
//   (the driver starts /usr/bin/env, which starts MiniBrowser with it).
// - Pointer: the driver releases every button as the left one, so that a
//   right button once pressed is never let go; the mouse is real X input
//   instead (the X server's XTEST, through xdotool), each action waited for
//   until the page has its pointer event.
// - Keys: the driver's key actions, with Control, Shift, Alt and Meta held.
// - Touch: a touch pointer comes to the page as a mouse, and Xvfb has no
//   touch device: no touch at all (Unsupported).
// - Print Page (PDF): not a command of this driver (Unsupported).
// - No script of the test's can run before the page's own (no preload
//   scripts, no BiDi): the page is navigated without waiting, the test's
//   hooks (its `init`, and listeners for errors, rejections and console
//   errors) are put in as soon as the new document is there, and if the
//   page's modules ran before them (DOMContentLoaded came) it is loaded
//   again once at rest, so that no start-up error goes unseen. (WebKit's
//   own console goes nowhere a test can read while a driver runs it.)
// - Clipboard: the browser's JavaScriptCanAccessClipboard setting lets the
//   test read back what the page wrote (as a granted permission elsewhere).
// - Windows a page opens without a click (window.open from a test's
//   script) are let through by the browser's setting.
// - Downloads: a folder of each browser's own (its XDG download folder).
// - Service workers and the Cache API work as in any WebKit; a load in the
//   middle of a worker's activation can leave it activating for good, so a
//   page is loaded again only once it and its worker are at rest.
// - Not headless: the browser draws on the Xvfb, which is what lets the
//   X server's pointer reach it.
import { execFileSync, spawn } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chordKeys, pageReady, unsupported } from './engine.mjs';

const kDriver = 'WebKitWebDriver';
// WebKitGTK's MiniBrowser, in the machine's own multiarch folder.
const kBrowser = (() => {
  const multiarch = execFileSync('dpkg-architecture', ['-qDEB_HOST_MULTIARCH'], { encoding: 'utf8' }).trim();
  return `/usr/lib/${multiarch}/webkit2gtk-4.1/MiniBrowser`;
})();
const kRatios = [1, 2, 3];
const kButtons = { left: 1, middle: 2, right: 3 };
// WebDriver's codes of the keys tests name.
const kKeys = {
  Control: '\uE009', Shift: '\uE008', Alt: '\uE00A', Meta: '\uE03D', Enter: '\uE007', Escape: '\uE00C',
  Tab: '\uE004', Backspace: '\uE003', Delete: '\uE017', Space: ' ', Home: '\uE011', End: '\uE010',
  PageUp: '\uE00E', PageDown: '\uE00F', ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015',
};

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A browser's folder removed once its processes are gone, which may still
// be writing there for a moment.
async function removeWhenGone(folder, pids) {
  const end = Date.now() + 5000;
  while (pids.some((pid) => pid && existsSync(`/proc/${pid}`)) && Date.now() < end) await sleep(20);
  rmSync(folder, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
}

function stopPid(pid) {
  try {
    process.kill(pid, 'SIGTERM');
  } catch {
    // Already gone.
  }
}

const freePort = () =>
  new Promise((done) => {
    const s = createServer().listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => done(port));
    });
  });

// The processes whose parent is `pid`.
function children(pid) {
  const out = [];
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      if (Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]) === pid) out.push(Number(name));
    } catch {
      // Gone meanwhile.
    }
  }
  return out;
}

// Put into every document as soon as it is there: the test's `init`, and
// what the adaptor reads back with each evaluation (errors, the count of
// pointer events). 'early' when the page's deferred modules had not run yet.
const kHooks = `
  const install = (init) => {
    const t = (window.__webkitTest = { errors: [], pointer: 0 });
    addEventListener('error', (e) => t.errors.push(e.error ? String(e.error) : String(e.message)));
    addEventListener('unhandledrejection', (e) => t.errors.push(String(e.reason)));
    const consoleError = console.error.bind(console);
    console.error = (...a) => {
      t.errors.push(a.map(String).join(' '));
      consoleError(...a);
    };
    for (const type of ['pointermove', 'pointerdown', 'pointerup']) addEventListener(type, () => t.pointer++, { capture: true });
    // Written into the script, as the page's policy allows no eval.
    if (init) init();
  };`;

// The hooks as soon as a new document is there: 'early' when the page's
// deferred modules had not run yet (no DOMContentLoaded).
const firstHooks = (init) => `${kHooks}
  if (window.__webkitTest) return window.__webkitTest.stale ? 'stale' : 'again';
  if (location.href === 'about:blank') return 'blank';
  const early = performance.getEntriesByType('navigation')[0]?.domContentLoadedEventStart === 0 && document.readyState !== 'complete';
  install(${init ?? 'null'});
  return early ? 'early' : 'late';`;

// One browser: its WebDriver server and session, at one device pixel ratio.
async function startBrowser(engine, scale) {
  const home = mkdtempSync(join(engine.work, 'browser-'));
  const downloads = join(home, 'downloads');
  mkdirSync(join(home, '.config'), { recursive: true });
  mkdirSync(downloads);
  writeFileSync(join(home, '.config/user-dirs.dirs'), `XDG_DOWNLOAD_DIR="${downloads}"\n`);
  const port = await freePort();
  const driver = spawn(kDriver, [`--port=${port}`], {
    stdio: 'ignore',
    // No shader cache: nothing written behind the browser's back.
    env: { ...process.env, DISPLAY: engine.display, MESA_SHADER_CACHE_DISABLE: 'true', HOME: home, XDG_CONFIG_HOME: join(home, '.config'), XDG_CACHE_HOME: join(home, '.cache'), XDG_DATA_HOME: join(home, '.local') },
  });
  const wd = async (method, path, body) => {
    const r = await fetch(`http://127.0.0.1:${port}${path}`, {
      method,
      headers: { 'Content-Type': 'application/json' },
      body: body && JSON.stringify(body),
    });
    const answer = await r.json();
    if (answer.value?.error) {
      const e = new Error(`WebDriver ${path.replace(/^\/session\/[^/]+/, '')}: ${answer.value.error}: ${answer.value.message}`);
      e.code = answer.value.error;
      throw e;
    }
    return answer.value;
  };
  const stop = async () => {
    stopPid(driver.pid);
    await removeWhenGone(home, [driver.pid]);
  };
  try {
    for (let i = 0; ; ++i) {
      try {
        await wd('GET', '/status');
        break;
      } catch (e) {
        if (i > 200) throw e;
        await sleep(50);
      }
    }
    const created = await wd('POST', '/session', {
      capabilities: {
        alwaysMatch: {
          pageLoadStrategy: 'none',
          'webkitgtk:browserOptions': {
            binary: '/usr/bin/env',
            args: [`GDK_SCALE=${scale}`, kBrowser, '--automation', '--javascript-can-access-clipboard=true', '--javascript-can-open-windows-automatically=true'],
          },
        },
      },
    });
    const session = `/session/${created.sessionId}`;
    await wd('POST', `${session}/timeouts`, { script: 120000 });
    const pid = children(driver.pid)[0];
    return {
      pid,
      scale,
      downloads,
      version: created.capabilities.browserVersion,
      wd: (method, path, body) => wd(method, `${session}${path}`, body),
      handle: null,
      async close() {
        await wd('DELETE', session).catch(() => {});
        stopPid(driver.pid);
        if (pid) stopPid(pid);
        await removeWhenGone(home, [driver.pid, pid]);
      },
    };
  } catch (e) {
    await stop();
    throw e;
  }
}

class WebKitPage {
  constructor(engine, browser, handle, init) {
    this.engine = engine;
    this.browser = browser;
    this.handle = handle;
    this.init = init ? String(init) : null;
    this.errors = [];
    this.at = { x: 0, y: 0 };
    this.origin = null;
    this.mouse = {
      move: (x, y) => this.pointer(() => ['mousemove', ...this.screen(x, y)], () => (this.at = { x, y })),
      down: ({ button = 'left' } = {}) => this.pointer(() => ['mousedown', String(kButtons[button])]),
      up: ({ button = 'left' } = {}) => this.pointer(() => ['mouseup', String(kButtons[button])]),
    };
    this.keyboard = {
      press: (chord) => {
        const keys = chordKeys(chord).map((k) => kKeys[k] ?? k);
        return this.wd('POST', '/actions', {
          actions: [{ type: 'key', id: 'keyboard', actions: [...keys.map((value) => ({ type: 'keyDown', value })), ...keys.reverse().map((value) => ({ type: 'keyUp', value }))] }],
        });
      },
      type: async (text) => {
        const active = await this.wd('GET', '/element/active');
        await this.wd('POST', `/element/${Object.values(active)[0]}/value`, { text });
      },
    };
  }

  // Every command to this page's window, which becomes the browser's current one.
  async wd(method, path, body) {
    if (this.browser.handle !== this.handle) {
      await this.browser.wd('POST', '/window', { handle: this.handle });
      this.browser.handle = this.handle;
    }
    return this.browser.wd(method, path, body);
  }

  // `fn` run in the page with `arg`, awaited; the page's errors since the
  // last evaluation are taken into `errors` on the way.
  async evaluate(fn, arg) {
    // A script's source, run as it is.
    if (typeof fn === 'string') {
      await this.wd('POST', '/execute/sync', { script: fn, args: [] });
      return null;
    }
    const script = `const done = arguments[arguments.length - 1];
      ${kHooks}
      // A page that loaded itself again meanwhile: hooks from now on.
      if (!window.__webkitTest && location.href !== 'about:blank') install(null);
      const take = () => (window.__webkitTest?.errors ?? []).splice(0);
      // What JSON holds of a value; a window or another cyclic thing, nothing.
      const plain = (v) => {
        try {
          return v === undefined ? null : JSON.parse(JSON.stringify(v) ?? 'null');
        } catch {
          return null;
        }
      };
      Promise.resolve().then(() => (${String(fn)})(...arguments[0]))
        .then((value) => done({ value: plain(value), errors: take() }),
              (e) => done({ failed: String(e && e.stack ? e + '\\n' + e.stack : e), errors: take() }));`;
    const answer = await this.wd('POST', '/execute/async', { script, args: [arg === undefined ? [] : [arg]] }).catch((e) => {
      // Said as the other engines say it, for tests that wait across a load.
      if (/unload/.test(e.message)) e.message += ' (the page navigated)';
      throw e;
    });
    this.errors.push(...answer.errors);
    if (answer.failed) throw new Error(`in the page: ${answer.failed}`);
    return answer.value;
  }

  // CSS client pixels as the X screen's: the viewport's corner found once
  // from where a pointer event says it is.
  screen(x, y) {
    const s = this.browser.scale;
    return [String(Math.round((this.origin.x + x) * s)), String(Math.round((this.origin.y + y) * s))];
  }

  async findOrigin() {
    const probe = () => new Promise((done) => addEventListener('pointermove', (e) => done({ x: e.screenX - e.clientX, y: e.screenY - e.clientY }), { once: true, capture: true }));
    for (const [x, y] of [[20, 60], [30, 80]]) {
      const seen = this.evaluate(probe);
      await sleep(50);
      execFileSync('xdotool', ['mousemove', String(x * this.browser.scale), String(y * this.browser.scale)], { env: { ...process.env, DISPLAY: this.engine.display } });
      const origin = await Promise.race([seen, sleep(3000).then(() => null)]);
      if (origin) {
        this.origin = origin;
        this.at = { x: x - origin.x, y: y - origin.y };
        return;
      }
    }
    throw new Error('the page saw no pointer from the X server');
  }

  // An X input action, waited for until the page counted its pointer event.
  async pointer(action, after) {
    await this.raise();
    if (!this.origin) await this.findOrigin();
    const args = action();
    const count = () => window.__webkitTest?.pointer ?? -1;
    const before = await this.evaluate(count);
    if (args[0] === 'mousemove' && args.slice(1).join() === this.screen(this.at.x, this.at.y).join()) {
      after?.();
      return;
    }
    execFileSync('xdotool', args, { env: { ...process.env, DISPLAY: this.engine.display } });
    after?.();
    const end = Date.now() + 5000;
    while ((await this.evaluate(count)) === before) {
      if (Date.now() > end) throw new Error(`the page saw nothing of xdotool ${args.join(' ')}`);
      await sleep(5);
    }
  }

  // The window this page is in over the browser's others, for the X pointer.
  async raise() {
    if (this.browser.raised === this.handle) return;
    await this.browser.wd('POST', '/window', { handle: this.handle });
    this.browser.handle = this.browser.raised = this.handle;
  }

  async click(selector) {
    const c = await this.evaluate((selector) => {
      const e = document.querySelector(selector);
      if (!e) return null;
      e.scrollIntoView({ block: 'nearest', inline: 'nearest' });
      const r = e.getBoundingClientRect();
      return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
    }, selector);
    if (!c) throw new Error(`no element ${selector}`);
    await this.mouse.move(c.x, c.y);
    await this.mouse.down();
    await this.mouse.up();
  }

  touchActions() {
    throw unsupported('touch input');
  }

  touch() {
    throw unsupported('touch input');
  }

  // The file that lands in the browser's download folder meanwhile.
  async download(trigger) {
    const folder = this.browser.downloads;
    const before = new Set(readdirSync(folder));
    await trigger();
    const end = Date.now() + 10000;
    let last = null;
    for (;;) {
      const files = readdirSync(folder).filter((f) => !before.has(f));
      const done = files.filter((f) => !f.endsWith('.wkdownload'));
      if (done.length === 1 && files.length === 1) {
        const size = statSync(join(folder, done[0])).size;
        if (size > 0 && size === last) {
          const data = readFileSync(join(folder, done[0]));
          rmSync(join(folder, done[0]));
          return { name: done[0], data };
        }
        last = size;
      }
      if (Date.now() > end) throw new Error(`no download: ${files.join(', ')}`);
      await sleep(100);
    }
  }

  pdf() {
    throw unsupported('printing to PDF (WebDriver Print Page)');
  }

  // The window sized so that its viewport is `width` x `height`, and left
  // so for a while: the X server may still be resizing it, and a page that
  // saw a size come late would lay itself out anew in the middle of a test.
  async setViewport(width, height) {
    this.width = width;
    this.height = height;
    const size = () => this.evaluate(() => new Promise((r) => requestAnimationFrame(() => r([innerWidth, innerHeight, outerWidth, outerHeight]))));
    const end = Date.now() + 10000;
    let steady = 0;
    while (steady < 5) {
      const inner = await size();
      if (inner[0] === width && inner[1] === height) ++steady;
      else {
        steady = 0;
        await this.wd('POST', '/window/rect', { x: 0, y: 0, width: width + inner[2] - inner[0], height: height + inner[3] - inner[1] });
      }
      if (Date.now() > end) throw new Error(`viewport ${inner} for ${width} x ${height}`);
      await sleep(20);
    }
  }

  // Navigated (or reloaded) without waiting, the hooks put in as soon as
  // the new document is there; loaded again if the page ran before them.
  async load(navigate) {
    for (let attempt = 0; attempt < 8; ++attempt) {
      await this.wd('POST', '/execute/sync', { script: 'window.__webkitTest = window.__webkitTest || {}; window.__webkitTest.stale = true;', args: [] }).catch(() => {});
      await navigate();
      const end = Date.now() + 20000;
      let state;
      for (;;) {
        state = await this.wd('POST', '/execute/sync', { script: firstHooks(this.init), args: [] }).catch((e) => `failed: ${e.message}`);
        if (state === 'early' || state === 'late') break;
        if (Date.now() > end) throw new Error(`the page did not load: ${state}`);
        await sleep(2);
      }
      if (state === 'early') {
        await pageReady(this);
        return;
      }
      // Loaded again once the page is at rest: a load in the middle of its
      // service worker's change can leave WebKit's worker activating for good.
      await this.settle();
      navigate = () => this.wd('POST', '/refresh', {});
    }
    throw new Error('the page ran its scripts each time before the test could see them');
  }

  // Waits until the window shows a blank document, fully loaded.
  async blank() {
    const end = Date.now() + 10000;
    while ((await this.wd('POST', '/execute/sync', { script: "return location.href === 'about:blank' && document.readyState === 'complete'", args: [] }).catch(() => false)) !== true) {
      if (Date.now() > end) throw new Error('the window did not go blank');
      await sleep(20);
    }
  }

  // Waits until the page is ready, has asked for its service worker (in the
  // task that sets the live figure's mark), and that worker is neither
  // installing nor activating, through any load the page does itself. A
  // load while the worker installs can leave WebKit's install waiting for
  // good, as it can an activation.
  async settle() {
    const end = Date.now() + 20000;
    while (Date.now() < end) {
      const still = await this.evaluate(async () => {
        if (document.documentElement.dataset.ready !== 'true') return false;
        if (!performance.getEntriesByName('live-figure-painted').length) return false;
        if (!navigator.serviceWorker) return true;
        const r = await navigator.serviceWorker.getRegistration();
        return Boolean(r) && !r.installing && r.active?.state === 'activated';
      }).catch(() => false);
      if (still) return;
      await sleep(50);
    }
  }

  async reload() {
    await this.load(() => this.wd('POST', '/refresh', {}));
  }

  async goto(url) {
    await this.load(() => this.wd('POST', '/url', { url }));
  }

  // A page of a context: its window closed, but for the browser's last,
  // which is left blank for the context's next page.
  async close() {
    if (this.own) return this.browser.close();
    const handles = await this.wd('GET', '/window/handles');
    if (handles.length > 1) {
      await this.wd('DELETE', '/window');
      this.browser.handle = this.browser.raised = null;
    } else {
      await this.wd('POST', '/url', { url: 'about:blank' });
      await this.blank();
      this.browser.spare = this.handle;
    }
  }
}

async function openIn(engine, browser, { url, init, width = 1366, height = 768, scale = 1 }) {
  if (scale !== browser.scale) throw unsupported(`ratio ${scale} in a browser at ${browser.scale}`);
  let handle = browser.spare;
  browser.spare = null;
  handle ??= (await browser.wd('POST', '/window/new', { type: 'window' })).handle;
  const page = new WebKitPage(engine, browser, handle, init);
  await page.raise();
  await page.wd('POST', '/window/rect', { x: 0, y: 0, width, height: height + 40 });
  await page.blank();
  await page.setViewport(width, height);
  await page.goto(url);
  return { page, errors: page.errors, close: () => page.close() };
}

export async function start() {
  if (!process.env.PATH?.split(':').some((dir) => { try { return statSync(join(dir, kDriver)).isFile(); } catch { return false; } }))
    throw new Error(`${kDriver} not found on PATH (Debian package webkit2gtk-driver)`);
  const work = mkdtempSync(join(tmpdir(), 'webkit-engine-'));
  // -displayfd: the X server picks a free display and says which. Large
  // enough for the biggest window the tests ask for at ratio 2.
  const xvfb = spawn('Xvfb', ['-displayfd', '1', '-screen', '0', '3840x2400x24', '-nolisten', 'tcp'], {
    stdio: ['ignore', 'pipe', 'ignore'],
  });
  const display = await new Promise((done, fail) => {
    xvfb.stdout.once('data', (d) => done(`:${String(d).trim()}`));
    xvfb.once('exit', (code) => fail(new Error(`Xvfb ended with ${code}`)));
  });
  const browsers = new Set();
  const launch = async (scale) => {
    const b = await startBrowser(engine, scale);
    browsers.add(b);
    const close = b.close;
    b.close = async () => {
      browsers.delete(b);
      await close();
    };
    engine.lastPid = b.pid;
    b.spare = await b.wd('GET', '/window');
    engine.version ??= b.version;
    return b;
  };
  const engine = {
    name: 'webkit',
    ratios: kRatios,
    version: null,
    executable: kBrowser,
    debianPackage: 'libwebkit2gtk-4.1-0',
    // The X clipboard gives the page back the PNG it wrote.
    clipboardImages: true,
    // No touch input: tests of touches skip, saying so.
    touch: false,
    display,
    work,
    lastPid: null,
    // The browser of the page opened last.
    get pid() {
      return this.lastPid;
    },
    async open(options) {
      if (!kRatios.includes(options.scale ?? 1)) throw unsupported(`device pixel ratio ${options.scale}`);
      const b = await launch(options.scale ?? 1);
      try {
        const opened = await openIn(engine, b, options);
        opened.page.own = true;
        return { ...opened, close: () => b.close() };
      } catch (e) {
        await b.close();
        throw e;
      }
    },
    // Windows of one browser, sharing its storage and service workers.
    async context() {
      let b = null;
      return {
        async open(options) {
          b ??= await launch(options.scale ?? 1);
          return openIn(engine, b, options);
        },
        close: async () => b?.close(),
      };
    },
    async stop() {
      for (const b of [...browsers]) await b.close();
      stopPid(xvfb.pid);
      await removeWhenGone(work, [xvfb.pid]);
    },
  };
  return engine;
}
