// What the core asks of the page when the pixel ratio changes and gamen's
// drawing is kept: the old raster redrawn smoothly at the new size, as the
// browser scales an image. Both are the core's opaque 0xAARRGGBB pixels, in
// the module's memory at the given addresses.

function toRgba(words, bytes) {
  for (let i = 0, j = 0; i < words.length; ++i, j += 4) {
    const w = words[i];
    bytes[j] = (w >>> 16) & 0xff;
    bytes[j + 1] = (w >>> 8) & 0xff;
    bytes[j + 2] = w & 0xff;
    bytes[j + 3] = 0xff;
  }
}

function canvas(width, height) {
  if (typeof OffscreenCanvas !== 'undefined') return new OffscreenCanvas(width, height);
  const c = document.createElement('canvas');
  c.width = width;
  c.height = height;
  return c;
}

export function makeResampler(core) {
  return (from, fromWidth, fromHeight, to, toWidth, toHeight) => {
    const source = canvas(fromWidth, fromHeight);
    const rgba = new Uint8ClampedArray(fromWidth * fromHeight * 4);
    toRgba(new Uint32Array(core.HEAPU8.buffer, from, fromWidth * fromHeight), rgba);
    source.getContext('2d').putImageData(new ImageData(rgba, fromWidth, fromHeight), 0, 0);
    const target = canvas(toWidth, toHeight);
    const ctx = target.getContext('2d', { alpha: false });
    ctx.imageSmoothingEnabled = true;
    ctx.imageSmoothingQuality = 'high';
    ctx.drawImage(source, 0, 0, toWidth, toHeight);
    const scaled = ctx.getImageData(0, 0, toWidth, toHeight).data;
    // The module's memory may have grown meanwhile: a fresh view of it.
    const words = new Uint32Array(core.HEAPU8.buffer, to, toWidth * toHeight);
    for (let i = 0, j = 0; i < words.length; ++i, j += 4)
      words[i] = 0xff000000 | (scaled[j] << 16) | (scaled[j + 1] << 8) | scaled[j + 2];
  };
}
