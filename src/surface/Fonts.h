#pragma once

#include <QFont>
#include <QString>

#include "TextFont.h"

// The faces the layout names (kGothic, kMincho) are substituted on Linux by
// the metric-compatible IPA P faces.

// Registers the substitutions once; safe to call again.
void InstallFontSubstitutes();

// A face of the layout, for any text: characters the face lacks are taken
// from other installed fonts.
QFont LayoutFont(const QString& face, double points, bool bold = false);

// A face of the layout for the window's own captions and numbers. When a
// substitute of the face is installed, it holds every character they use
// (the layout test checks), so Qt is told not to merge in other fonts: that
// spares a search through every installed font for each script a caption
// uses, and a fallback font for each. Without a substitute it is LayoutFont.
// Either way it is drawn without hinting.
QFont CaptionFont(const QString& face, double points, bool bold = false);
