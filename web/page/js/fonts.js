// The layout's faces as the page draws them: the IPA P faces the desktop
// substitutes for them, shipped with the page as subsets of the glyphs the
// captions and labels use. A text that may hold anything (the pupil's name)
// takes what the subset lacks from the device's own Japanese fonts.

const families = {
  'ＭＳ Ｐゴシック': '"IA P Gothic"',
  'ＭＳ Ｐ明朝': '"IA P Mincho"',
};
const deviceFonts = {
  'ＭＳ Ｐゴシック':
    '"Hiragino Kaku Gothic ProN", "Hiragino Sans", "Yu Gothic UI", "Yu Gothic", Meiryo, "Noto Sans CJK JP", "Noto Sans JP", IPAPGothic, sans-serif',
  'ＭＳ Ｐ明朝':
    '"Hiragino Mincho ProN", "Yu Mincho", "Noto Serif CJK JP", "Noto Serif JP", IPAPMincho, serif',
};

// The CSS font-family list of a core TextFont.
export function familyOf(font) {
  const own = families[font.face] ?? '"IA P Gothic"';
  return font.anyText ? `${own}, ${deviceFonts[font.face] ?? 'sans-serif'}` : `${own}, sans-serif`;
}

// The CSS font shorthand of a core TextFont: its size is in points, which
// CSS takes at 96 pixels to the inch, as the desktop does.
export function cssFont(font) {
  return `${font.bold ? 'bold ' : ''}${font.points}pt ${familyOf(font)}`;
}

// Resolves once both faces can be drawn, so that the first measure and the
// first paint use them.
export async function loadFonts() {
  await Promise.all(
    Object.values(families).map((family) => document.fonts.load(`12pt ${family}`, 'Ａ')),
  );
}

const measuring = document.createElement('canvas').getContext('2d');

// The width of a one-line text in a font, in whole pixels: what the core
// asks of a shell (TextWidths).
export function textWidth(face, points, bold, anyText, text) {
  measuring.font = cssFont({ face, points, bold, anyText });
  return Math.ceil(measuring.measureText(text).width);
}

// The box a label's text takes: its width and the font's height, rounded
// up, and where its baseline lies in it.
export function labelMetrics(font, text) {
  measuring.font = cssFont(font);
  const m = measuring.measureText(text);
  const ascent = m.fontBoundingBoxAscent;
  const height = ascent + m.fontBoundingBoxDescent;
  return { width: Math.ceil(m.width), height: Math.ceil(height), ascent, textHeight: height };
}
