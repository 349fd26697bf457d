#pragma once
// Edges, separators, text shortening, bitmaps by id and the colour-depth test shared
// by every window.
#include "platform/core/cstring.h"
#include "platform/core/geometry.h"
#include "platform/core/types.h"

class CDC;

// TRUE when the device has more than `bits` bits per pixel.
BOOL HasColorDepthAbove(CDC* pDC, int bits);

// A one-pixel outline in the current pen just inside the rectangle, filled first with
// the current brush when fill is set.
void DrawFrame(CDC* pDC, CRect rect, BOOL fill);
// A sunken edge just outside the rectangle (grey above and left, white below and
// right), with a black outline on the rectangle itself when outline is set.
void Draw3DFrame(CDC* pDC, CRect rect, BOOL outline);
// An etched separator: grey, with a white line below (horizontal) or to the right.
void Draw3DLine(CDC* pDC, int x, int y, int length, BOOL horizontal);
// Drops characters from the end until the text fits the width in the current font.
void FitTextToWidth(CDC* pDC, CString& text, int width);
// The bitmap's size in pixels, (0, 0) when the id has none.
CSize BitmapSize(UINT id);
// Copies the bitmap at its own size with its top left at (x, y); FALSE when the id
// has none.
BOOL DrawBitmap(CDC* pDC, UINT id, int x, int y);
