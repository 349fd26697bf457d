// The pair stage of a PCR primer search: upper and lower primers (or one strand's
// candidates and the document's fixed primer) combined into pairs whose product fits,
// that form no primer-dimer, optionally with one primer shortened to match the
// other's Tm or priming efficiency.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "chemistry/common/error_code.h"
#include "chemistry/records/search_records.h"
#include "chemistry/sequence/primer_slot.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "chemistry/settings/parameters.h"
#include "chemistry/strands/priming_sites.h"
#include "chemistry/strands/strand_letters.h"
#include "chemistry/strands/strand_properties.h"
#include "chemistry/strands/thermodynamics.h"
#include "platform/core/exceptions.h"
#include "search/engine/search_expert.h"

namespace {

// How far a primer may be shortened to match its partner.
constexpr int kMaxRemoved = 5;
constexpr float kTmTolerance = 2.0f;
constexpr float kEfficiencyTolerance = 20.0f;

}  // namespace

// Worked out again only when the settings changed.
template <typename Work>
float CSearchExpert::TermOf(float first, float second, TermOfSettings& known, Work work) {
    if (!known.known || known.first != first || known.second != second)
        known = {first, second, work(), true};
    return known.term;
}

float CSearchExpert::PairSaltTerm() const {
    const CParameters* settings = GetSettings();
    if (!settings)
        return 0.0f;
    const float monovalent = settings->m_pMnvConc;
    const float magnesium = settings->m_pMgConc;
    return TermOf(monovalent, magnesium, m_saltTerm,
                  [&] { return SaltCorrection(EffectiveMonovalentSalt(monovalent, magnesium)); });
}

float CSearchExpert::PairTm(const char* text, LONG start, WORD length, bool upper) const {
    const CParameters* settings = GetSettings();
    const float concentration = settings ? (upper ? settings->m_upConc : settings->m_lpConc) : 0.0f;
    const float rlnC = TermOf(concentration, 0.0f, m_concentrationTerms[upper ? 0 : 1],
                              [&] { return RLnConcentration(4.0f * concentration); });
    return NNMeltingTemp(text, static_cast<int>(start), length, rlnC, PairSaltTerm(), m_rna);
}

float CSearchExpert::SiteEfficiency(LONG position, WORD length, bool upper) const {
    if (upper)
        return PrimingEfficiencyOfPrimer(m_pool, m_sequence + position, length);
    // The lower primer is the site's reverse complement; most fit on the stack.
    constexpr WORD kOnStack = 255;
    char room[kOnStack + 1];
    std::string longer;
    char* primer = room;
    if (length > kOnStack) {
        longer.assign(length, '\0');
        primer = longer.data();
    }
    ReverseComplement(m_sequence + position, primer, length, m_rna);
    return PrimingEfficiencyOfPrimer(m_pool, primer, length);
}

float CSearchExpert::SequencePrimerValue(bool byTm, LONG position, WORD length, bool upper) {
    const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(position)) << 18) |
                              (static_cast<std::uint64_t>(length) << 2) | (byTm ? 2u : 0u) | (upper ? 1u : 0u);
    const auto [at, added] = m_primerValues.try_emplace(key);
    if (added)
        *at = byTm ? PairTm(m_sequence, position, length, upper) : SiteEfficiency(position, length, upper);
    return *at;
}

std::uint64_t CSearchExpert::PairKey(LONG upper, LONG lower, WORD upperLength, WORD lowerLength) {
    // Places below 2^24 and lengths below 256 are one key each; a longer sequence or
    // primer only shares keys, which the test then reads from the list itself.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(upper) & 0xFFFFFF) << 40) |
           (static_cast<std::uint64_t>(static_cast<std::uint32_t>(lower) & 0xFFFFFF) << 16) |
           (static_cast<std::uint64_t>(upperLength & 0xFF) << 8) | (lowerLength & 0xFF);
}

void CSearchExpert::StartPairingPass() {
    m_primerValues.clear();
    m_pairKeys.clear();
    m_gcCounts = CGCCounts(m_sequence, m_sequenceLength);
}

std::optional<WORD> CSearchExpert::MatchLength(WORD length, float other, float tolerance,
                                               const std::function<float(WORD)>& value) const {
    float current = value(length);
    int removed = 0;
    while (current > other) {
        if (removed > kMaxRemoved)
            return std::nullopt;
        if (length - 1 < 2) {
            if (current - other < tolerance)
                break;
            return std::nullopt;
        }
        const float previous = current;
        --length;
        ++removed;
        current = value(length);
        if (current < other && previous - other < other - current) {
            ++length;
            --removed;
            break;
        }
    }
    if (removed > kMaxRemoved)
        return std::nullopt;
    return length;
}

bool CSearchExpert::PairIsDimerFree(LONG upper, LONG lower) const {
    // The lower primer's reverse complement is its site, and the upper primer is read
    // 5' to 3' where it stands.
    const char* primer = m_sequence + upper;
    const char* site = m_sequence + lower;
    return !HasDimerOrStable3Dimer(site, primer, m_tarnuLength, m_tarnuLength, GetDimerLimits());
}

bool CSearchExpert::IsDimerFreeWithPrimer(const char* text, WORD fixedLength, LONG position,
                                          bool candidateIsLower) const {
    const char* site = m_sequence + position;
    const int length = static_cast<int>(fixedLength);
    if (candidateIsLower)
        return !HasStable3DimerReverse(text, site, length, m_tarnuLength) &&
               !HasDimerReverse(text, site, length, m_tarnuLength);
    return !HasStable3Dimer(text, site, length, m_tarnuLength) && !HasDimer(text, site, length, m_tarnuLength);
}

LONG CSearchExpert::PairProductLength(LONG upper, WORD upperLength, LONG lower, WORD lowerLength) const {
    const bool ordered = m_inverse ? upper >= lower : lower >= upper;
    return ordered ? ProductLength(m_sequenceLength, upper, upperLength, lower, lowerLength) : 0;
}

bool CSearchExpert::ProductFits(LONG length) const {
    return length >= m_productMin && length <= m_productMax;
}

int CSearchExpert::AddFinalPair(const PairPrimer& upper, const PairPrimer& lower) {
    const LONG length = ProductLength(m_sequenceLength, upper.position, upper.length, lower.position, lower.length);
    if (!ProductFits(length))
        return 0;
    // Each pass counts its sequence's letters; a pair worked out on its own may come first.
    if (!m_gcCounts.Counts(m_sequence, m_sequenceLength))
        m_gcCounts = CGCCounts(m_sequence, m_sequenceLength);
    const float gc = m_gcCounts.RegionGCPercent(upper.position, upper.length, lower.position, lower.length,
                                                m_pool->m_unknownPartLength, m_pool->m_unknownPartGC);
    const float tmin = std::min(upper.tm, lower.tm);
    const float ta = OptimalAnnealingTemp(tmin, PairSaltTerm() * 0.1f, gc, length);
    return AddPrimerPair(upper.position, lower.position, ta, gc, upper.length, lower.length);
}

int CSearchExpert::EvaluatePair(LONG upper, LONG lower) {
    const WORD length = static_cast<WORD>(m_tarnuLength);
    const PairPrimer u{upper, length, SequencePrimerValue(true, upper, length, true)};
    const PairPrimer l{lower, length, SequencePrimerValue(true, lower, length, false)};
    return AddFinalPair(u, l);
}

int CSearchExpert::EvaluatePairMatching(LONG upper, LONG lower, bool byTm) {
    const WORD length = static_cast<WORD>(m_tarnuLength);
    const LONG upperEnd = upper + length;
    // The upper primer loses its 5' letters from the left, the lower one from the right.
    auto upperValue = [&](WORD n) { return SequencePrimerValue(byTm, upperEnd - n, n, true); };
    auto lowerValue = [&](WORD n) { return SequencePrimerValue(byTm, lower, n, false); };
    const float tolerance = byTm ? kTmTolerance : kEfficiencyTolerance;
    const float vu = upperValue(length);
    const float vl = lowerValue(length);
    WORD upperLength = length;
    WORD lowerLength = length;
    if (vu > vl) {
        const auto matched = MatchLength(length, vl, tolerance, upperValue);
        if (!matched)
            return 0;
        upperLength = *matched;
    } else if (vl > vu) {
        const auto matched = MatchLength(length, vu, tolerance, lowerValue);
        if (!matched)
            return 0;
        lowerLength = *matched;
    }
    const LONG upperPosition = upperEnd - upperLength;
    const PairPrimer u{upperPosition, upperLength, SequencePrimerValue(true, upperPosition, upperLength, true)};
    const PairPrimer l{lower, lowerLength, SequencePrimerValue(true, lower, lowerLength, false)};
    return AddFinalPair(u, l);
}

int CSearchExpert::EvaluatePairMatchTm(LONG upper, LONG lower) {
    return EvaluatePairMatching(upper, lower, true);
}

int CSearchExpert::EvaluatePairMatchPE(LONG upper, LONG lower) {
    return EvaluatePairMatching(upper, lower, false);
}

const TarnuRecord* CSearchExpert::FixedPrimer(char role) const {
    const CSavedTarnu* slot = m_pool ? m_pool->GetSlot(role) : nullptr;
    if (!slot || slot->IsEmpty(TRUE) || slot->GetCurrent().m_length < 1)
        return nullptr;
    return &slot->GetCurrent();
}

int CSearchExpert::EvaluatePairWithPrimerMatching(LONG candidate, char fixedRole, int matching) {
    const TarnuRecord* fixed = FixedPrimer(fixedRole);
    if (!fixed)
        return 0;
    const bool fixedUpper = fixedRole == 'U';
    const WORD fixedLength = static_cast<WORD>(fixed->m_length);
    const WORD length = static_cast<WORD>(m_tarnuLength);
    const float fixedTm = PairTm(fixed->m_letters, 0, fixedLength, fixedUpper);
    const LONG candidateEnd = candidate + length;
    auto candidateAt = [&](WORD n) { return fixedUpper ? candidate : candidateEnd - n; };
    auto candidateTm = [&](WORD n) { return SequencePrimerValue(true, candidateAt(n), n, !fixedUpper); };
    WORD candidateLength = length;
    if (matching != 0) {
        const bool byTm = matching == 1;
        auto value = [&](WORD n) { return SequencePrimerValue(byTm, candidateAt(n), n, !fixedUpper); };
        const float fixedValue =
            byTm ? fixedTm : static_cast<float>(PrimingEfficiencyOfPrimer(m_pool, fixed->m_letters, fixedLength));
        const float tolerance = byTm ? kTmTolerance : kEfficiencyTolerance;
        const float candidateValue = value(length);
        if (candidateValue > fixedValue) {
            const auto matched = MatchLength(length, fixedValue, tolerance, value);
            if (!matched)
                return 0;
            candidateLength = *matched;
        } else if (fixedValue - candidateValue >= tolerance) {
            return 0;
        }
    }
    const PairPrimer fixedPrimer{fixed->m_position, fixedLength, fixedTm};
    const PairPrimer other{candidateAt(candidateLength), candidateLength, candidateTm(candidateLength)};
    return fixedUpper ? AddFinalPair(fixedPrimer, other) : AddFinalPair(other, fixedPrimer);
}

int CSearchExpert::EvaluatePairWithPrimer(LONG candidate, char fixedRole) {
    return EvaluatePairWithPrimerMatching(candidate, fixedRole, 0);
}

int CSearchExpert::EvaluatePairWithPrimerMatchTm(LONG candidate, char fixedRole) {
    return EvaluatePairWithPrimerMatching(candidate, fixedRole, 1);
}

int CSearchExpert::EvaluatePairWithPrimerMatchPE(LONG candidate, char fixedRole) {
    return EvaluatePairWithPrimerMatching(candidate, fixedRole, 2);
}

int CSearchExpert::AddPrimerPair(LONG upper, LONG lower, float ta, float gcPercent, WORD upperLength,
                                 WORD lowerLength) {
    PrimerPairRecord record;
    record.m_upperPosition = upper;
    record.m_lowerPosition = lower;
    record.m_upperLength = upperLength;
    record.m_lowerLength = lowerLength;
    record.m_annealingTemp = RoundToTenths(ta);
    record.m_productGC = RoundToTenths(gcPercent);
    if (m_pairs.IsEmpty()) {
        if (const CParameters* settings = GetSettings())
            m_pairSnapshot = PairSnapshot::Take(*settings);
    }
    LONG at = m_pairs.GetSize();
    const auto samePlaces = [&](const PrimerPairRecord& other) {
        return other.m_upperPosition == upper && other.m_lowerPosition == lower;
    };
    if (m_adjustLenTm) {
        // Kept sorted by upper, then lower position; a second pair at the same places
        // is not listed. The first pair after these places is where it goes.
        LONG low = 0;
        LONG high = m_pairs.GetSize();
        while (low < high) {
            const LONG middle = low + (high - low) / 2;
            const PrimerPairRecord& other = m_pairs[middle];
            const bool before =
                other.m_upperPosition < upper || (other.m_upperPosition == upper && other.m_lowerPosition <= lower);
            (before ? low : high) = before ? middle + 1 : middle;
        }
        if (low > 0 && samePlaces(m_pairs[low - 1]))
            return 0;
        at = low;
    } else {
        // Shortening to match efficiencies can bring two candidates to the same pair.
        // The keys of the listed pairs tell which ones to compare; they are taken
        // afresh when the list changed in other ways than by this function.
        const LONG listed = m_pairs.GetSize();
        const auto keyOf = [](const PrimerPairRecord& pair) {
            return PairKey(pair.m_upperPosition, pair.m_lowerPosition, pair.m_upperLength, pair.m_lowerLength);
        };
        if (m_pairKeys.size() != static_cast<std::size_t>(listed) ||
            (listed > 0 && !m_pairKeys.contains(keyOf(m_pairs[listed - 1])))) {
            m_pairKeys.clear();
            for (LONG k = 0; k < m_pairs.GetSize(); ++k) {
                m_pairKeys.insert(keyOf(m_pairs[k]));
            }
        }
        if (m_pairKeys.contains(PairKey(upper, lower, upperLength, lowerLength))) {
            for (LONG k = 0; k < m_pairs.GetSize(); ++k)
                if (samePlaces(m_pairs[k]) && m_pairs[k].m_upperLength == upperLength &&
                    m_pairs[k].m_lowerLength == lowerLength)
                    return 0;
        }
    }
    if (m_maxPair > 0 && m_pairs.GetSize() >= m_maxPair) {
        const LONG accepted = static_cast<LONG>(m_statistics.m_pairsAccepted);
        ReportRejected(kPairRow, std::max<LONG>(m_maxPair - accepted, 0));
        ReportSubsearch(kPairRow, 3);
        SetErrorCode(kPairLimitReached);
        AfxThrowUserException();
    }
    if (!m_adjustLenTm)
        m_pairKeys.insert(PairKey(upper, lower, upperLength, lowerLength));
    const LONG count = m_pairs.GetSize();
    m_pairs.SetSize(count + 1);
    for (LONG k = count; k > at; --k)
        m_pairs[k] = m_pairs[k - 1];
    m_pairs[at] = record;
    return 1;
}

int CSearchExpert::EvaluateCandidatePair(LONG upper, LONG lower) {
    if (m_adjustLenTm)
        return EvaluatePairMatchTm(upper, lower);
    if (m_adjustLenPE)
        return EvaluatePairMatchPE(upper, lower);
    return EvaluatePair(upper, lower);
}

int CSearchExpert::EvaluateCandidateWithPrimer(LONG candidate, char fixedRole) {
    if (m_adjustLenTm)
        return EvaluatePairWithPrimerMatchTm(candidate, fixedRole);
    if (m_adjustLenPE)
        return EvaluatePairWithPrimerMatchPE(candidate, fixedRole);
    return EvaluatePairWithPrimer(candidate, fixedRole);
}

void CSearchExpert::SetPairGranularity(std::int64_t combinations) {
    const auto count = static_cast<LONG>(std::min<std::int64_t>(combinations, 0x7FFFFFFF));
    SetReportGranularityCapped(std::max<LONG>(count, 1), 100);
}

void CSearchExpert::SearchCompatiblePairs() {
    m_pairMode = 'B';
    ReportSubsearch(kPairRow, 1);
    CBitArray& upperTable = GetTable(0);
    CBitArray& lowerTable = GetTable(1);
    SetPairGranularity(static_cast<std::int64_t>(upperTable.GetCount()) * lowerTable.GetCount());
    m_pairs.RemoveAll();
    StartPairingPass();
    LONG found = 0;
    LONG examined = 0;
    const LONG lastStart = m_sequenceLength - m_tarnuLength;
    const WORD length = static_cast<WORD>(m_tarnuLength);
    if (m_sequence && m_tarnuLength > 0) {
        // The primers in their order, listed once instead of read from the whole range
        // again for every upper primer.
        const auto listed = [&](const CBitArray& table, LONG from, LONG to) {
            std::vector<LONG> members;
            const LONG last = std::min(to, lastStart);
            for (LONG j = table.NextMember(from); j <= last; j = table.NextMember(j + 1))
                members.push_back(j);
            return members;
        };
        const std::vector<LONG> lowers = listed(lowerTable, m_lowerStart, m_lowerEnd);
        const std::vector<LONG> uppers = listed(upperTable, m_upperStart, m_upperEnd);
        // A product of at least one letter puts the lower primer a fixed distance after
        // the upper one (or, for inverse PCR, round the end before it), so only the lower
        // primers in that span can pair; the others are counted as examined all the same,
        // so that the reports come where they came when each was tested.
        const std::int64_t shift = m_inverse ? -std::int64_t{m_tarnuLength} - m_sequenceLength : -m_tarnuLength;
        const auto pass = [&](std::size_t count) {
            while (count > 0) {
                const auto room = static_cast<std::size_t>(std::max<LONG>(m_reportEvery - examined, 1));
                if (count < room) {
                    examined += static_cast<LONG>(count);
                    return;
                }
                count -= room;
                ReportRejected(kPairRow, found);
                examined = found = 0;
            }
        };
        for (const LONG i : uppers) {
            std::size_t from = 0;
            std::size_t to = lowers.size();
            if (m_productMin > 0) {
                from = static_cast<std::size_t>(
                    std::lower_bound(lowers.begin(), lowers.end(), i + shift + m_productMin) - lowers.begin());
                to = static_cast<std::size_t>(std::upper_bound(lowers.begin() + static_cast<std::ptrdiff_t>(from),
                                                               lowers.end(), i + shift + m_productMax) -
                                              lowers.begin());
            }
            pass(from);
            for (std::size_t k = from; k < to; ++k) {
                const LONG j = lowers[k];
                if (!lowerTable.Test(j))
                    continue;
                if (ProductFits(PairProductLength(i, length, j, length)) && PairIsDimerFree(i, j))
                    found += EvaluateCandidatePair(i, j);
                if (++examined >= m_reportEvery) {
                    ReportRejected(kPairRow, found);
                    examined = found = 0;
                }
            }
            pass(lowers.size() - to);
        }
    }
    ReportRejected(kPairRow, found);
    ReportSubsearch(kPairRow, 3);
}

void CSearchExpert::SearchPairsWithPrimer(char role) {
    m_pairMode = static_cast<BYTE>(role);
    ReportSubsearch(kPairRow, 1);
    m_pairs.RemoveAll();
    const bool upperFixed = role == 'U';
    // The candidates are lower primers when the Upper Primer is fixed.
    const BYTE strand = upperFixed ? 1 : 0;
    CBitArray& table = GetTable(strand);
    StartPairingPass();
    SetPairGranularity(table.GetCount());
    const TarnuRecord* fixed = FixedPrimer(role);
    LONG found = 0;
    LONG examined = 0;
    if (fixed && m_sequence && m_tarnuLength > 0) {
        const WORD fixedLength = static_cast<WORD>(fixed->m_length);
        const LONG p = fixed->m_position;
        std::string prepared(fixed->m_letters, fixedLength);
        if (upperFixed)
            std::reverse(prepared.begin(), prepared.end());
        else
            ReverseComplement(fixed->m_letters, prepared.data(), fixedLength, m_rna);
        const WORD length = static_cast<WORD>(m_tarnuLength);
        const LONG lastStart = m_sequenceLength - m_tarnuLength;
        const LONG first = std::max<LONG>(upperFixed ? m_lowerStart : m_upperStart, 0);
        const LONG last = std::min(upperFixed ? m_lowerEnd : m_upperEnd, lastStart);
        for (LONG c = first; c <= last; ++c) {
            if (!table.Test(c))
                continue;
            const LONG product = upperFixed ? PairProductLength(p, fixedLength, c, length)
                                            : PairProductLength(c, length, p, fixedLength);
            if (ProductFits(product) && IsDimerFreeWithPrimer(prepared.c_str(), fixedLength, c, upperFixed))
                found += EvaluateCandidateWithPrimer(c, role);
            if (++examined >= m_reportEvery) {
                ReportRejected(kPairRow, found);
                examined = found = 0;
            }
        }
    }
    ReportRejected(kPairRow, found);
    ReportSubsearch(kPairRow, 3);
}

void CSearchExpert::SearchPairs() {
    const float base = ProgressBase();
    SearchConditionRecord conditions = m_pairConditions;
    LoadConditions(conditions);
    for (;;) {
        FillSummaryPairs();
        if (m_searchType == 1)
            SearchPairsWithPrimer('U');
        else if (m_searchType == 2)
            SearchPairsWithPrimer('L');
        else
            SearchCompatiblePairs();
        if (m_pairs.GetSize() > 0)
            return;
        if (!Relax(STEP_PAIRS, conditions)) {
            SetErrorCode(kNoPairFound);
            AfxThrowUserException();
        }
        LoadConditions(conditions);
        RestartPairs(base);
    }
}
