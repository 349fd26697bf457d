// The saved-work form of the restriction-site result in protein.
#include "chemistry/records/restriction_results.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    CRestrictionSitesProtIOBuffer form;
    form.m_sequenceLength = 60;
    // The last zero-based position of a sequence of 60.
    form.m_rangeEnd = 59;
    // Four entries are filled: a marker with 33 added to it, a plain 12, a bare marker and the end
    // mark. m_entriesUsed counts the end mark too, hence 4.
    form.m_positions[0] = kSiteMarker + 33;
    form.m_positions[1] = 12;
    form.m_positions[2] = kSiteMarker;
    form.m_positions[3] = kListEnd;
    form.m_entriesUsed = 4;
    form.m_cutCounts.assign(CRestrictionSitesProtIOBuffer::kCountSize, 0);
    WriteSeed("form_protein_restriction_result", [&](CArchive& ar) { form.Serialize(ar); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CRestrictionSitesProtIOBuffer form;
    ReadArchive(data, size, [&](CArchive& ar) { form.Serialize(ar); });
    return 0;
}
