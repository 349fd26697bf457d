#pragma once
// What a false priming sites window computes and reports: for each strand of the
// sequence the five sites where the Upper or the Lower Primer anneals best.
#include <memory>

#include "app/viewers/viewer_types.h"
#include "chemistry/strands/priming_sites.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"

class CSequenceDataPool;

inline constexpr int kShownPrimingSites = 5;

struct FPSAnalysis {
    explicit FPSAnalysis(ViewerType type) : m_type(type) {}

    // Clears both lists, makes the engine on the pool's sequence and copies the
    // primer of the type (VT_FPS_UPPER or VT_FPS_LOWER).
    void Prepare(const CSequenceDataPool& pool);
    // The perfect-match efficiency and both site lists; the engine is gone after it
    // and the primer buffer holds the reverse complement.
    void Compute();

    // Strand 0 positive, 1 negative.
    const PrimingSiteRecord* Sites(int strand) const { return strand == 0 ? m_positive : m_negative; }
    // Filled records of the strand's list, at most five.
    int SiteCount(int strand) const;
    bool AboveThreshold(short efficiency) const { return efficiency > m_threshold; }

    // "Upper Primer - SEQ1:101U20" (the name, number and length of the header).
    CString PrimerTitle() const;
    // The "(%ld)" labels of a site's alignment.
    CString PrimerStartLabel() const;
    CString PrimerEndLabel() const;
    static CString NumberLabel(LONG number);

    void WriteStrandHeader(CString& out, int strand) const;
    void WriteSiteList(CString& out, int strand) const;
    void WriteSiteAlignment(CString& out, const PrimingSiteRecord& site) const;
    // Everything after the title block.
    void WriteReport(CString& out) const;

    ViewerType m_type;
    PrimingSiteRecord m_negative[kShownPrimingSites];
    PrimingSiteRecord m_positive[kShownPrimingSites];
    CString m_name;
    char m_primer[202] = {};
    short m_length = 0;
    short m_perfect = 0;
    short m_threshold = 0;
    LONG m_position = 0;
    BOOL m_rna = FALSE;
    std::unique_ptr<CPrimingSiteFinder> m_engine;
};
