// Lighthouse's scores for the page (performance, accessibility, best
// practices), served from the site folder by the page's own server on
// 127.0.0.1 and loaded in Debian's Chromium, headless, with Lighthouse's
// default mobile emulation and simulated throttling; `--desktop` uses its
// desktop settings instead. Prints each score and every audit that did not
// pass in full; exits with 1 when accessibility or best practices are
// below 100 or performance below 95.
//   node bench/web/lighthouse.mjs [SITE] [--desktop] [--runs N]
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import lighthouse from 'lighthouse';
import desktopConfig from 'lighthouse/core/config/desktop-config.js';
import * as chromeLauncher from 'chrome-launcher';
import { chromiumFlags, chromiumPath } from '../../web/chromium.mjs';

const top = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const args = process.argv.slice(2);
const desktop = args.includes('--desktop');
const runsAt = args.indexOf('--runs');
const runs = runsAt >= 0 ? Number(args[runsAt + 1]) : 1;
const site = resolve(args.find((a, i) => !a.startsWith('--') && args[i - 1] !== '--runs') ?? join(top, 'build/web'));
const least = { performance: 95, accessibility: 100, 'best-practices': 100 };

const chromium = chromiumPath();
if (!chromium) throw new Error('chromium not found on PATH (Debian package chromium)');

const server = spawn(process.execPath, [join(top, 'web/serve.mjs'), site, '0'], { stdio: ['ignore', 'pipe', 'ignore'] });
const url = await new Promise((done, fail) => {
  let out = '';
  server.stdout.on('data', (d) => {
    out += d;
    if (out.includes('\n')) done(out.split('\n')[0].trim());
  });
  server.once('exit', (code) => fail(new Error(`server ended with ${code}`)));
});

const profile = mkdtempSync(join(tmpdir(), 'lighthouse-profile-'));
const flags = ['--headless=new', ...chromiumFlags()];
let chrome;
const worst = {};
let failed = false;
try {
  chrome = await chromeLauncher.launch({ chromePath: chromium, chromeFlags: flags, userDataDir: profile });
  for (let run = 1; run <= runs; ++run) {
    const result = await lighthouse(
      url,
      { port: chrome.port, output: 'json', logLevel: 'error', onlyCategories: Object.keys(least) },
      desktop ? desktopConfig : undefined,
    );
    const { categories, audits } = result.lhr;
    const scores = Object.keys(least).map((id) => [id, Math.round(categories[id].score * 100)]);
    console.log(`run ${run}: ${scores.map(([id, s]) => `${id} ${s}`).join(', ')}` +
      ` (first contentful paint ${audits['first-contentful-paint'].displayValue},` +
      ` largest contentful paint ${audits['largest-contentful-paint'].displayValue},` +
      ` total blocking time ${audits['total-blocking-time'].displayValue})`);
    for (const [id, s] of scores) worst[id] = Math.min(worst[id] ?? 100, s);
    for (const id of Object.keys(least))
      for (const ref of categories[id].auditRefs) {
        const a = audits[ref.id];
        if (ref.weight > 0 && a.score !== null && a.score < 1)
          console.log(`  ${id}: ${a.id} ${a.score} ${a.displayValue ?? ''} — ${a.title}`);
      }
  }
  for (const [id, s] of Object.entries(worst))
    if (s < least[id]) {
      console.log(`${id} ${s} is below ${least[id]}`);
      failed = true;
    }
} finally {
  // chrome-launcher ends the browser it started, by its process id.
  await chrome?.kill();
  server.kill('SIGTERM');
  rmSync(profile, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
