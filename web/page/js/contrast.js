// Text colours the page can read: a caption whose colour stands out from
// its background by less than WCAG's 4.5 : 1 for small text (the memo
// hint's pure red on the window's green, 3.5 : 1) is drawn darker, in the
// same hue, just enough to reach it. Others keep their colour.
const luminance = ([r, g, b]) => {
  const lin = (c) => ((c /= 255) <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4);
  return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
};
export const contrast = (a, b) => {
  const [hi, lo] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (hi + 0.05) / (lo + 0.05);
};
const rgb = (css) =>
  css.startsWith('#')
    ? [1, 3, 5].map((i) => parseInt(css.slice(i, i + 2), 16))
    : css.match(/\d+/g).slice(0, 3).map(Number);

export function readableOn(text, back, least = 4.5) {
  if (!text || !back) return text;
  let colour = rgb(text);
  const under = rgb(back);
  if (contrast(colour, under) >= least || luminance(colour) > luminance(under)) return text;
  for (let k = 0.99; k > 0 && contrast(colour, under) < least; k -= 0.01) colour = rgb(text).map((c) => Math.floor(c * k));
  return `rgb(${colour.join(', ')})`;
}
