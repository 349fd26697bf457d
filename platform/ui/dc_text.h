#pragma once
// Font mapping for the drawing context: the installed faces and Qt fonts that stand
// for the logical fonts the program names, and the text a string shows.
#include <QFont>
#include <QString>

#include "platform/core/types.h"
#include "platform/ui/gdi_objects.h"

// The Qt font for a logical font: a negative height is the character height, a
// positive one the whole cell.
QFont QtFontFor(const LOGFONT& logFont);
// A symbol font's letters are the Greek ones in the places the font gives them.
QString SymbolText(const QString& text);
// The UTF-8 text of `count` bytes (all of it for a negative count); empty for null.
QString TextOf(LPCTSTR text, int count);
