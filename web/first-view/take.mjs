// Takes the page's first view in Debian's headless Chromium (through
// playwright-core, which downloads no browser): the stage as the page shows
// it at the start, opened at the layout's own size so that it stands at
// scale 1, at each device pixel ratio a picture is made for; each picture
// kept lossless as WebP (cwebp), a third of the PNG's size.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromiumFlags, chromiumPath } from '../chromium.mjs';

// The first is written into the page, the others are files beside it.
export const kRatios = [1, 2];

function noBrowser(message) {
  const e = new Error(message);
  e.code = 'NO_BROWSER';
  return e;
}

async function launch() {
  let playwright;
  try {
    playwright = await import('playwright-core');
  } catch {
    throw noBrowser('no playwright-core (npm ci)');
  }
  const executablePath = chromiumPath();
  if (!executablePath) throw noBrowser('no chromium on PATH');
  return playwright.chromium.launch({ executablePath, headless: true, args: chromiumFlags() });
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

// The layout's size in CSS pixels, as the page has it from the core.
async function layoutSize(browser, url) {
  const page = await browser.newPage();
  try {
    await page.goto(url);
    await ready(page);
    return await page.evaluate(() => [window.inscribedAngle.layout.width, window.inscribedAngle.layout.height]);
  } finally {
    await page.close();
  }
}

// The pictures by ratio, and the stage's size in CSS pixels.
export async function takeFirstView(url) {
  const browser = await launch();
  const work = mkdtempSync(join(tmpdir(), 'first-view-'));
  try {
    const pictures = new Map();
    const size = await layoutSize(browser, url);
    for (const ratio of kRatios) {
      const context = await browser.newContext({ viewport: { width: size[0], height: size[1] }, deviceScaleFactor: ratio });
      const page = await context.newPage();
      await page.goto(url);
      await ready(page);
      const shown = await page.evaluate(() => window.inscribedAngle.view.ratio);
      if (shown !== ratio) throw new Error(`the raster is at ${shown}, not ${ratio}`);
      pictures.set(ratio, lossless(await page.screenshot(), work, `first-view-${ratio}`));
      await context.close();
    }
    return { pictures, width: size[0], height: size[1] };
  } finally {
    await browser.close();
    rmSync(work, { recursive: true, force: true });
  }
}
