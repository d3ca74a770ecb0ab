// Shows what the core changed: after each step the page takes the core's
// changes once, at the next frame (a burst of pointer moves is one), and
// brings the controls, the raster canvas and the overlays up to date; the
// figure's description follows after a release or a key, as on the desktop.
import { showControl } from './stage.js';
import { putRaster } from './gamen.js';
import { paintOverlays } from './overlays.js';

export class View {
  constructor(core, session, controls, gamen, description) {
    this.core = core;
    this.session = session;
    this.controls = controls;
    this.gamen = gamen;
    this.description = description;
    this.overlays = [];
    this.mark = -1;
    this.ratio = 1;
    this.frame = 0;
    this.describe = false;
    this.painted = 0; // frames that painted something, for the tests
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
    if (repaint) paintOverlays(this.gamen.overlayContext, this.overlays, this.mark, this.ratio);
    if (repaint || changes.raster || changes.controls.length) this.painted++;
    if (this.describe) {
      this.describe = false;
      const text = this.session.description();
      if (this.description.textContent !== text) this.description.textContent = text;
    }
  }
}
