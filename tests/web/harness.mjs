// What every browser test of the page starts and stops itself, by process
// id: the page's static server (web/serve.mjs) and Debian's Chromium through
// playwright-core, which downloads no browser. Every request the page makes
// is logged, so a test can check that none leaves the page's origin.
import { spawn, execFileSync } from 'node:child_process';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const top = resolve(dirname(fileURLToPath(import.meta.url)), '../..');

function stopPid(pid) {
  try {
    process.kill(pid, 'SIGTERM');
  } catch {
    // Already gone.
  }
}

// The site folder from the command line (ctest passes it).
export function siteFolder() {
  const site = process.argv[2] ?? join(top, 'build/web');
  return resolve(site);
}

export async function startServer(site = siteFolder()) {
  const child = spawn(process.execPath, [join(top, 'web/serve.mjs'), site, '0'], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  const url = await new Promise((done, fail) => {
    let out = '';
    child.stdout.on('data', (chunk) => {
      out += chunk;
      const line = out.split('\n')[0];
      if (out.includes('\n')) done(line.trim());
    });
    child.once('exit', (code) => fail(new Error(`server ended with ${code}`)));
  });
  return { url, pid: child.pid, stop: () => stopPid(child.pid) };
}

function chromiumPath() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // Next name.
    }
  }
  throw new Error('chromium not found on PATH (Debian package chromium)');
}

export async function startBrowser() {
  const args = [
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
  ];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  // Playwright gives the browser a fresh profile folder of its own.
  const server = await chromium.launchServer({
    executablePath: chromiumPath(),
    headless: true,
    args,
  });
  const pid = server.process().pid;
  const browser = await chromium.connect(server.wsEndpoint());
  const stop = async () => {
    await browser.close().catch(() => {});
    await server.close().catch(() => {});
    stopPid(pid);
  };
  return { browser, pid, stop };
}

// A page of the site opened at `width` x `height` CSS pixels and `scale`
// device pixels per CSS pixel, waited for until the core has painted;
// `requests` lists every URL it asked for, `errors` what it reported.
export async function openPage(env, { width = 1366, height = 768, scale = 1, touch = false } = {}) {
  const context = await env.browser.browser.newContext({
    viewport: { width, height },
    deviceScaleFactor: scale,
    hasTouch: touch,
  });
  const page = await context.newPage();
  const requests = [];
  page.on('request', (r) => requests.push(r.url()));
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => {
    if (m.type() === 'error') errors.push(m.text());
  });
  await page.goto(env.server.url);
  await waitFor(page, () => document.documentElement.dataset.ready === 'true', 20000);
  await frames(page, 2);
  return { page, context, requests, errors, close: () => context.close() };
}

// Waits until `condition` holds in the page. Playwright's own waiting runs
// code the page's content security policy forbids; evaluating does not.
export async function waitFor(page, condition, timeout = 5000, arg = undefined) {
  const end = Date.now() + timeout;
  for (;;) {
    if (await page.evaluate(condition, arg)) return;
    if (Date.now() > end) throw new Error(`timed out waiting for ${condition}`);
    await new Promise((r) => setTimeout(r, 30));
  }
}

// Waits for `n` frames of the page, by which the core's changes are shown.
export async function frames(page, n = 2) {
  for (let i = 0; i < n; ++i) await page.evaluate(() => new Promise((r) => requestAnimationFrame(r)));
}

// Starts server and browser for a group of tests; `stop` ends both.
export async function startAll() {
  const server = await startServer();
  let browser;
  try {
    browser = await startBrowser();
  } catch (e) {
    server.stop();
    throw e;
  }
  return {
    server,
    browser,
    stop: async () => {
      await browser.stop();
      server.stop();
    },
  };
}
