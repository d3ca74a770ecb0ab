// The page audited for accessibility by axe-core at WCAG 2.1 A and AA, in
// Chromium: at the start, with the name dialog of "印刷" open, and with
// every tool switched on. axe runs in the page as the test's own script
// (evaluated, so the page's content security policy stays as it is).
//   node tests/web/audit.test.mjs SITE
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { frames, openPage, startAll, waitFor } from './harness.mjs';

const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
let env, p;
before(async () => {
  env = await startAll();
  p = await openPage(env);
});
after(async () => {
  await p?.close();
  await env?.stop();
});

async function violations(page) {
  if (!(await page.evaluate(() => typeof window.axe === 'object'))) await page.evaluate(`${axeSource};0`);
  const found = await page.evaluate(async () => {
    const result = await window.axe.run(document, {
      runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'] },
      resultTypes: ['violations'],
    });
    return { violations: result.violations, passes: result.passes.length };
  });
  return found.violations.map((v) => `${v.id} (${v.impact}): ${v.help} at ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
}

test('the page at the start', async () => {
  assert.deepEqual(await violations(p.page), []);
});

test('with every tool on', async () => {
  const boxes = p.page.locator('input[type="checkbox"]:not([disabled])');
  for (let i = 0; i < (await boxes.count()); ++i) await boxes.nth(i).check();
  await frames(p.page, 2);
  const on = await p.page.evaluate(() => [...document.querySelectorAll('input[type="checkbox"]')].filter((b) => b.checked).length);
  assert.ok(on >= 8, `${on} boxes on`);
  assert.deepEqual(await violations(p.page), []);
});

test('with the name dialog open', async () => {
  await p.page.getByRole('button', { name: '印刷', exact: true }).click();
  await waitFor(p.page, () => document.getElementById('name-dialog').open);
  assert.deepEqual(await violations(p.page), []);
  await p.page.keyboard.press('Escape');
});
