// The stage scaled to fit the viewport, keeping its aspect, and centred;
// the drawing area's raster holds device pixels: the stage's scale times the
// device pixel ratio, never fewer than one per logical pixel, and at most
// four each way (a 4K screen at twice its pixels would want six: some 80 MB
// a copy, where four take 32 MB).
const kMostRatio = 4;

export function fitScale(layout, width = innerWidth, height = innerHeight) {
  return Math.min(width / layout.width, height / layout.height);
}

export function rasterRatio(scale, dpr = devicePixelRatio) {
  return Math.min(kMostRatio, Math.max(1, scale * dpr));
}

export function placeStage(stage, layout) {
  const scale = fitScale(layout);
  const left = (innerWidth - layout.width * scale) / 2;
  const top = (innerHeight - layout.height * scale) / 2;
  stage.style.transform = `translate(${left}px, ${top}px) scale(${scale})`;
  return scale;
}

// Calls `changed(ratio)` when the ratio the raster should have changes: the
// viewport resized, the page zoomed, the window moved to another screen.
// Resizing sends many events; the raster is re-made once they settle.
export function watchRatio(stage, layout, ratio, changed) {
  let timer = 0;
  let last = ratio;
  const check = () => {
    const scale = placeStage(stage, layout);
    const next = rasterRatio(scale);
    clearTimeout(timer);
    if (next !== last)
      timer = setTimeout(() => {
        last = next;
        changed(next);
      }, 120);
  };
  addEventListener('resize', check);
  const watchDpr = () => {
    matchMedia(`(resolution: ${devicePixelRatio}dppx)`).addEventListener(
      'change',
      () => {
        check();
        watchDpr();
      },
      { once: true },
    );
  };
  watchDpr();
}
