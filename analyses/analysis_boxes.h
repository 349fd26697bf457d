#pragma once
// The white boxes the listing windows draw their results in, and the titles whose
// "DG" shows a Greek capital delta.
#include "platform/core/cstring.h"
#include "platform/core/geometry.h"

class CDC;

// Font kinds of the listings: letters in the fixed-pitch font, titles in the sans font.
inline constexpr int kLetterFontKind = 0;
inline constexpr int kTitleFontKind = 2;
inline constexpr int kSymbolFontKind = 4;

// Heights of the title and letter fonts.
struct ListingFontHeights {
    int m_title = 0;
    int m_letters = 0;
};
ListingFontHeights MeasureListingFonts(CDC* pDC);

// A white box with a sunken edge and a black outline.
void DrawPlainBox(CDC* pDC, const CRect& box);
// The same with a title strip of stripHeight pixels inside the outline, light blue
// on screens of more than 4 bits per pixel, underlined in black.
void DrawTitledBox(CDC* pDC, const CRect& box, int stripHeight);

// The text in the title font, its character at deltaIndex in the symbol font on
// the same baseline (so 'D' shows as a delta). Returns the x after the text.
int DrawTextWithDelta(CDC* pDC, int x, int y, const CString& text, int deltaIndex);
// Its width, measured in the same fonts.
int MeasureTextWithDelta(CDC* pDC, const CString& text, int deltaIndex);
