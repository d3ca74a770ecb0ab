// The page's start, phase by phase, in Debian's headless Chromium from the
// page's own server: the medians over fresh contexts of the page's own
// performance marks (main.js sets them), of when its last file arrived,
// DOMContentLoaded and the first contentful paint, all from navigation.
//   node bench/web/start_phases.mjs [SITE ...] [--loads N]
// Several sites are loaded in turns, for comparing builds in one run.
import { siteFolder, startAll, startServer, waitFor } from '../../tests/web/harness.mjs';

const args = process.argv.slice(2);
const at = args.indexOf('--loads');
const loads = at >= 0 ? Number(args[at + 1]) : 15;
const sites = args.filter((a, i) => !a.startsWith('--') && args[i - 1] !== '--loads');
if (!sites.length) sites.push(siteFolder());
const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];

async function phases(browser, url) {
  const context = await browser.newContext({ viewport: { width: 1366, height: 768 } });
  try {
    const page = await context.newPage();
    await page.goto(url);
    await waitFor(page, () => performance.getEntriesByName('first-contentful-paint').length > 0 &&
      document.documentElement.dataset.ready === 'true', 20000);
    return page.evaluate(() => {
      const out = {};
      for (const m of performance.getEntriesByType('mark')) out[m.name] = m.startTime;
      out['last file arrived'] = Math.max(...performance.getEntriesByType('resource').map((r) => r.responseEnd));
      out.DOMContentLoaded = performance.getEntriesByType('navigation')[0].domContentLoadedEventEnd;
      out['first-contentful-paint'] = performance.getEntriesByName('first-contentful-paint')[0].startTime;
      return out;
    });
  } finally {
    await context.close();
  }
}

const env = await startAll();
const servers = [];
try {
  for (const s of sites) servers.push(await startServer(s));
  const runs = servers.map(() => []);
  for (const s of servers) await phases(env.browser.browser, s.url);  // warms the caches
  for (let i = 0; i < loads; ++i)
    for (const [k, s] of servers.entries()) runs[k].push(await phases(env.browser.browser, s.url));
  const names = [...new Set(runs.flatMap((r) => r.flatMap((p) => Object.keys(p))))]
    .sort((a, b) => median(runs[0].map((p) => p[a] ?? Infinity)) - median(runs[0].map((p) => p[b] ?? Infinity)));
  console.log(['phase (ms from navigation)', ...sites.map((s, k) => `site ${k + 1}`)].join('\t'));
  for (const n of names)
    console.log([n, ...runs.map((r) => {
      const v = r.map((p) => p[n]).filter((x) => x !== undefined);
      return v.length ? median(v).toFixed(1) : '-';
    })].join('\t'));
} finally {
  for (const s of servers) s.stop();
  await env.stop();
}
