/*
 * Saves and restores the results of the nucleic-acid and protein restriction searches, and answers
 * simple questions about their position lists. Loading runs in three stages: read everything into
 * locals, check the values against each other, then assign the members. Data that ends too early
 * throws endOfFile, while data that contradicts itself goes through Refuse. Both buffers share the
 * list and range helpers, but the nucleic-acid one also carries its enzyme list, whose size
 * governs the checks.
 */
#include "chemistry/records/restriction_results.h"

#include <cstdint>
#include <utility>

#include "platform/core/archive.h"
#include "platform/core/exceptions.h"

IMPLEMENT_SERIAL(CRestrictionSitesIOBuffer, CObject, 0)
IMPLEMENT_SERIAL(CRestrictionSitesProtIOBuffer, CObject, 0)

namespace {

// Does not return, so callers can use the checked value directly after it.
void Refuse(CArchive& ar) {
    AfxThrowArchiveException(CArchiveException::generic, ar.m_strFileName);
}

// The list in one block, each entry little-endian: 10000 entries a buffer are too many
// for one archive call each.
void StoreList(CArchive& ar, const PositionList& list) {
    // The whole array is stored, not just the entries in use, so the block is 40000 bytes at any
    // fill.
    std::vector<BYTE> bytes(list.size() * 4);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto value = static_cast<std::uint32_t>(list[i]);
        // Lowest byte first: kSiteMarker, 0x77359400, is stored as 00 94 35 77. LoadList rebuilds
        // it with the same shifts.
        for (int b = 0; b < 4; ++b)
            bytes[4 * i + static_cast<std::size_t>(b)] = static_cast<BYTE>(value >> (8 * b));
    }
    ar.Write(bytes.data(), static_cast<UINT>(bytes.size()));
}

void LoadList(CArchive& ar, PositionList& list) {
    std::vector<BYTE> bytes(list.size() * 4);
    if (ar.Remaining() < bytes.size())
        AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
    ar.ReadExact(bytes.data(), static_cast<UINT>(bytes.size()));
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::uint32_t value = 0;
        for (int b = 0; b < 4; ++b)
            value |= static_cast<std::uint32_t>(bytes[4 * i + static_cast<std::size_t>(b)]) << (8 * b);
        list[i] = static_cast<LONG>(value);
    }
}

// The range lies within the sequence, start before end.
bool RangeFits(LONG start, LONG end, LONG length) {
    // Both ends are zero-based and inclusive, so a length of 100 allows an end of 99 at most. An
    // empty sequence has no valid index, and the limit of 1 then admits just the range 0 to 0.
    return length >= 0 && start >= 0 && start <= end && end < (length > 0 ? length : 1);
}

// A list as the searches write it: markers of enzymes below the count in ascending
// order, each followed by ascending positions below the limit, then the two end entries.
bool ListFits(const PositionList& list, LONG used, LONG enzymeCount, LONG positionLimit) {
    // Two entries are the least, for the end pair alone; the upper bound leaves index 9999 free
    // for the viewer's sentinel.
    if (used < 2 || used > kMaxEntriesUsed)
        return false;
    if (list[static_cast<std::size_t>(used - 2)] != kSiteMarker || list[static_cast<std::size_t>(used - 1)] != kListEnd)
        return false;
    LONG lastEnzyme = -1;
    LONG lastPosition = -1;
    // Writing M for kSiteMarker, the list M+0, 5, 20, M+2, 7, M, kListEnd has 7 entries used and
    // passes with 3 enzymes and a limit of 21. Enzymes may be skipped but not repeated.
    for (LONG i = 0; i < used - 2; ++i) {
        const LONG entry = list[static_cast<std::size_t>(i)];
        if (IsSiteMarker(entry)) {
            const LONG enzyme = entry - kSiteMarker;
            if (enzyme <= lastEnzyme || enzyme >= enzymeCount)
                return false;
            lastEnzyme = enzyme;
            // Positions ascend within one enzyme only, so the 7 after 20 in that example is
            // accepted. Starting from -1 also makes any negative entry, including an early
            // kListEnd, fail the order test.
            lastPosition = -1;
        } else if (lastEnzyme < 0 || entry <= lastPosition || entry >= positionLimit) {
            return false;
        } else {
            lastPosition = entry;
        }
    }
    return true;
}

}  // namespace

bool HasAnySite(const PositionList& list, LONG entriesUsed) {
    // An enzyme without cuts has its marker followed by another marker, and the closing marker is
    // followed by kListEnd, which is no position; neither counts as a site.
    for (LONG i = 0; i + 1 < entriesUsed && i + 1 < kPositionListSize; ++i)
        if (IsSiteMarker(list[static_cast<std::size_t>(i)]) && IsPosition(list[static_cast<std::size_t>(i + 1)]))
            return true;
    return false;
}

int CountPositionsAfter(const PositionList& list, int markerIndex) {
    int count = 0;
    // Needs no entry count, because the next marker or kListEnd stops it: for a marker followed by
    // 5, 20 and another marker the result is 2.
    for (int i = markerIndex + 1; i < kPositionListSize && IsPosition(list[static_cast<std::size_t>(i)]); ++i)
        ++count;
    return count;
}

// ---------------------------------------------------------------------------------

CRestrictionSitesIOBuffer::CRestrictionSitesIOBuffer() = default;
CRestrictionSitesIOBuffer::~CRestrictionSitesIOBuffer() = default;

void CRestrictionSitesIOBuffer::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_entire << m_circular << m_map << m_table;
        ar << m_rangeStart << m_rangeEnd << m_firstPosition << m_sequenceLength << m_enzymesSearched << m_entriesUsed;
        ar << m_databasePath;
        StoreList(ar, m_positions);
        // The enzyme list and the counts are stored together or not at all. If either is absent or
        // their sizes disagree, the size is written as 0 and nothing follows it.
        const bool withList = m_pSites && static_cast<int>(m_cutCounts.size()) == m_pSites->GetCount() + 1;
        // This size is in bytes: 3 enzymes have 4 counts and give 16. The protein buffer stores a
        // number of entries instead.
        ar << static_cast<DWORD>(withList ? m_cutCounts.size() * sizeof(LONG) : 0);
        if (withList) {
            ar.WriteObject(m_pSites.get());
            for (const LONG count : m_cutCounts)
                ar << count;
        }
        return;
    }
    BYTE flags[4] = {};
    for (BYTE& flag : flags)
        ar >> flag;
    LONG numbers[6] = {};
    for (LONG& number : numbers)
        ar >> number;
    CString path;
    ar >> path;
    // On the heap, since one list takes 40000 bytes.
    auto list = std::make_unique<PositionList>();
    LoadList(ar, *list);
    DWORD n = 0;
    ar >> n;
    std::unique_ptr<CSites> sites;
    std::vector<LONG> counts;
    if (n != 0) {
        // The unique_ptr owns the enzyme list at once, so a later throw frees it.
        sites.reset(ReadNewObjectAs<CSites>(ar));
        if (!sites)
            Refuse(ar);
        // The size can be checked only after the enzyme list is read, and before the counts are
        // allocated. The 64-bit sum cannot wrap.
        const std::uint64_t expected = (static_cast<std::uint64_t>(sites->GetCount()) + 1) * sizeof(LONG);
        if (n != expected)
            Refuse(ar);
        if (ar.Remaining() < expected)
            AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
        counts.resize(static_cast<std::size_t>(sites->GetCount()) + 1);
        for (LONG& count : counts)
            ar >> count;
    }
    const LONG start = numbers[0], end = numbers[1], length = numbers[3], searched = numbers[4], used = numbers[5];
    // Without an enzyme list the count is 0, so only a result with no enzymes searched and no
    // markers passes.
    const LONG enzymes = sites ? sites->GetCount() : 0;
    if (!RangeFits(start, end, length) || searched < 0 || searched > enzymes || !ListFits(*list, used, enzymes, length))
        Refuse(ar);

    // The letters are not archived and m_sequence is left alone here; whoever loads the buffer
    // must set it to text of the loaded length.
    m_entire = flags[0];
    m_circular = flags[1];
    m_map = flags[2];
    m_table = flags[3];
    m_rangeStart = start;
    m_rangeEnd = end;
    m_firstPosition = numbers[2];
    m_sequenceLength = length;
    m_enzymesSearched = searched;
    m_entriesUsed = used;
    m_databasePath = path;
    m_positions = *list;
    m_pSites = std::move(sites);
    m_cutCounts = std::move(counts);
}

// ---------------------------------------------------------------------------------

CRestrictionSitesProtIOBuffer::CRestrictionSitesProtIOBuffer() = default;
CRestrictionSitesProtIOBuffer::~CRestrictionSitesProtIOBuffer() = default;

void CRestrictionSitesProtIOBuffer::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_entire << m_circular << m_map << m_table << m_blunt << m_overhang3 << m_overhang5 << m_odd;
        ar << m_rangeStart << m_rangeEnd << m_firstPosition << m_sequenceLength << m_entriesUsed;
        ar << m_readingFrame;
        StoreList(ar, m_positions);
        // The enzymes are built in, so no list is stored and only the number of counts decides: 80
        // or none.
        const bool withCounts = m_cutCounts.size() == kCountSize;
        ar << static_cast<DWORD>(withCounts ? kCountSize : 0);
        if (withCounts)
            for (const LONG count : m_cutCounts)
                ar << count;
        return;
    }
    BYTE flags[8] = {};
    for (BYTE& flag : flags)
        ar >> flag;
    LONG numbers[5] = {};
    for (LONG& number : numbers)
        ar >> number;
    WORD frame = 0;
    ar >> frame;
    auto list = std::make_unique<PositionList>();
    LoadList(ar, *list);
    DWORD n = 0;
    ar >> n;
    // The counts belong to the built-in enzymes: no other number of them makes sense.
    if (n != 0 && n != kCountSize)
        Refuse(ar);
    // Allocating before the length check is harmless, as n can only be 0 or 80 by now.
    std::vector<LONG> counts(n);
    if (ar.Remaining() < static_cast<std::uint64_t>(n) * sizeof(LONG))
        AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
    for (LONG& count : counts)
        ar >> count;
    // There is no enzymes-searched number here, so the entries used sit at index 4, not 5. With a
    // length of 30, the limit below accepts positions up to 31.
    const LONG start = numbers[0], end = numbers[1], length = numbers[3], used = numbers[4];
    // Recorded values are 3 x amino-acid index + pattern, so they may pass the last
    // letter by two.
    if (frame > 2 || !RangeFits(start, end, length) || !ListFits(*list, used, kProteinEnzymeCount, length + 2))
        Refuse(ar);

    m_entire = flags[0];
    m_circular = flags[1];
    m_map = flags[2];
    m_table = flags[3];
    m_blunt = flags[4];
    m_overhang3 = flags[5];
    m_overhang5 = flags[6];
    m_odd = flags[7];
    m_rangeStart = start;
    m_rangeEnd = end;
    m_firstPosition = numbers[2];
    m_sequenceLength = length;
    m_entriesUsed = used;
    m_readingFrame = frame;
    m_positions = *list;
    m_cutCounts = std::move(counts);
}

void ReadRestrictionSitesIOBuffer(CArchive& ar, CRestrictionSitesIOBuffer*& out) {
    // The previous pointer in out is overwritten without being deleted, and the new object belongs
    // to the caller. After a normal return out is not null.
    out = ReadNewObjectAs<CRestrictionSitesIOBuffer>(ar);
    if (!out)
        Refuse(ar);
}

void ReadRestrictionSitesProtIOBuffer(CArchive& ar, CRestrictionSitesProtIOBuffer*& out) {
    out = ReadNewObjectAs<CRestrictionSitesProtIOBuffer>(ar);
    if (!out)
        Refuse(ar);
}
