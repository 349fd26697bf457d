#pragma once
// The parameters and results of the two restriction-site searches: in nucleic acid
// over an enzyme list, and in protein over the built-in enzymes. A sequence document
// keeps at most one of each as its current result and writes both into saved work.
//
// The position list: for each enzyme searched, in enzyme order, the marker
// kSiteMarker + i followed by its positions in ascending order; after the last enzyme
// the two end entries kSiteMarker and kListEnd. A viewer writes one more kSiteMarker
// at m_entriesUsed as a sentinel, so at most kMaxEntriesUsed entries are ever used.
#include <array>
#include <memory>
#include <vector>

#include "chemistry/files/enzyme_list.h"
#include "platform/core/cstring.h"
#include "platform/core/object.h"
#include "platform/core/types.h"

constexpr int kPositionListSize = 10000;
constexpr LONG kSiteMarker = 2000000000;
constexpr LONG kListEnd = -2000000000;
// The cut count of the end, and of the enzyme after the one a full list stopped.
constexpr LONG kCountEndMark = -10101;
// The searches stop recording at this many entries, so the two end entries fit.
constexpr int kMaxRecordedEntries = 9997;
constexpr int kMaxEntriesUsed = kMaxRecordedEntries + 2;
constexpr int kProteinEnzymeCount = 79;

using PositionList = std::array<LONG, kPositionListSize>;

inline bool IsSiteMarker(LONG entry) {
    return entry >= kSiteMarker;
}
inline bool IsPosition(LONG entry) {
    return entry > kListEnd && entry < kSiteMarker;
}
// The list has a marker directly followed by a position.
bool HasAnySite(const PositionList& list, LONG entriesUsed);
// The entries after the marker of the entry index, up to the next marker or end.
int CountPositionsAfter(const PositionList& list, int markerIndex);

class CRestrictionSitesIOBuffer : public CObject {
    DECLARE_SERIAL(CRestrictionSitesIOBuffer)
public:
    CRestrictionSitesIOBuffer();
    ~CRestrictionSitesIOBuffer() override;

    // Flags, numbers, path and list, then N (0 or (entries + 1) x 4), the list and the
    // counts. Loading checks the numbers against each other and against the list
    // (range within the sequence, entries used, markers of the list's enzymes in
    // order, positions within the sequence, N) and refuses a bad form with
    // CArchiveException, leaving the buffer as it was.
    void Serialize(CArchive& ar) override;
    // The document's letters (not owned); they must be m_sequenceLength long.
    void SetSequence(const char* text) { m_sequence = text; }
    const char* GetSequence() const { return m_sequence; }
    // Takes the list (owned from then on).
    void SetSites(std::unique_ptr<CSites> sites) { m_pSites = std::move(sites); }
    CSites* GetSites() const { return m_pSites.get(); }

    CString m_databasePath;
    BYTE m_entire = 0;
    BYTE m_circular = 0;
    BYTE m_map = 0;
    BYTE m_table = 0;
    LONG m_rangeStart = 0;
    LONG m_rangeEnd = 0;
    LONG m_firstPosition = 1;
    LONG m_sequenceLength = 0;
    LONG m_enzymesSearched = 0;
    LONG m_entriesUsed = 0;
    PositionList m_positions{};
    // One per enzyme of the list plus one; empty until a search ran.
    std::vector<LONG> m_cutCounts;

private:
    std::unique_ptr<CSites> m_pSites;
    const char* m_sequence = nullptr;
};

class CRestrictionSitesProtIOBuffer : public CObject {
    DECLARE_SERIAL(CRestrictionSitesProtIOBuffer)
public:
    static constexpr int kCountSize = kProteinEnzymeCount + 1;

    CRestrictionSitesProtIOBuffer();
    ~CRestrictionSitesProtIOBuffer() override;

    // Flags, numbers, frame, list, then N (0 or 80) and the counts; loading checks as
    // the nucleic-acid buffer does, with markers of the built-in enzymes and a frame
    // of 0 to 2.
    void Serialize(CArchive& ar) override;
    void SetSequence(const char* text) { m_sequence = text; }
    const char* GetSequence() const { return m_sequence; }

    BYTE m_entire = 0;
    BYTE m_circular = 0;
    BYTE m_map = 0;
    BYTE m_table = 0;
    BYTE m_blunt = 0;
    BYTE m_overhang3 = 0;
    BYTE m_overhang5 = 0;
    BYTE m_odd = 0;
    LONG m_rangeStart = 0;
    LONG m_rangeEnd = 0;
    LONG m_firstPosition = 1;
    LONG m_sequenceLength = 0;
    LONG m_entriesUsed = 0;
    PositionList m_positions{};
    // kCountSize entries once a search ran, else empty.
    std::vector<LONG> m_cutCounts;
    WORD m_readingFrame = 0;

private:
    const char* m_sequence = nullptr;
};

// One object of the class from the archive; anything else throws CArchiveException.
void ReadRestrictionSitesIOBuffer(CArchive& ar, CRestrictionSitesIOBuffer*& out);
void ReadRestrictionSitesProtIOBuffer(CArchive& ar, CRestrictionSitesProtIOBuffer*& out);
