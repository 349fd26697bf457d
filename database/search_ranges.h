#pragma once
// What the database reads of a sequence document's primer search: the positive- and
// negative-strand search ranges (sequence indexes, inclusive). The search layer's
// engine keeps them; until it answers, the whole sequence is the range.
class CSequenceDoc;

struct PrimerSearchRanges {
    long m_upperStart = 0;
    long m_upperEnd = 0;
    long m_lowerStart = 0;
    long m_lowerEnd = 0;
};

using SearchRangesSource = PrimerSearchRanges (*)(CSequenceDoc* doc);
// Installs the engine's answer (null: the whole sequence).
void SetSearchRangesSource(SearchRangesSource source);
PrimerSearchRanges GetSearchRanges(CSequenceDoc* doc);
