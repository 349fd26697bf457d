#pragma once
// The hairpin window's picture: one block per stem, each with its header, the arm
// numbers in a position column and the folded strand.
#include "platform/core/geometry.h"

class CDC;
struct HairpinAnalysis;

struct HairpinBlockRange {
    int m_first = 0;
    int m_last = -1;  // none when below m_first
};

// Height of one stem's block.
int HairpinBlockHeight(CDC* pDC);
// The blocks a paint of the visible rows [top, bottom) of the content must draw.
HairpinBlockRange VisibleHairpinBlocks(int count, int blockHeight, int top, int bottom);
// Offset of the position column's rule from a block's left edge.
int HairpinPositionColumn(CDC* pDC, const HairpinAnalysis& analysis);

// client is the visible area in content coordinates; only the blocks in it are drawn.
// Returns the range drawn.
HairpinBlockRange DrawHairpinWindow(CDC* pDC, const HairpinAnalysis& analysis, const CRect& client);
CSize MeasureHairpinWindow(CDC* pDC, const HairpinAnalysis& analysis);
