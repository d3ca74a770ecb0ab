// Writes the site's index.html with its first view: a picture of the window
// as the page shows it at the start, taken from the built page in headless
// Chromium, at one and two device pixels per CSS pixel. The browser paints
// it before any script or style sheet has come in (the first picture is in
// the page itself), fitted to the viewport
// where the stage will stand; the page takes it away in the frame that
// shows its own stage with the live figure. It is a picture only: hidden
// from assistive technology, and nothing in it can be pressed.
// Without Chromium the page is written without a first view.
//   node web/first-view/make.mjs TEMPLATE SITE
import { copyFileSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { serve } from '../serve.mjs';
import { takeFirstView } from './take.mjs';

const [template, site] = process.argv.slice(2);
const marker = '<!-- first view -->';

// The page without a first view, as it is served while the view is taken.
copyFileSync(template, join(site, 'index.html'));

// The site served from this process, as `serve.mjs` serves it.
const server = await serve(site);
try {
  const view = await takeFirstView(`http://127.0.0.1:${server.address().port}/`);
  // The picture at one device pixel per CSS pixel is written into the page
  // itself, which saves the request it would wait for; the others are files
  // that only screens of their ratio fetch.
  const [one, ...others] = [...view.pictures.keys()];
  for (const ratio of others) writeFileSync(join(site, `first-view-${ratio}.webp`), view.pictures.get(ratio));
  const inline = `data:image/webp;base64,${view.pictures.get(one).toString('base64')}`;
  const set = others.map((ratio) => `first-view-${ratio}.webp ${ratio}x`).join(', ');
  let html = readFileSync(template, 'utf8');
  if (!html.includes(marker)) throw new Error(`${template} has no "${marker}"`);
  html = html.replace(marker, `<img id="first-view" src="${inline}" srcset="${set}" alt="" aria-hidden="true" ` +
      `width="${view.width}" height="${view.height}" fetchpriority="high" elementtiming="first-view" ` +
      // Styled here: the style sheet comes after it.
      `style="position: fixed; left: 0; top: 0; width: 100%; height: 100%; object-fit: contain; background: #404040">`);
  writeFileSync(join(site, 'index.html'), html);
} catch (e) {
  if (e.code !== 'NO_BROWSER') throw e;
  console.error(`first view left out: ${e.message}`);
} finally {
  server.closeAllConnections();
  server.close();
}
