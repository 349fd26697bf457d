#pragma once
// The duplex window's picture: the header, one box per dimer and the hairpin box.
#include "platform/core/geometry.h"
#include "platform/core/types.h"

class CDC;
class CSequenceDataPool;
struct DimerAnalysis;
struct DimerSearchResult;

// The kind's dimer at (x, y): strand 1, pair marks, strand 2 below.
void DrawDimerDiagram(CDC* pDC, const DimerSearchResult& result, int kind, BOOL rna, int x, int y);
// Width of the kind's dimer drawing.
int MeasureDimerDiagram(CDC* pDC, const DimerSearchResult& result, int kind);

// client is the visible area in content coordinates.
void DrawDimerWindow(CDC* pDC, const DimerAnalysis& analysis, const CSequenceDataPool& pool, const CRect& client);
// The size of the whole drawing.
CSize MeasureDimerWindow(CDC* pDC, const DimerAnalysis& analysis, const CSequenceDataPool& pool);
