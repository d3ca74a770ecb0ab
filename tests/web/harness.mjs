// What every browser test of the page starts and stops itself, by process
// id: the page's static server (web/serve.mjs) and the browser engine
// (engines/), and the waiting for the page's state that every test does.
import { spawn } from 'node:child_process';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { startEngine } from './engines/engine.mjs';

const top = resolve(dirname(fileURLToPath(import.meta.url)), '../..');

function stopPid(pid, signal = 'SIGTERM') {
  try {
    process.kill(pid, signal);
  } catch {
    // Already gone.
  }
}

// The site folder from the command line (ctest passes it).
export function siteFolder() {
  const site = process.argv[2] ?? join(top, 'build/web');
  return resolve(site);
}

// `port` 0: any free one; a server started again on its port keeps the
// page's origin.
export async function startServer(site = siteFolder(), port = 0) {
  const child = spawn(process.execPath, [join(top, 'web/serve.mjs'), site, String(port)], {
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
  const ended = new Promise((done) => (child.exitCode === null ? child.once('exit', done) : done()));
  // `kill`: gone at once, with every connection, as when the network drops.
  return { url, pid: child.pid, ended, stop: () => stopPid(child.pid), kill: () => stopPid(child.pid, 'SIGKILL') };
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

// Starts the server and the engine `name` (engines/engine.mjs) for a group
// of tests; `open` opens a page of the site in it, `stop` ends both.
export async function startAll(name = 'chromium') {
  const server = await startServer();
  let engine;
  try {
    engine = await startEngine(name);
  } catch (e) {
    server.stop();
    throw e;
  }
  return {
    server,
    engine,
    // Playwright's own browser, for the benchmarks, which time Chromium alone.
    browser: { browser: engine.browser },
    open: (options = {}) => engine.open({ url: server.url, ...options }),
    stop: async () => {
      await engine.stop();
      server.stop();
    },
  };
}

// A page of the site as `env.open` opens it, but with Playwright's own page
// in Chromium, for the benchmarks.
export async function openPage(env, options = {}) {
  const opened = await env.open(options);
  return { ...opened, page: opened.page.raw ?? opened.page };
}
