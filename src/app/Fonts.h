#pragma once

#include <QFont>

// The faces the layout names; on Linux they are substituted by the
// metric-compatible IPA P faces.
inline constexpr char16_t kGothic[] = u"ＭＳ Ｐゴシック";
inline constexpr char16_t kMincho[] = u"ＭＳ Ｐ明朝";

// Registers the substitutions once; safe to call again.
void InstallFontSubstitutes();

// A face of the layout, for any text: characters the face lacks are taken
// from other installed fonts.
QFont LayoutFont(const char16_t* face, double points, bool bold = false);

// A face of the layout for the window's own captions and numbers. When a
// substitute of the face is installed, it holds every character they use
// (the layout test checks), so Qt is told not to merge in other fonts: that
// spares a search through every installed font for each script a caption
// uses, and a fallback font for each. Without a substitute it is LayoutFont.
// Either way it is drawn without hinting.
QFont CaptionFont(const char16_t* face, double points, bool bold = false);
