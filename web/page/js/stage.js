// The stage: a real HTML control for every control of the core's layout
// table, at its laid-out place and size, in its caption, font and colours,
// in the window's focus order; and each control brought up to date with the
// core's after every step.
import { cssFont } from './fonts.js';
import { readableOn } from './contrast.js';

const kAlignRight = 0x2;
const kAlignHCenter = 0x4;
const kAlignVCenter = 0x80;

function place(element, [left, top, width, height]) {
  Object.assign(element.style, {
    left: `${left}px`,
    top: `${top}px`,
    width: `${width}px`,
    height: `${height}px`,
  });
}

function makeLabel(c, layout) {
  // The readouts are numbers a screen reader names; the rest plain text.
  const readout = c.name.startsWith('Label5') || c.name.startsWith('Label6');
  const element = document.createElement(readout ? 'output' : 'div');
  element.className = 'label';
  if (readout) {
    element.setAttribute('aria-live', 'off');
    element.setAttribute('aria-label', c.accessibleName);
  }
  place(element, c.box);
  if (c.align & kAlignHCenter) element.style.justifyContent = 'center';
  if (c.align & kAlignRight) element.style.justifyContent = 'flex-end';
  element.style.alignItems = c.align & kAlignVCenter ? 'center' : 'flex-start';
  if (c.back) element.style.background = c.back;
  if (c.text) element.style.color = readableOn(c.text, c.back ?? layout.back);
  if (c.followsText) {
    element.classList.add('follows');
    element.style.width = 'auto';
    element.style.height = 'auto';
    // A readout grows to the left: its right edge stays where it is laid out.
    if (c.align & kAlignRight) {
      element.style.left = 'auto';
      element.style.right = `${layout.width - layout.readoutRightEdge}px`;
    }
  }
  const text = document.createElement('span');
  text.textContent = c.caption;
  element.append(text);
  return { element, text };
}

function makeButton(c) {
  const element = document.createElement('button');
  element.type = 'button';
  element.className = 'button';
  place(element, c.box);
  element.textContent = c.caption;
  element.setAttribute('aria-label', c.accessibleName);
  return { element, text: element, input: element };
}

function makeBox(c, type) {
  const element = document.createElement('label');
  element.className = c.kind === 'wrappingCheckBox' ? 'box wrapping' : 'box';
  place(element, c.box);
  if (c.captionGap >= 0) element.style.gap = `${c.captionGap}px`;
  const input = document.createElement('input');
  input.type = type;
  if (type === 'radio') input.name = c.name.startsWith('Option1') ? 'pen' : 'line-colour';
  input.setAttribute('aria-label', c.accessibleName);
  const text = document.createElement('span');
  text.textContent = c.caption;
  text.setAttribute('aria-hidden', 'true');
  element.append(input, text);
  return { element, text, input };
}

// Builds the stage's controls; `gamen` makes the drawing area's element.
// Returns the controls by layout index.
export function buildStage(stage, layout, gamen) {
  Object.assign(stage.style, {
    width: `${layout.width}px`,
    height: `${layout.height}px`,
    background: layout.back,
    font: cssFont(layout.font),
  });
  const controls = layout.controls.map((c, index) => {
    let made;
    if (c.kind === 'label') made = makeLabel(c, layout);
    else if (c.kind === 'button') made = makeButton(c);
    else if (c.kind === 'option') made = makeBox(c, 'radio');
    else if (c.kind === 'drawingArea') made = { element: gamen(c) };
    else made = makeBox(c, 'checkbox');
    made.element.dataset.name = c.name;
    // Where two controls touch, the later one is drawn over the earlier.
    made.element.style.zIndex = String(index);
    if (c.kind !== 'drawingArea') made.element.style.font = cssFont(c.font);
    return { layout: c, index, ...made, shown: null };
  });
  // The focus order is the order in the document; controls outside it
  // (the labels) come after.
  const ordered = [...controls].sort((a, b) => {
    const fa = a.layout.focus < 0 ? 1e6 + a.index : a.layout.focus;
    const fb = b.layout.focus < 0 ? 1e6 + b.index : b.layout.focus;
    return fa - fb;
  });
  stage.append(...ordered.map((c) => c.element));
  return controls;
}

// Brings one control up to date with the core's fields.
export function showControl(c, now) {
  const was = c.shown ?? {};
  if (now.caption !== was.caption && c.text) c.text.textContent = now.caption;
  if (JSON.stringify(now.font) !== JSON.stringify(was.font))
    c.element.style.font = cssFont(now.font);
  if (c.input) {
    if (now.enabled !== was.enabled) {
      c.input.disabled = !now.enabled;
      c.element.classList.toggle('disabled', !now.enabled);
    }
    if (c.input.type === 'checkbox' || c.input.type === 'radio') c.input.checked = now.value !== 0;
  }
  if (now.visible !== was.visible) c.element.hidden = !now.visible;
  c.shown = now;
}
