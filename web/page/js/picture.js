// The figure as a picture, from the keyboard on the drawing area: the
// platform's Copy (Ctrl+C, and Cmd+C on Apple's devices) puts it on the
// clipboard as a PNG, its Save (Ctrl+S, Cmd+S) downloads it as
// "円周角の定理.png". The picture is what the area shows, the raster with
// every overlay painted over it, without the keyboard's focus mark, at the
// raster canvas's device pixels, so it is sharp on a slide. The core never
// sees these keys.
import { paintOverlays } from './overlays.js';

export const kPictureName = '円周角の定理.png';

// A logical pixel is 1/96 inch, as on the screen.
const kDotsPerMetreAtRatio1 = 96 / 0.0254;

const apple = /Mac|iPhone|iPad|iPod/.test(navigator.userAgentData?.platform ?? navigator.platform ?? '');

// 'copy', 'save' or null for a key event.
export function pictureKey(e) {
  const chord = e.ctrlKey || (apple && e.metaKey);
  if (!chord || e.altKey || e.shiftKey) return null;
  const letter = e.code === 'KeyC' || e.code === 'KeyS' ? e.code.at(-1).toLowerCase() : e.key?.toLowerCase();
  if (letter === 'c') return 'copy';
  if (letter === 's') return 'save';
  return null;
}

// The picture on a canvas of its own: the raster canvas with the overlay
// canvas over it, as the page shows them. Where the focus mark is shown the
// overlays are painted without it for the moment of the copy and with it
// again, in one task, so the screen never shows the difference; the same
// canvas paints them, so they are its pixels to the last edge.
export function figureCanvas(gamen, view) {
  const { width, height } = gamen.raster;
  const picture = document.createElement('canvas');
  picture.width = width;
  picture.height = height;
  const ctx = picture.getContext('2d', { alpha: false });
  ctx.drawImage(gamen.raster, 0, 0);
  const marked = view.mark >= 0;
  if (marked) paintOverlays(gamen.overlayContext, view.overlays, -1, view.printRatio ?? view.ratio);
  ctx.drawImage(gamen.overlays, 0, 0, width, height);
  if (marked) view.paintOverlays();
  return picture;
}

const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

// A PNG's bytes with its resolution said (a pHYs chunk after the header),
// so that it is placed at the area's size: `ratio` device pixels per 1/96
// inch.
export function withResolution(png, ratio) {
  const dots = Math.round(kDotsPerMetreAtRatio1 * ratio);
  const chunk = new Uint8Array(21);
  const view = new DataView(chunk.buffer);
  view.setUint32(0, 9);
  chunk.set([0x70, 0x48, 0x59, 0x73], 4); // pHYs
  view.setUint32(8, dots);
  view.setUint32(12, dots);
  chunk[16] = 1; // per metre
  view.setUint32(17, crc32(chunk.subarray(4, 17)));
  // The signature (8 bytes) and the header chunk (25) come first.
  const out = new Uint8Array(png.length + chunk.length);
  out.set(png.subarray(0, 33));
  out.set(chunk, 33);
  out.set(png.subarray(33), 33 + chunk.length);
  return out;
}

// The picture's PNG bytes, at once: the browser's asynchronous encoder waits
// for idle time, which a busy page may not give it for seconds, and a copy
// event cannot wait at all.
export function figurePng(gamen, view) {
  const url = figureCanvas(gamen, view).toDataURL('image/png');
  const png = Uint8Array.from(atob(url.slice(url.indexOf(',') + 1)), (c) => c.charCodeAt(0));
  return withResolution(png, view.ratio);
}

const pngBlob = (bytes) => new Blob([bytes], { type: 'image/png' });

function base64(bytes) {
  let text = '';
  for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
  return btoa(text);
}

export function saveFigure(gamen, view) {
  const url = URL.createObjectURL(pngBlob(figurePng(gamen, view)));
  const link = document.createElement('a');
  link.href = url;
  link.download = kPictureName;
  link.click();
  // The download has taken the bytes by the next task.
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}

export function connectPicture(gamen, view) {
  const canvas = gamen.overlays;
  // Set while the page's own copy event is to carry the picture.
  let copying = false;
  // The copy event, where the asynchronous clipboard is missing or refused:
  // the PNG as a file, and as an image in HTML for programs that paste that.
  const onCopy = (e) => {
    if (!copying && document.activeElement !== canvas) return;
    copying = false;
    const png = figurePng(gamen, view);
    e.preventDefault();
    try {
      e.clipboardData.items.add(new File([png], kPictureName, { type: 'image/png' }));
    } catch {
      // Files are not taken here; the HTML still is.
    }
    e.clipboardData.setData('text/html', `<img src="data:image/png;base64,${base64(png)}" alt="${kPictureName}">`);
  };
  document.addEventListener('copy', onCopy);
  const copyByEvent = () => {
    copying = true;
    if (!document.execCommand('copy')) copying = false;
  };
  // Before the core's own keys: these are the area's.
  canvas.addEventListener('keydown', (e) => {
    const key = pictureKey(e);
    if (!key) return;
    e.stopImmediatePropagation();
    if (key === 'copy' && !(navigator.clipboard?.write && window.ClipboardItem)) {
      // Left to the browser, whose copy event then carries the picture.
      return;
    }
    e.preventDefault();
    // Held down, a key copies or saves once.
    if (e.repeat) return;
    if (key === 'save') {
      saveFigure(gamen, view);
      return;
    }
    // Written while the key's permission to write lasts.
    const item = new ClipboardItem({ 'image/png': pngBlob(figurePng(gamen, view)) });
    navigator.clipboard.write([item]).catch(copyByEvent);
  });
}
