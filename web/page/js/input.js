// gamen's events handed to the core: Pointer Events for mouse and pen,
// with the pointer captured at a press so that a drag leaving the canvas
// goes on, and touches (touches.js); a cancelled pointer or a hidden page
// loses what is held, and the core hands on the releases that will not
// come. Keys on the focused canvas; the loss of the focus.
import { gamenPoint } from './gamen.js';
import { connectTouches, isTouch } from './touches.js';

// The core's bits: 1 left, 2 right, 4 middle; the DOM numbers the button.
const buttonBits = [1, 4, 2, 8, 16];
export const buttonBit = (button) => buttonBits[button] ?? 0;
export const shiftCode = (e) => (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0);

export function connectGamen(gamen, session, view) {
  const canvas = gamen.overlays;
  connectTouches(gamen, session, view);
  // One mouse or pen at a time holds the figure; touches go their own way.
  let holder = null;
  const foreign = (e) => isTouch(e) || (holder !== null && e.pointerId !== holder);
  canvas.addEventListener('pointerdown', (e) => {
    const bit = buttonBit(e.button);
    if (!bit || foreign(e)) return;
    holder = e.pointerId;
    canvas.focus({ preventScroll: true });
    canvas.setPointerCapture(e.pointerId);
    const { x, y } = gamenPoint(gamen, e);
    session.press(bit, shiftCode(e), x, y);
    view.changed();
    e.preventDefault();
  });
  // Every move the browser saw, also those it merged into one event: a memo
  // stroke is drawn through each of them.
  canvas.addEventListener('pointermove', (e) => {
    if (foreign(e)) return;
    // A mouse button pressed or released while another is held comes as a
    // move that names the button.
    const chord = e.button >= 0 ? buttonBit(e.button) : 0;
    let released = 0;
    if (chord) {
      const { x, y } = gamenPoint(gamen, e);
      if (e.buttons & chord) session.press(chord, shiftCode(e), x, y);
      else {
        session.release(chord, shiftCode(e), x, y);
        released++;
      }
    }
    // A chord is a button's change, not a motion: Chromium merges no move
    // into it, Firefox lists the event itself, which the core must not get
    // as a move too (the desktop's press comes without one).
    if (!chord)
      for (const m of e.getCoalescedEvents?.() ?? [e]) {
        const { x, y } = gamenPoint(gamen, m);
        released += session.move(m.buttons, shiftCode(m), x, y);
      }
    if (e.buttons === 0) holder = null;
    view.changed(released > 0);
  });
  canvas.addEventListener('pointerup', (e) => {
    const bit = buttonBit(e.button);
    if (!bit || foreign(e)) return;
    if (e.buttons === 0) holder = null;
    const { x, y } = gamenPoint(gamen, e);
    session.release(bit, shiftCode(e), x, y);
    view.changed(true);
  });
  const lose = () => {
    holder = null;
    const touches = session.touchesLost();
    if (session.lost(0) + touches > 0) view.changed(true);
  };
  canvas.addEventListener('pointercancel', (e) => {
    if (!foreign(e)) lose();
  });
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) lose();
  });
  // The right button clears memo strokes; the browser's menu stays away.
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  canvas.addEventListener('keydown', (e) => {
    if (e.isComposing) return;
    if (session.key(e.key, e.code, shiftCode(e))) {
      e.preventDefault();
      view.changed(true);
    }
  });
  canvas.addEventListener('blur', () => {
    session.focusLost();
    view.changed();
  });
  return lose;
}

// The other controls' events: a button pressed, a box toggled, an option
// chosen, by layout index, each shown at once with the figure's description
// after it. "印刷" and "終了" are the page's own.
export function connectControls(controls, session, view, own) {
  for (const c of controls) {
    const kind = c.layout.kind;
    if (kind === 'button') {
      c.input.addEventListener('click', () => {
        const handler = own[c.layout.name];
        if (handler) handler();
        else session.click(c.index);
        view.flush(true);
      });
    } else if (kind === 'checkBox' || kind === 'wrappingCheckBox') {
      c.input.addEventListener('change', () => {
        session.setValue(c.index, c.input.checked ? 1 : 0);
        view.flush(true);
      });
    } else if (kind === 'option') {
      c.input.addEventListener('change', () => {
        if (c.input.checked) session.select(c.index);
        view.flush(true);
      });
    }
  }
}
