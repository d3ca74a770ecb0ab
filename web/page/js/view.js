// Shows what the core changed: after each step the page takes the core's
// changes once, at the next frame (a burst of pointer moves is one), and
// brings the controls, the raster canvas and the overlays up to date; the
// figure's description follows after a release or a key, as on the desktop.
import { showControl } from './stage.js';
import { putRaster } from './gamen.js';
import { paintOverlays } from './overlays.js';

export class View {
  constructor(session, controls, gamen, description) {
    this.session = session;
    this.controls = controls;
    this.gamen = gamen;
    this.description = description;
    this.overlays = [];
    this.mark = -1;
    this.ratio = 1;
    this.frame = 0;
    this.describe = false;
  }

  paintOverlays() {
    const ratio = this.printRatio ?? this.ratio;
    paintOverlays(this.gamen.overlayContext, this.overlays, this.mark, ratio);
  }

  // For a print the overlays are painted at twice the logical pixels at
  // least, so lines and labels come out sharp on paper; afterwards as the
  // raster has them again.
  printing(on) {
    const canvas = this.gamen.overlays;
    this.printRatio = on ? Math.max(2, this.ratio) : undefined;
    if (on) {
      canvas.width = Math.round(this.gamen.width * this.printRatio);
      canvas.height = Math.round(this.gamen.height * this.printRatio);
    } else {
      canvas.width = this.gamen.raster.width;
      canvas.height = this.gamen.raster.height;
    }
    this.paintOverlays();
  }

  // Something was handed to the core; `describe` after a release or a key.
  changed(describe = false) {
    this.describe ||= describe;
    if (!this.frame) this.frame = requestAnimationFrame(() => this.flush());
  }

  // Takes and shows the core's changes now; `describe` as for changed().
  flush(describe = false) {
    this.describe ||= describe;
    if (this.frame) cancelAnimationFrame(this.frame);
    this.frame = 0;
    const changes = JSON.parse(this.session.takeChanges());
    for (const [index, now] of changes.controls) showControl(this.controls[index], now);
    let repaint = changes.overlays.changed.length > 0 || changes.mark !== this.mark;
    this.overlays.length = changes.overlays.count;
    for (const [index, overlay] of changes.overlays.changed) this.overlays[index] = overlay;
    this.mark = changes.mark;
    if (changes.raster) {
      this.ratio = changes.raster.scale;
      putRaster(this.gamen, changes.raster, this.session.pixels());
      // A canvas resized is cleared.
      repaint ||= changes.raster.full;
    }
    if (repaint) this.paintOverlays();
    if (this.describe) {
      this.describe = false;
      const text = this.session.description();
      if (this.description.textContent !== text) this.description.textContent = text;
    }
  }
}
