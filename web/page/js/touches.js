// Touches on gamen, several at once, for boards and tablets: each touch
// Pointer Event handed to the core by its pointer id (the core's touches:
// the first while the pointer is free plays its left button, another takes
// the point it lands on, so two hands move P and A at once). Each touch
// that holds something is captured on its own, so that its drag goes on
// off the canvas. Mouse and pen stay on the pointer's path (input.js).
import { gamenPoint } from './gamen.js';

export const isTouch = (e) => e.pointerType === 'touch';

export function connectTouches(gamen, session, view) {
  const canvas = gamen.overlays;
  canvas.addEventListener('pointerdown', (e) => {
    if (!isTouch(e)) return;
    // No mouse events made up from the touch, no scrolling.
    e.preventDefault();
    const { x, y } = gamenPoint(gamen, e);
    if (!session.touchPress(e.pointerId, x, y)) return;
    canvas.focus({ preventScroll: true });
    canvas.setPointerCapture(e.pointerId);
    view.changed();
  });
  canvas.addEventListener('pointermove', (e) => {
    if (!isTouch(e)) return;
    let moved = false;
    for (const m of e.getCoalescedEvents?.() ?? [e]) {
      const { x, y } = gamenPoint(gamen, m);
      moved = session.touchMove(e.pointerId, x, y) || moved;
    }
    if (moved) view.changed();
  });
  canvas.addEventListener('pointerup', (e) => {
    if (!isTouch(e)) return;
    const { x, y } = gamenPoint(gamen, e);
    if (session.touchRelease(e.pointerId, x, y)) view.changed(true);
  });
  canvas.addEventListener('pointercancel', (e) => {
    if (isTouch(e) && session.touchCancel(e.pointerId)) view.changed(true);
  });
  // The browser's window left for another: no touch's end may come.
  addEventListener('blur', () => {
    if (session.touchesLost() > 0) view.changed(true);
  });
}
