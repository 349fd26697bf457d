#pragma once
// The false priming sites window's picture: for each strand its header and the
// boxes of its best sites.
#include "platform/core/geometry.h"

class CDC;
struct FPSAnalysis;
struct PrimingSiteRecord;

// Height of the strand's site list: its boxes with the gaps between them.
int MeasureSiteListHeight(CDC* pDC, const FPSAnalysis& analysis, int strand);
// The alignment of one site at (x, y).
void DrawSiteAlignment(CDC* pDC, const FPSAnalysis& analysis, const PrimingSiteRecord& site, int strand, int x, int y);

// client is the visible area in content coordinates; boxes outside it are skipped
// and drawing stops at the first element below it. Returns how many site boxes
// were drawn.
int DrawFPSWindow(CDC* pDC, const FPSAnalysis& analysis, const CRect& client);
CSize MeasureFPSWindow(CDC* pDC, const FPSAnalysis& analysis);
