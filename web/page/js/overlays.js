// gamen's overlays painted on a canvas from the core's fields, in the
// order of the core's stack: lines with round caps and joins, circle
// outlines, and labels in an opaque box that follows their text, placed on
// whole pixels. Nothing from x 1100 on (where parked objects lie) is seen.
import { cssFont, labelMetrics } from './fonts.js';

const kSeenRight = 1100;
// Overlays need no more than the visible area; far-off values are skipped.
const kReach = 1e5;
const finite = (...values) => values.every((v) => Number.isFinite(v) && Math.abs(v) < kReach);

// Rounds to the nearest whole number, halves to the even one, as the core's
// labels are placed.
export function roundHalfEven(v) {
  const r = Math.round(v);
  return Math.abs(v % 1) === 0.5 && r % 2 !== 0 ? r - 1 : r;
}

// Measured once per caption and font.
const measured = new Map();
function metricsOf(label) {
  const key = `${JSON.stringify(label.font)}\u0000${label.caption}`;
  let m = measured.get(key);
  if (!m) {
    m = labelMetrics(label.font, oneLine(label.caption));
    if (measured.size > 500) measured.clear();
    measured.set(key, m);
  }
  return m;
}

// Control characters and line separators show as spaces, as typed.
function oneLine(text) {
  return text.replace(/[\u0000-\u001f\u007f-\u009f\u2028\u2029\ufffc]/g, ' ');
}

// The box a label takes in gamen's pixels.
export function labelBox(label) {
  const m = metricsOf(label);
  return { left: roundHalfEven(label.left), top: roundHalfEven(label.top), width: m.width, height: m.height };
}

function paintLine(ctx, o) {
  if (!o.visible || !finite(o.x1, o.y1, o.x2, o.y2)) return;
  ctx.strokeStyle = o.color;
  ctx.lineWidth = o.width;
  ctx.lineCap = 'round';
  ctx.lineJoin = 'round';
  ctx.beginPath();
  ctx.moveTo(o.x1, o.y1);
  ctx.lineTo(o.x2, o.y2);
  ctx.stroke();
}

function paintShape(ctx, o) {
  if (!o.visible || !finite(o.left, o.top, o.width, o.height)) return;
  const d = Math.min(Math.abs(o.width), Math.abs(o.height));
  // Centred on the circle; an odd width centred on pixel centres, so a
  // width-1 outline runs through the box's outermost pixels.
  const r = Math.max(0, d / 2 - (o.borderWidth % 2) * 0.5);
  ctx.strokeStyle = o.color;
  ctx.lineWidth = o.borderWidth;
  // Its own ends and joins, not those a line painted before left behind:
  // else the first paint after the canvas is reset differs from the next.
  ctx.lineCap = 'round';
  ctx.lineJoin = 'round';
  ctx.beginPath();
  ctx.arc(o.left + o.width / 2, o.top + o.height / 2, r, 0, 2 * Math.PI);
  ctx.stroke();
}

function paintLabel(ctx, o) {
  if (!o.visible || !finite(o.left, o.top)) return;
  const box = labelBox(o);
  if (box.left >= kSeenRight) return;
  const m = metricsOf(o);
  ctx.fillStyle = o.back;
  ctx.fillRect(box.left, box.top, box.width, box.height);
  ctx.save();
  ctx.beginPath();
  ctx.rect(box.left, box.top, Math.min(box.width, kSeenRight - box.left), box.height);
  ctx.clip();
  ctx.fillStyle = o.fore;
  ctx.font = cssFont(o.font);
  ctx.textBaseline = 'alphabetic';
  ctx.fillText(oneLine(o.caption), box.left, box.top + (box.height - m.textHeight) / 2 + m.ascent);
  ctx.restore();
}

const painters = { line: paintLine, shape: paintShape, label: paintLabel };

// Paints every overlay of `stack` (the core's order) at `ratio` device
// pixels per logical pixel, then the keyboard's focus mark: a 2-pixel ring
// in the highlight colour just outside the marked label's box.
export function paintOverlays(ctx, stack, mark, ratio) {
  ctx.setTransform(1, 0, 0, 1, 0, 0);
  ctx.clearRect(0, 0, ctx.canvas.width, ctx.canvas.height);
  ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
  for (const o of stack) if (o) painters[o.type](ctx, o);
  const label = mark >= 0 ? stack[mark] : null;
  if (label && label.visible) {
    const b = labelBox(label);
    ctx.fillStyle = '#308cc6';
    const [l, t, w, h] = [b.left - 2, b.top - 2, b.width + 4, b.height + 4];
    ctx.fillRect(l, t, w, 2);
    ctx.fillRect(l, t + h - 2, w, 2);
    ctx.fillRect(l, t + 2, 2, h - 4);
    ctx.fillRect(l + w - 2, t + 2, 2, h - 4);
  }
}
