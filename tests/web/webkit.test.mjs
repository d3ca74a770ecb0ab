// The page in WebKit, the engine of the iPads' Safari: WebKitGTK's
// WebDriver (Debian's webkit2gtk-driver) on an X server of the test's own
// (Xvfb), both started and stopped by the test by process id. The page
// starts without an error, its canvas holds the core's raster byte for byte,
// and keys on the drawing area turn the figure.
//   node tests/web/webkit.test.mjs SITE WEB_REPLAY
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';
import { startServer } from './harness.mjs';
import { differences, nativeReplay } from './pageParts.mjs';

const replay = process.argv[3];
let server, xvfb, driver, port, session;

const freePort = () =>
  new Promise((done) => {
    const s = createServer().listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => done(port));
    });
  });

async function wd(method, path, body) {
  const r = await fetch(`http://127.0.0.1:${port}${path}`, {
    method,
    headers: { 'Content-Type': 'application/json' },
    body: body && JSON.stringify(body),
  });
  const answer = await r.json();
  if (answer.value?.error) throw new Error(`${path}: ${answer.value.error} ${answer.value.message}`);
  return answer.value;
}
const run = (script, ...args) => wd('POST', `/session/${session}/execute/async`, { script, args });

before(async () => {
  server = await startServer();
  // -displayfd: the X server picks a free display and says which.
  xvfb = spawn('Xvfb', ['-displayfd', '1', '-screen', '0', '1280x800x24', '-nolisten', 'tcp'], {
    stdio: ['ignore', 'pipe', 'ignore'],
  });
  const display = await new Promise((done) => xvfb.stdout.once('data', (d) => done(`:${String(d).trim()}`)));
  port = await freePort();
  driver = spawn('WebKitWebDriver', [`--port=${port}`], {
    stdio: 'ignore',
    env: { ...process.env, DISPLAY: display },
  });
  for (let i = 0; ; ++i) {
    try {
      await wd('GET', '/status');
      break;
    } catch (e) {
      if (i > 100) throw e;
      await new Promise((r) => setTimeout(r, 100));
    }
  }
  session = (await wd('POST', '/session', { capabilities: { alwaysMatch: {} } })).sessionId;
  await wd('POST', `/session/${session}/window/rect`, { width: 917, height: 687 });
});
after(async () => {
  if (session) await wd('DELETE', `/session/${session}`).catch(() => {});
  for (const child of [driver, xvfb]) if (child?.pid) process.kill(child.pid, 'SIGTERM');
  server?.stop();
});

test('the page starts in WebKit and shows the core\'s raster', async () => {
  await wd('POST', `/session/${session}/url`, { url: server.url });
  const state = await run(`const done = arguments[arguments.length - 1];
    const errors = [];
    addEventListener('error', (e) => errors.push(String(e.message)));
    const wait = () => document.documentElement.dataset.ready === 'true'
      ? requestAnimationFrame(() => requestAnimationFrame(() => done({
          title: document.title,
          lang: document.documentElement.lang,
          ratio: window.inscribedAngle.view.ratio,
          errors,
        })))
      : setTimeout(wait, 50);
    wait();`);
  assert.equal(state.title, '円周角の定理\u3000\u3000 by t.Vaskel');
  assert.equal(state.lang, 'ja');
  assert.deepEqual(state.errors, []);
  const shown = await run(`const done = arguments[arguments.length - 1];
    const c = window.inscribedAngle.gamen.raster;
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let text = '';
    for (let i = 0; i < d.length; i += 0x8000) text += String.fromCharCode.apply(null, d.subarray(i, i + 0x8000));
    done({ width: c.width, height: c.height, data: btoa(text) });`);
  const native = nativeReplay(replay, state.ratio, []);
  assert.deepEqual([shown.width, shown.height], [native.width, native.height]);
  assert.equal(differences(Buffer.from(shown.data, 'base64'), native.data).count, 0);
});

test('keys on the drawing area turn A', async () => {
  const canvas = await wd('POST', `/session/${session}/element`, {
    using: 'css selector',
    value: 'canvas.overlays',
  });
  const element = Object.values(canvas)[0];
  await wd('POST', `/session/${session}/element/${element}/click`, {});
  await wd('POST', `/session/${session}/element/${element}/value`, { text: 'a' + '\uE014'.repeat(10) });
  const figure = await run(`const done = arguments[arguments.length - 1];
    requestAnimationFrame(() => done(JSON.parse(window.inscribedAngle.session.figureJson())));`);
  assert.equal(figure.angleA, 230);
  assert.equal(figure.keyPoint, 2);
});
