// "印刷": the name asked in the page's Japanese dialog (at most 256
// characters, an IME's Enter confirms its text, cancelling loses nothing),
// written into the name line through the core, and the window printed as
// one landscape page with nothing of the page around it (checked in the
// PDF the engine prints, with pdfinfo, pdftotext and pdftoppm, where it
// prints one; and the print style sheet as every engine applies it).
//   node tests/web/print.test.mjs SITE WEB_REPLAY ENGINE
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { frames, startAll, waitFor } from './harness.mjs';
import { engineName } from './engines/engine.mjs';
import { rasterPixels } from './pageParts.mjs';
import { clickNamed, named } from './roles.mjs';

let env;
let work;
before(async () => {
  env = await startAll(engineName());
  work = mkdtempSync(join(tmpdir(), 'print-test-'));
});
after(async () => {
  await env?.stop();
  rmSync(work, { recursive: true, force: true });
});

const nameLine = (page) =>
  page.evaluate(() => window.inscribedAngle.view.overlays.find((o) => o?.type === 'label' && o.caption.startsWith('名前：')) ?? null);

// The text typed into a field, as a user types it, over what it held.
async function fill(page, selector, text) {
  await page.click(selector);
  await page.evaluate((s) => document.querySelector(s).select(), selector);
  if (text) await page.keyboard.type(text);
  else await page.keyboard.press('Backspace');
}
const fieldValue = (page) => page.evaluate(() => document.getElementById('name-field').value);

// The name dialog, once shown: its text.
async function nameDialog(page) {
  await waitFor(page, () => {
    const d = document.getElementById('name-dialog');
    return d.open && d.getBoundingClientRect().width > 0;
  });
  await named(page, 'dialog', '印刷');
  return page.evaluate(() => document.getElementById('name-dialog').textContent);
}

// The page as the engine prints it, as a PDF file, and its first page as a
// picture at 50 dots per inch (PPM: width, height, RGB bytes); null where
// the engine prints no PDF.
async function printed(page, name) {
  const file = join(work, `${name}.pdf`);
  try {
    writeFileSync(file, await page.pdf());
  } catch (e) {
    if (e.name === 'Unsupported') return null;
    throw e;
  }
  const info = execFileSync('pdfinfo', [file], { encoding: 'utf8' });
  const text = execFileSync('pdftotext', ['-layout', file, '-'], { encoding: 'utf8' });
  execFileSync('pdftoppm', ['-r', '50', '-f', '1', '-l', '1', file, join(work, name)]);
  const ppm = readFileSync(join(work, `${name}-1.ppm`));
  const header = ppm.toString('latin1', 0, 20).split(/\s+/);
  const [width, height] = [Number(header[1]), Number(header[2])];
  return { info, text, width, height, rgb: ppm.subarray(ppm.length - width * height * 3) };
}

describe('printing', () => {
  let p;
  before(async () => (p = await env.open({ width: 1366, height: 768 })));
  after(async () => p?.close());

  test('cancelling the name loses nothing and prints nothing', async () => {
    const before = await rasterPixels(p.page);
    await p.page.evaluate(() => {
      window.printed = 0;
      // The browser's dialog is not opened; what it would print is noted.
      window.print = () => {
        window.printed++;
        window.printedOverlays = window.inscribedAngle.gamen.overlays.width;
      };
    });
    await clickNamed(p.page, 'button', '印刷');
    assert.match(await nameDialog(p.page), /名前を入力してください。/);
    await fill(p.page, '#name-field', '途中まで');
    assert.equal(await fieldValue(p.page), '途中まで');
    await clickNamed(p.page, 'button', 'キャンセル');
    await frames(p.page, 2);
    assert.equal(await nameLine(p.page), null);
    assert.equal(await p.page.evaluate(() => window.printed), 0);
    // Escape cancels too, and OK without a name prints nothing.
    await clickNamed(p.page, 'button', '印刷');
    await nameDialog(p.page);
    await p.page.keyboard.press('Escape');
    await waitFor(p.page, () => !document.getElementById('name-dialog').open);
    await clickNamed(p.page, 'button', '印刷');
    await nameDialog(p.page);
    await clickNamed(p.page, 'button', 'OK');
    await frames(p.page, 2);
    assert.equal(await p.page.evaluate(() => window.printed), 0);
    assert.equal(await nameLine(p.page), null);
    assert.deepEqual((await rasterPixels(p.page)).data, before.data);
  });

  test('the field takes 256 characters at most, and never half of one', async () => {
    await clickNamed(p.page, 'button', '印刷');
    await nameDialog(p.page);
    await fill(p.page, '#name-field', 'あ'.repeat(300));
    assert.equal((await fieldValue(p.page)).length, 256);
    await fill(p.page, '#name-field', '');
    assert.equal(await fieldValue(p.page), '');
    await p.page.evaluate(() => {
      const f = document.getElementById('name-field');
      f.value = 'a'.repeat(255) + '\u{20b9f}';
      f.dispatchEvent(new Event('input'));
    });
    assert.equal((await fieldValue(p.page)).length, 255);
    await clickNamed(p.page, 'button', 'キャンセル');
  });

  test('an Enter while an IME composes is the IME\'s, not the dialog\'s', async () => {
    await clickNamed(p.page, 'button', '印刷');
    await nameDialog(p.page);
    await p.page.click('#name-field');
    // The composition as an IME begins it; the Enter is the keyboard's.
    await p.page.evaluate(() => document.getElementById('name-field').dispatchEvent(new CompositionEvent('compositionstart', { data: '' })));
    await p.page.keyboard.press('Enter');
    assert.ok(await p.page.evaluate(() => document.getElementById('name-dialog').open), 'still open');
    await p.page.evaluate(() => document.getElementById('name-field').dispatchEvent(new CompositionEvent('compositionend', { data: '' })));
    await clickNamed(p.page, 'button', 'キャンセル');
    assert.equal(await p.page.evaluate(() => window.printed), 0);
  });

  if (engineName() === 'chromium')
    test('an IME\'s Enter confirms its text, not the dialog (Chromium\'s IME, through CDP)', async () => {
      await clickNamed(p.page, 'button', '印刷');
      await nameDialog(p.page);
      const cdp = await p.page.cdp();
      await p.page.evaluate(() => document.getElementById('name-field').focus());
      await cdp.send('Input.imeSetComposition', { text: 'やまだ', selectionStart: 3, selectionEnd: 3 });
      await p.page.keyboard.press('Enter');
      assert.ok(await p.page.evaluate(() => document.getElementById('name-dialog').open), 'still open');
      await cdp.send('Input.insertText', { text: '山田' });
      assert.equal(await fieldValue(p.page), '山田');
      await clickNamed(p.page, 'button', 'キャンセル');
    });

  test('the print style sheet holds in this engine: the stage alone, centred, every rule taken', async () => {
    const got = await p.page.evaluate(() => {
      const sheet = [...document.styleSheets].find((s) => s.href?.endsWith('/print.css'));
      const rules = [...sheet.cssRules];
      const page = rules.find((r) => r instanceof CSSPageRule);
      const stage = rules.find((r) => r.selectorText === '#stage');
      // The sheet's rules on the screen for a moment, as the print applies them.
      const style = document.createElement('style');
      style.textContent = rules.filter((r) => !(r instanceof CSSPageRule)).map((r) => r.cssText).join('\n');
      document.head.append(style);
      const shown = [...document.body.children].filter((e) => getComputedStyle(e).display !== 'none').map((e) => e.id || e.tagName);
      const box = document.getElementById('stage').getBoundingClientRect();
      const position = getComputedStyle(document.getElementById('stage')).position;
      style.remove();
      return {
        media: sheet.media.mediaText,
        page: page && [page.style.getPropertyValue('size'), page.style.getPropertyValue('margin')],
        stage: stage && ['position', 'left', 'top', 'transform'].map((k) => stage.style.getPropertyValue(k) !== ''),
        colours: stage && (stage.style.getPropertyValue('print-color-adjust') || stage.style.getPropertyValue('-webkit-print-color-adjust')),
        shown,
        position,
        centre: [box.left + box.width / 2 - innerWidth / 2, box.top + box.height / 2 - innerHeight / 2],
      };
    });
    assert.equal(got.media, 'print');
    assert.deepEqual(got.page, ['landscape', '10mm']);
    assert.deepEqual(got.stage, [true, true, true, true]);
    assert.equal(got.colours, 'exact');
    assert.deepEqual(got.shown, ['stage']);
    assert.equal(got.position, 'fixed');
    assert.ok(Math.abs(got.centre[0]) < 1 && Math.abs(got.centre[1]) < 1, `centred: ${got.centre}`);
  });

  test('OK writes the name line and prints one landscape page of the window alone', async (t) => {
    const blank = await printed(p.page, 'before');
    await clickNamed(p.page, 'button', '印刷');
    await nameDialog(p.page);
    await fill(p.page, '#name-field', '山田 花子');
    await p.page.keyboard.press('Enter');
    await waitFor(p.page, () => window.printed === 1);
    const line = await nameLine(p.page);
    assert.equal(line.caption, '名前：山田 花子');
    // Lines and labels are printed at twice the logical pixels, then shown
    // as before.
    const widths = await p.page.evaluate(() => [window.printedOverlays, window.inscribedAngle.gamen.overlays.width, window.inscribedAngle.gamen.raster.width]);
    assert.equal(widths[0], 1608);
    assert.equal(widths[1], widths[2]);
    assert.ok(line.visible);
    const page = await printed(p.page, 'after');
    if (!page) return t.diagnostic(`${env.engine.name} prints no PDF: the print style sheet is checked on its own`);
    assert.match(page.info, /Pages:\s+1\n/);
    const [, w, h] = page.info.match(/Page size:\s+([\d.]+) x ([\d.]+)/);
    assert.ok(Number(w) > Number(h), `landscape: ${w} x ${h}`);
    // The captions are the page's text; nothing of the page around (the
    // dialog, the notice) is printed.
    for (const caption of ['初期画面', 'メモは消去される', '跡を残す', '印刷', '終了']) assert.ok(page.text.includes(caption), caption);
    assert.ok(!page.text.includes('名前を入力'), 'no dialog on the page');
    // The window fills the page's width but for the margins, centred.
    const dark = (x, y) => {
      const i = (y * page.width + x) * 3;
      return page.rgb[i] + page.rgb[i + 1] + page.rgb[i + 2] < 600;
    };
    let left = page.width, right = 0;
    for (let x = 0; x < page.width; ++x) for (let y = 0; y < page.height; y += 4) if (dark(x, y)) { left = Math.min(left, x); right = Math.max(right, x); }
    assert.ok(right - left > page.width * 0.75, `window ${left}..${right} of ${page.width}`);
    assert.ok(Math.abs(left - (page.width - right)) < page.width * 0.06, 'centred');
    // The name shows near the figure's top left, and only there it differs.
    let differing = 0;
    let far = 0;
    for (let i = 0; i < page.rgb.length; i += 3) {
      // Edges may be smoothed a shade apart from one print to the next.
      const change = Math.abs(page.rgb[i] - blank.rgb[i]) + Math.abs(page.rgb[i + 1] - blank.rgb[i + 1]) + Math.abs(page.rgb[i + 2] - blank.rgb[i + 2]);
      if (change < 96) continue;
      const x = (i / 3) % page.width, y = Math.floor(i / 3 / page.width);
      ++differing;
      if (x > left + (right - left) * 0.3 || y > page.height * 0.35) ++far;
    }
    assert.ok(differing > 20, `the name is on the page (${differing} pixels)`);
    assert.equal(far, 0, 'nothing but the name line changed');
  });
});
