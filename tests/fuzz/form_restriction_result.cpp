// The saved-work form of the restriction-site result in nucleic acid.
#include <memory>

#include "chemistry/records/restriction_results.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    CRestrictionSitesIOBuffer form;
    form.m_databasePath = "a.enz";
    form.m_sequenceLength = 40;
    form.m_rangeEnd = 39;
    auto sites = std::make_unique<CSites>();
    sites->Add("EcoRI", "GAATTC", 0);
    // SetSites takes the list over by move, so sites must not be used after this line.
    form.SetSites(std::move(sites));
    // One position, 3, stands between the two markers. m_entriesUsed is 4 because the end mark is
    // counted.
    form.m_positions[0] = kSiteMarker;
    form.m_positions[1] = 3;
    form.m_positions[2] = kSiteMarker;
    form.m_positions[3] = kListEnd;
    form.m_entriesUsed = 4;
    form.m_enzymesSearched = 1;
    // A single count of 1 agrees with the one enzyme searched and the one position listed; the end
    // mark closes the counts.
    form.m_cutCounts = {1, kCountEndMark};
    WriteSeed("form_restriction_result", [&](CArchive& ar) { form.Serialize(ar); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CRestrictionSitesIOBuffer form;
    ReadArchive(data, size, [&](CArchive& ar) { form.Serialize(ar); });
    return 0;
}
