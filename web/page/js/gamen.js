// The drawing area: a frame in the laid-out box, and inside it two canvases
// of device pixels: the core's raster below, whose changed pixels are put
// there as they come, and the overlays above, painted anew when they change.
// The upper one is what pupils and assistive technology meet: focusable,
// named, described by the figure's description and then by what the
// picture keys do, as the core words it.

export function makeGamen(layout, c) {
  const [bl, bt, bw, bh] = c.box;
  const [sl, st, sw, sh] = layout.gamenSurface;
  const frame = document.createElement('div');
  frame.className = 'frame';
  Object.assign(frame.style, {
    left: `${bl}px`,
    top: `${bt}px`,
    width: `${bw}px`,
    height: `${bh}px`,
    borderWidth: `${layout.frameWidth}px`,
    borderColor: layout.frameColor,
    background: '#fff',
  });
  const area = document.createElement('div');
  Object.assign(area.style, {
    position: 'absolute',
    left: `${sl - bl - layout.frameWidth}px`,
    top: `${st - bt - layout.frameWidth}px`,
    width: `${sw}px`,
    height: `${sh}px`,
  });
  const raster = document.createElement('canvas');
  raster.className = 'gamen raster';
  raster.setAttribute('aria-hidden', 'true');
  const overlays = document.createElement('canvas');
  overlays.className = 'gamen overlays';
  overlays.tabIndex = 0;
  overlays.setAttribute('role', 'application');
  overlays.setAttribute('aria-label', c.accessibleName);
  overlays.setAttribute('aria-describedby', 'figure-description picture-keys');
  const keys = document.createElement('span');
  keys.id = 'picture-keys';
  keys.className = 'unseen';
  keys.textContent = layout.pictureKeysHint;
  area.append(raster, overlays, keys);
  frame.append(area);
  return {
    frame,
    raster,
    overlays,
    width: sw,
    height: sh,
    rasterContext: raster.getContext('2d', { alpha: false }),
    overlayContext: overlays.getContext('2d'),
  };
}

// Puts the core's changed pixels, box after box, on the raster canvas,
// resizing it first for a raster of another size.
export function putRaster(gamen, info, rgba) {
  const { raster, overlays } = gamen;
  if (raster.width !== info.width || raster.height !== info.height) {
    raster.width = overlays.width = info.width;
    raster.height = overlays.height = info.height;
    gamen.rasterContext = raster.getContext('2d', { alpha: false });
  }
  let offset = rgba.byteOffset;
  for (const [x, y, w, h] of info.boxes) {
    const pixels = new Uint8ClampedArray(rgba.buffer, offset, w * h * 4);
    gamen.rasterContext.putImageData(new ImageData(pixels, w, h), x, y);
    offset += w * h * 4;
  }
}

// Where a pointer event lies in gamen's logical pixels.
export function gamenPoint(gamen, event) {
  const r = gamen.overlays.getBoundingClientRect();
  return {
    x: ((event.clientX - r.left) / r.width) * gamen.width,
    y: ((event.clientY - r.top) / r.height) * gamen.height,
  };
}
