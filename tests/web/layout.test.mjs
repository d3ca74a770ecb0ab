// The page's stage as the desktop window is laid out: title and language,
// every control at its place and size with its role and accessible name,
// the focus order, the fit to the viewport at the sizes of classroom
// devices with a sharp canvas, and nothing asked of another origin; in the
// engine named (engines/engine.mjs), which is the installed browser itself.
//   node tests/web/layout.test.mjs SITE WEB_REPLAY ENGINE
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync, readlinkSync } from 'node:fs';
import { siteFolder, startAll, startServer, waitFor } from './harness.mjs';
import { engineName } from './engines/engine.mjs';
import { resourceUrls } from './pageParts.mjs';
import { namedAll } from './roles.mjs';
import { basename, dirname } from 'node:path';

const require = createRequire(import.meta.url);
let env;
before(async () => (env = await startAll(engineName())));
after(async () => env?.stop());

// How each engine names itself to the page.
const kAgents = { chromium: /Chrome\/\d+/, firefox: /Firefox\/\d+/, webkit: /AppleWebKit\/\d+/ };

const roleOf = { button: 'button', checkBox: 'checkbox', wrappingCheckBox: 'checkbox', option: 'radio', drawingArea: 'application' };

describe('the stage at scale 1', () => {
  let p;
  before(async () => (p = await env.open({ width: 917, height: 687 })));
  after(async () => p?.close());

  test('the engine is the installed browser, headless', async () => {
    assert.match(await p.page.evaluate(() => navigator.userAgent), kAgents[env.engine.name]);
    const { pid, executable, debianPackage } = env.engine;
    // The process the driver started is the installed browser itself: the
    // program of the engine's Debian package.
    const program = readlinkSync(`/proc/${pid}/exe`);
    assert.ok(existsSync(executable), executable);
    assert.equal(execFileSync('dpkg', ['-S', program], { encoding: 'utf8' }).split(':')[0], debianPackage, program);
    if (env.engine.name === 'firefox') assert.match(env.engine.version, /^firefox\/\d+/i);
    if (env.engine.name !== 'webkit') assert.ok(readFileSync(`/proc/${pid}/cmdline`, 'utf8').split('\0').some((a) => a.startsWith('--headless')));
  });

  test('title, language, and the page loads without errors', async () => {
    assert.equal(await p.page.evaluate(() => document.title), '円周角の定理\u3000\u3000 by t.Vaskel');
    assert.equal(await p.page.evaluate(() => document.documentElement.lang), 'ja');
    assert.deepEqual(p.errors, []);
  });

  test('every control lies at its laid-out place and size', async () => {
    const placed = await p.page.evaluate(() => {
      const { layout } = window.inscribedAngle;
      const stage = document.getElementById('stage').getBoundingClientRect();
      return layout.controls.map((c) => {
        const e = document.querySelector(`[data-name="${c.name}"]`);
        const r = e.getBoundingClientRect();
        return { c, box: [r.left - stage.left, r.top - stage.top, r.width, r.height], hidden: e.hidden };
      });
    });
    assert.equal(placed.length, 41);
    for (const { c, box, hidden } of placed) {
      if (hidden) continue;
      if (c.followsText) {
        // Sized to the text: the title keeps its corner, a readout its right edge.
        if (c.align & 2) assert.ok(Math.abs(box[0] + box[2] - 894) < 0.5, `${c.name} right edge ${box}`);
        else assert.deepEqual(box.slice(0, 2).map(Math.round), c.box.slice(0, 2), c.name);
        continue;
      }
      assert.deepEqual(box.map((v) => Math.round(v * 100) / 100), c.box, c.name);
    }
  });

  test('the drawing area is inside its frame, and its canvas is named and described', async () => {
    const g = await p.page.evaluate(() => {
      const stage = document.getElementById('stage').getBoundingClientRect();
      const c = window.inscribedAngle.gamen.overlays;
      const r = c.getBoundingClientRect();
      return {
        box: [r.left - stage.left, r.top - stage.top, r.width, r.height],
        size: [c.width, c.height],
        name: c.getAttribute('aria-label'),
        focused: document.activeElement === c,
        described: c
          .getAttribute('aria-describedby')
          .split(' ')
          .map((id) => document.getElementById(id).textContent)
          .join(' '),
      };
    });
    assert.deepEqual(g.box, [9, 49, 804, 628]);
    assert.deepEqual(g.size, [804, 628]);
    assert.equal(g.name, '作図エリア (drawing area)');
    assert.ok(g.focused, 'the drawing area has the focus at the start');
    assert.match(g.described, /^中心 O の円の周上に点 P \(110°\)、A \(220°\)、B \(320°\)。中心角 AOB 100°/);
    // Then the picture keys, as the core words them for both shells.
    assert.match(g.described, / Ctrl\+C で図をクリップボードにコピー、Ctrl\+S で図を PNG ファイルに保存。 Ctrl\+C copies the figure to the clipboard, Ctrl\+S saves it as a PNG file\.$/);
  });

  const kNames = [
      ['button', '初期画面'], ['button', '終了'], ['button', 'メモ'], ['button', '方眼'],
      ['button', '直線'], ['button', '印刷'], ['button', '跡を残す'], ['button', '跡を消す'],
      ['radio', '直線の色 赤'], ['radio', '直線の色 緑'], ['radio', '直線の色 青'], ['radio', '直線の色 白'],
      ['radio', '太字 赤'], ['radio', '太字 緑'], ['radio', '太字 青'], ['radio', '太字 消しゴム'],
      ['radio', '細字 赤'], ['radio', '細字 緑'], ['radio', '細字 青'], ['radio', '細字 消しゴム'],
      ['checkbox', '直線 1'], ['checkbox', '直線 5'], ['checkbox', '円周角'], ['checkbox', '中心角'],
      ['checkbox', '円周角に対する弧'], ['checkbox', '補助線'], ['checkbox', 'nonClear'],
      ['application', '作図エリア (drawing area)'],
  ];
  // `count(role, name)`: how many controls are told as that.
  async function holdsNames(count) {
    for (const [role, name] of kNames) assert.equal(await count(role, name), 1, `${role} ${name}`);
    const layout = await p.page.evaluate(() => window.inscribedAngle.layout);
    for (const c of layout.controls) {
      if (!roleOf[c.kind]) continue;
      assert.equal(await count(roleOf[c.kind], c.accessibleName), 1, c.name);
    }
  }

  test('roles and accessible names are the desktop window\'s, as the document gives them', async () => {
    await holdsNames(async (role, name) => (await namedAll(p.page, role, name)).length);
  });

  if (engineName() === 'chromium')
    test('roles and accessible names are the desktop window\'s, in the accessibility tree (Chromium alone)', async () => {
      await holdsNames((role, name) => p.page.raw.getByRole(role, { name, exact: true, includeHidden: true }).count());
    });

  test('axe finds nothing wrong beyond the window\'s own colours', async () => {
    // Evaluated, not added as a script, which the page's policy forbids.
    await p.page.evaluate(readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8'));
    const result = await p.page.evaluate(() => window.axe.run(document, { resultTypes: ['violations'] }));
    const found = result.violations.filter((v) => v.id !== 'color-contrast').map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(' ')}`);
    assert.deepEqual(found, []);
  });

  test('Tab goes through the controls in the window\'s focus order', async () => {
    const expected = await p.page.evaluate(() => {
      const { layout } = window.inscribedAngle;
      const byFocus = layout.controls.filter((c) => c.focus >= 0).sort((a, b) => a.focus - b.focus);
      const out = [];
      let group = null;
      for (const c of byFocus) {
        const e = document.querySelector(`[data-name="${c.name}"]`);
        const input = e.matches('button') || e.matches('.frame') ? e : e.querySelector('input');
        if (input.disabled) continue;
        // An option group is one stop: its checked option, or its first.
        if (c.kind === 'option') {
          const name = input.name;
          if (group === name) continue;
          group = name;
        } else group = null;
        out.push(c.name);
      }
      return out;
    });
    const seen = [];
    for (let i = 0; i < expected.length - 1; ++i) {
      await p.page.keyboard.press('Tab');
      seen.push(await p.page.evaluate(() => document.activeElement.closest('[data-name]')?.dataset.name));
    }
    assert.deepEqual(seen, expected.slice(1));
  });

  test('every request stays on the page\'s origin, fonts included', async () => {
    const origin = new URL(env.server.url).origin;
    // As the page's Resource Timing has them, and as the driver saw them.
    for (const requests of [await resourceUrls(p.page), p.requests].filter(Boolean)) {
      assert.ok(requests.length > 0);
      assert.ok(requests.some((u) => u.endsWith('.wasm')));
      // A data: address (the first view's picture, written into the page)
      // is no request: Firefox lists it all the same.
      for (const url of requests.filter((u) => !u.startsWith('data:'))) assert.equal(new URL(url).origin, origin, url.slice(0, 80));
      const fonts = requests.filter((u) => u.endsWith('.woff2')).map((u) => new URL(u).pathname).sort();
      assert.deepEqual(fonts, ['/fonts/gothic.woff2', '/fonts/mincho.woff2']);
    }
    const faces = await p.page.evaluate(() => [...document.fonts].filter((f) => f.status === 'loaded').map((f) => f.family));
    assert.ok(faces.includes('"IA P Gothic"') || faces.includes('IA P Gothic'), faces.join());
  });

  test('the page\'s policy refuses any other origin, for scripts, fonts and requests alike', async () => {
    const refused = await p.page.evaluate(async () => {
      const seen = [];
      document.addEventListener('securitypolicyviolation', (e) => seen.push(e.effectiveDirective));
      const other = 'http://127.0.0.2:9/';
      await fetch(other + 'x').catch(() => {});
      const script = document.createElement('script');
      script.src = other + 'x.js';
      document.head.append(script);
      await new FontFace('elsewhere', `url(${other}x.woff2)`).load().catch(() => {});
      await new Promise((r) => setTimeout(r, 200));
      return seen.sort();
    });
    assert.deepEqual(refused, ['connect-src', 'font-src', 'script-src-elem']);
  });
});

describe('the stage fits classroom screens, sharp', () => {
  for (const [width, height, dpr] of [[1366, 768, 1], [1024, 768, 2], [1180, 820, 2], [1920, 1080, 1], [3840, 2160, 2], [600, 400, 1]]) {
    test(`${width} x ${height} at ${dpr}`, async (t) => {
      if (!env.engine.ratios.includes(dpr)) return t.skip(`${env.engine.name} cannot give the ratio ${dpr}`);
      const p = await env.open({ width, height, scale: dpr });
      try {
        const got = await p.page.evaluate(() => {
          const s = document.getElementById('stage').getBoundingClientRect();
          const g = window.inscribedAngle.gamen;
          return { stage: [s.left, s.top, s.width, s.height], canvas: [g.raster.width, g.raster.height], ratio: window.inscribedAngle.view.ratio };
        });
        const scale = Math.min(width / 917, height / 687);
        assert.ok(Math.abs(got.stage[2] - 917 * scale) < 0.5 && Math.abs(got.stage[3] - 687 * scale) < 0.5, `${got.stage}`);
        // Centred, touching two opposite edges.
        assert.ok(Math.abs(got.stage[0] * 2 + got.stage[2] - width) < 1 && Math.abs(got.stage[1] * 2 + got.stage[3] - height) < 1);
        // Never fewer device pixels than logical ones, never more than four each way.
        const ratio = Math.min(4, Math.max(1, scale * dpr));
        assert.equal(got.ratio, ratio);
        assert.deepEqual(got.canvas, [Math.round(804 * ratio), Math.round(628 * ratio)]);
        assert.deepEqual(p.errors, []);
      } finally {
        await p.close();
      }
    });
  }

  test('a new size re-makes the raster at the new ratio, keeping a memo, smoothly scaled', async () => {
    const p = await env.open({ width: 917, height: 687 });
    const reds = () =>
      p.page.evaluate(() => {
        const c = window.inscribedAngle.gamen.raster;
        const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
        let strong = 0, soft = 0;
        for (let i = 0; i < d.length; i += 4)
          if (d[i] > 200 && d[i + 1] < 60 && d[i + 2] < 60) ++strong;
          else if (d[i] > 200 && d[i + 1] > 60 && d[i + 1] < 200 && Math.abs(d[i + 1] - d[i + 2]) < 8) ++soft;
        return { strong, soft };
      });
    try {
      // A thin red memo stroke, drawn through the core.
      await p.page.evaluate(() => {
        const { session, layout, view } = window.inscribedAngle;
        session.click(layout.controls.findIndex((c) => c.name === 'Command3'));
        session.press(1, 0, 100, 600);
        for (let x = 100; x <= 300; x += 10) session.move(1, 0, x, 600 - x / 10);
        session.release(1, 0, 300, 570);
        view.flush();
      });
      const before = await reds();
      assert.ok(before.strong > 150, `${before.strong} red pixels`);
      await p.page.setViewport(1834, 1374);
      await waitFor(p.page, () => window.inscribedAngle.view.ratio === 2);
      await new Promise((r) => setTimeout(r, 50));
      const size = await p.page.evaluate(() => [window.inscribedAngle.gamen.raster.width, window.inscribedAngle.gamen.raster.height]);
      assert.deepEqual(size, [1608, 1256]);
      // Kept, twice as large each way, with the browser's smoothing at its edges.
      const after = await reds();
      assert.ok(after.strong > 2 * before.strong, `${after.strong} red pixels`);
      assert.ok(after.soft > 0, 'smoothed edges');
      assert.deepEqual(p.errors, []);
    } finally {
      await p.close();
    }
  });
});

describe('the folder on a school\'s server', () => {
  test('works from a folder of the server, not only from its root', async () => {
    const site = siteFolder();
    const parent = await startServer(dirname(site));
    try {
      const p = await env.engine.open({ url: `${parent.url}${basename(site)}/`, width: 917, height: 687 });
      try {
        assert.deepEqual(p.errors, []);
        assert.equal(await p.page.evaluate(() => window.inscribedAngle.gamen.raster.width), 804);
        for (const requests of [await resourceUrls(p.page), p.requests].filter(Boolean))
          for (const url of requests.filter((u) => !u.startsWith('data:')))
            assert.ok(url.startsWith(`${parent.url}${basename(site)}/`), url.slice(0, 80));
      } finally {
        await p.close();
      }
    } finally {
      parent.stop();
    }
  });
});
