#include "database/search_ranges.h"

#include "app/documents/sequence_doc.h"
#include "chemistry/sequence/sequence_data_pool.h"

namespace {

SearchRangesSource g_source = nullptr;

}  // namespace

void SetSearchRangesSource(SearchRangesSource source) {
    g_source = source;
}

PrimerSearchRanges GetSearchRanges(CSequenceDoc* doc) {
    if (g_source)
        return g_source(doc);
    PrimerSearchRanges ranges;
    const long length = doc && doc->GetPool() ? doc->GetPool()->GetSequenceLength() : 0;
    ranges.m_upperEnd = ranges.m_lowerEnd = length > 0 ? length - 1 : 0;
    return ranges;
}
