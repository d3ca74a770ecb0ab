// Debian's Chromium, headless, through playwright-core (which downloads no
// browser), as the engine the page's tests run on. Touch goes through the
// DevTools protocol, as a touch screen sends it; a page's clipboard is open
// to the test.
import { chromium } from 'playwright-core';
import { chromiumFlags, chromiumPath } from '../../../web/chromium.mjs';
import { DriverPage, pageReady, trackSteps } from './engine.mjs';

function stopPid(pid) {
  try {
    process.kill(pid, 'SIGTERM');
  } catch {
    // Already gone.
  }
}

class ChromiumPage extends DriverPage {
  constructor(raw, context) {
    super(raw);
    this.context = context;
    this.mouse = raw.mouse;
    this.keyboard = {
      press: (key) => raw.keyboard.press(key),
      type: (text) => raw.keyboard.type(text),
    };
    this.down = new Map();
  }

  async cdp() {
    this.session ??= await this.context.newCDPSession(this.raw);
    return this.session;
  }

  // One DevTools touch event a step: a start while a new touch goes down,
  // an end while one lifts, else a move; each names the touches then down.
  async touchActions(steps) {
    const cdp = await this.cdp();
    for (const step of steps) {
      if (step.cancel) {
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchCancel', touchPoints: [] });
        this.down = new Map();
        continue;
      }
      const now = new Map(step.down.map((t) => [t.id, t]));
      const type = [...now.keys()].some((id) => !this.down.has(id)) ? 'touchStart' : now.size < this.down.size ? 'touchEnd' : 'touchMove';
      await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: [...now.values()].map(({ id, x, y }) => ({ id, x, y })) });
      this.down = now;
    }
  }

  touch(tracks) {
    return this.touchActions(trackSteps(tracks));
  }

  async download(trigger) {
    const [download] = await Promise.all([this.raw.waitForEvent('download'), trigger()]);
    const chunks = [];
    for await (const chunk of await download.createReadStream()) chunks.push(chunk);
    return { name: download.suggestedFilename(), data: Buffer.concat(chunks) };
  }

  async pdf() {
    await this.raw.emulateMedia({ media: 'print' });
    try {
      return await this.raw.pdf({ format: 'A4', landscape: true, preferCSSPageSize: true, printBackground: true });
    } finally {
      await this.raw.emulateMedia({ media: 'screen' });
    }
  }

  setViewport(width, height) {
    return this.raw.setViewportSize({ width, height });
  }
}

async function openIn(context, { url, init, width, height }, sized) {
  const raw = await context.newPage();
  if (sized) await raw.setViewportSize({ width: width ?? 1366, height: height ?? 768 });
  if (init) await raw.addInitScript(init);
  const page = new ChromiumPage(raw, context);
  const requests = [];
  raw.on('request', (r) => requests.push(r.url()));
  const errors = [];
  raw.on('pageerror', (e) => errors.push(String(e)));
  raw.on('console', (m) => {
    if (m.type() === 'error') errors.push(m.text());
  });
  await raw.goto(url);
  await pageReady(page);
  return { page, errors, requests, close: () => raw.close() };
}

export async function start() {
  const executable = chromiumPath();
  if (!executable) throw new Error('chromium not found on PATH (Debian package chromium)');
  // Playwright gives the browser a fresh profile folder of its own.
  const server = await chromium.launchServer({ executablePath: executable, headless: true, args: chromiumFlags() });
  const pid = server.process().pid;
  const browser = await chromium.connect(server.wsEndpoint());
  const newContext = async ({ width = 1366, height = 768, scale = 1, touch = false, url } = {}) => {
    const context = await browser.newContext({ viewport: { width, height }, deviceScaleFactor: scale, hasTouch: touch });
    // The test reads back what the page writes to the clipboard.
    if (url) await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: new URL(url).origin });
    return context;
  };
  return {
    name: 'chromium',
    ratios: [1, 1.5, 2, 3],
    clipboardImages: true,
    version: browser.version(),
    executable,
    debianPackage: 'chromium',
    pid,
    browser,
    async open(options) {
      const context = await newContext(options);
      const opened = await openIn(context, options);
      return { ...opened, close: () => context.close() };
    },
    // Tabs of one profile; each page at the size asked of its own.
    async context() {
      const context = await browser.newContext();
      return {
        raw: context,
        open: (options) => openIn(context, options, true),
        close: () => context.close(),
      };
    },
    async stop() {
      await browser.close().catch(() => {});
      await server.close().catch(() => {});
      stopPid(pid);
    },
  };
}
