#pragma once
// What the database reads of a sequence document's primer search: the positive- and
// negative-strand search ranges (sequence indexes, inclusive), as the document's search
// keeps them; a document without a search takes the whole sequence.
class CSequenceDoc;

struct PrimerSearchRanges {
    long m_upperStart = 0;
    long m_upperEnd = 0;
    long m_lowerStart = 0;
    long m_lowerEnd = 0;
};

PrimerSearchRanges GetSearchRanges(CSequenceDoc* doc);
