// Takes the page's first view in Debian's headless Chromium (through
// playwright-core, which downloads no browser): the stage as the page shows
// it at the start, opened at the layout's own size so that it stands at
// scale 1, at each device pixel ratio a picture is made for; each picture
// kept lossless as WebP (cwebp), a third of the PNG's size.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

// The first is written into the page, the others are files beside it.
export const kRatios = [1, 2];

function noBrowser(message) {
  const e = new Error(message);
  e.code = 'NO_BROWSER';
  return e;
}

function chromium() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // The next name.
    }
  }
  throw noBrowser('no chromium on PATH');
}

async function launch() {
  let playwright;
  try {
    playwright = await import('playwright-core');
  } catch {
    throw noBrowser('no playwright-core (npm ci)');
  }
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return playwright.chromium.launch({ executablePath: chromium(), headless: true, args });
}

async function ready(page) {
  for (let i = 0; !(await page.evaluate(() => document.documentElement.dataset.ready === 'true')); ++i) {
    if (i > 600) throw new Error('the page did not start');
    await new Promise((r) => setTimeout(r, 50));
  }
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
}

const lossless = (png, work, name) => {
  const from = join(work, `${name}.png`);
  const to = join(work, `${name}.webp`);
  writeFileSync(from, png);
  execFileSync('cwebp', ['-quiet', '-lossless', '-z', '9', '-metadata', 'none', from, '-o', to]);
  return readFileSync(to);
};

// The pictures by ratio, and the stage's size in CSS pixels.
export async function takeFirstView(url) {
  const browser = await launch();
  const work = mkdtempSync(join(tmpdir(), 'first-view-'));
  try {
    const pictures = new Map();
    let size;
    for (const ratio of kRatios) {
      const context = await browser.newContext({ viewport: { width: 1600, height: 1200 }, deviceScaleFactor: ratio });
      const page = await context.newPage();
      await page.goto(url);
      await ready(page);
      size = await page.evaluate(() => [window.inscribedAngle.layout.width, window.inscribedAngle.layout.height]);
      await page.setViewportSize({ width: size[0], height: size[1] });
      await page.reload();
      await ready(page);
      const shown = await page.evaluate(() => window.inscribedAngle.view.ratio);
      if (shown !== ratio) throw new Error(`the raster is at ${shown}, not ${ratio}`);
      const png = await page.screenshot({ clip: { x: 0, y: 0, width: size[0], height: size[1] } });
      pictures.set(ratio, lossless(png, work, `first-view-${ratio}`));
      await context.close();
    }
    return { pictures, width: size[0], height: size[1] };
  } finally {
    await browser.close();
    rmSync(work, { recursive: true, force: true });
  }
}
