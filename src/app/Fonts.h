#pragma once

#include <QFont>

// The faces the layout names; on Linux they are substituted by the
// metric-compatible IPA P faces.
inline constexpr char16_t kGothic[] = u"ＭＳ Ｐゴシック";
inline constexpr char16_t kMincho[] = u"ＭＳ Ｐ明朝";

// Registers the substitutions once; safe to call again.
void InstallFontSubstitutes();

QFont LayoutFont(const char16_t* face, double points, bool bold = false);
