// The pair stage of a PCR primer search: upper and lower primers (or one strand's
// candidates and the document's fixed primer) combined into pairs whose product fits,
// that form no primer-dimer, optionally with one primer shortened to match the
// other's Tm or priming efficiency.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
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
// A gap must stay below these where shortening cannot close it. Beside a fixed primer of 60
// degrees, a candidate of 58.5 passes and one of 58.0 does not.
constexpr float kTmTolerance = 2.0f;
constexpr float kEfficiencyTolerance = 20.0f;
// Fewer combinations than this are tested on the calling thread: each takes under a
// microsecond, and waking the crew takes a tenth of a millisecond.
constexpr std::size_t kPairsSharedFrom = 256;

}  // namespace

// Worked out again only when the settings changed.
template <typename Work>
float CSearchExpert::TermOf(float first, float second, TermOfSettings& known, Work work) {
    // The result is kept with the two inputs it came from, and a change in either one works it out
    // again. The const methods below write to this store, so worker threads get copies of the
    // terms from TakePairTerms instead of calling them.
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

float CSearchExpert::ConcentrationTerm(bool upper) const {
    const CParameters* settings = GetSettings();
    // Each primer has its own concentration setting and its own stored term, so asking for upper
    // and lower in turn does not work either one out again.
    const float concentration = settings ? (upper ? settings->m_upConc : settings->m_lpConc) : 0.0f;
    return TermOf(concentration, 0.0f, m_concentrationTerms[upper ? 0 : 1],
                  [&] { return RLnConcentration(4.0f * concentration); });
}

float CSearchExpert::PairTm(const char* text, LONG start, WORD length, bool upper) const {
    return NNMeltingTemp(text, static_cast<int>(start), length, ConcentrationTerm(upper), PairSaltTerm(), m_rna);
}

// Takes all three terms on the calling thread, so that the workers of a batch read one fixed set
// of values.
CSearchExpert::PairTerms CSearchExpert::TakePairTerms() const {
    return {PairSaltTerm(), ConcentrationTerm(true), ConcentrationTerm(false)};
}

// The position is where the primer's site begins on the stored strand, for both primers. The upper
// primer is read there directly, while the lower one must first be written out as its own letters.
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

// Looks a primer's Tm or priming efficiency up in the given store and works it out on the first
// request only. Matching asks for the same shortened primers again and again, once for each
// partner. The store is a parameter so that each worker can fill its own without locking.
float CSearchExpert::PrimerValue(PrimerValues& values, bool byTm, LONG position, WORD length, bool upper) const {
    // Bit 0 holds the strand, bit 1 the kind of value, bits 2 to 17 the length, and the position
    // starts at bit 18, so no two requests share a key. The Tm of an upper primer of 20 letters at
    // 100 has the key 100 * 262144 + 80 + 2 + 1 = 26214483.
    const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(position)) << 18) |
                              (static_cast<std::uint64_t>(length) << 2) | (byTm ? 2u : 0u) | (upper ? 1u : 0u);
    const auto [at, added] = values.known.try_emplace(key);
    if (!added)
        return *at;
    // The pointer from try_emplace holds until the next key comes. None of the three calculations
    // adds a key, so writing through it afterwards is valid.
    if (!byTm) {
        *at = SiteEfficiency(position, length, upper);
    } else if (const PairTerms* terms = values.terms) {
        const float rlnC = upper ? terms->upperConcentration : terms->lowerConcentration;
        *at = NNMeltingTemp(m_sequence, static_cast<int>(position), length, rlnC, terms->salt, m_rna);
    } else {
        *at = PairTm(m_sequence, position, length, upper);
    }
    return *at;
}

float CSearchExpert::SequencePrimerValue(bool byTm, LONG position, WORD length, bool upper) {
    return PrimerValue(m_primerValues, byTm, position, length, upper);
}

std::uint64_t CSearchExpert::PairKey(LONG upper, LONG lower, WORD upperLength, WORD lowerLength) {
    // Places below 2^24 and lengths below 256 are one key each; a longer sequence or
    // primer only shares keys, which the test then reads from the list itself.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(upper) & 0xFFFFFF) << 40) |
           (static_cast<std::uint64_t>(static_cast<std::uint32_t>(lower) & 0xFFFFFF) << 16) |
           (static_cast<std::uint64_t>(upperLength & 0xFF) << 8) | (lowerLength & 0xFF);
}

// Primer values are stored by position and length alone, so they hold for one sequence and one set
// of settings and must go before a new pass. The pair keys go with the pair list, which both
// searches empty just before calling this.
void CSearchExpert::StartPairingPass() {
    m_primerValues.known.clear();
    m_pairKeys.clear();
    m_gcCounts = CGCCounts(m_sequence, m_sequenceLength);
}

// Takes letters off until the value is no longer above the other primer's, then keeps whichever of
// the last two lengths is nearer; at a tie the shorter one stays. With 60 to match and values of
// 63, 61 and 58 for 20, 19 and 18 letters, 61 is 1 away and 58 is 2 away, so the result is 19. No
// result means that no allowed length matches.
std::optional<WORD> CSearchExpert::MatchLength(WORD length, float other, float tolerance,
                                               const std::function<float(WORD)>& value) const {
    float current = value(length);
    int removed = 0;
    while (current > other) {
        // A sixth letter may be taken off on trial, because stepping back from it leaves five
        // removed. If the value is still too high after six, the primer is given up here.
        if (removed > kMaxRemoved)
            return std::nullopt;
        // A primer of two letters is not shortened further. It is accepted as it stands if its
        // value is within the tolerance; this is the one place where this method uses the
        // tolerance.
        if (length - 1 < 2) {
            if (current - other < tolerance)
                break;
            return std::nullopt;
        }
        const float previous = current;
        --length;
        ++removed;
        current = value(length);
        // The last step went past the target and the length before it was nearer, so that step is
        // undone.
        if (current < other && previous - other < other - current) {
            ++length;
            --removed;
            break;
        }
    }
    // Reached with six removed when the sixth letter brought the value down to the target and the
    // step was not undone.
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

// The text must come prepared as SearchPairsWithPrimer does it: a fixed upper primer with its
// letters reversed, a fixed lower primer as its reverse complement. The flag then picks the checks
// that read the text in that direction, so the two must change together.
bool CSearchExpert::IsDimerFreeWithPrimer(const char* text, WORD fixedLength, LONG position,
                                          bool candidateIsLower) const {
    const char* site = m_sequence + position;
    const int length = static_cast<int>(fixedLength);
    if (candidateIsLower)
        return !HasStable3DimerReverse(text, site, length, m_tarnuLength) &&
               !HasDimerReverse(text, site, length, m_tarnuLength);
    return !HasStable3Dimer(text, site, length, m_tarnuLength) && !HasDimer(text, site, length, m_tarnuLength);
}

// Gives 0 for primers in the wrong order, which ProductFits turns down as long as the smallest
// product is at least 1. For inverse PCR the upper primer has to lie at or after the lower one.
LONG CSearchExpert::PairProductLength(LONG upper, WORD upperLength, LONG lower, WORD lowerLength) const {
    const bool ordered = m_inverse ? upper >= lower : lower >= upper;
    return ordered ? ProductLength(m_sequenceLength, upper, upperLength, lower, lowerLength) : 0;
}

bool CSearchExpert::ProductFits(LONG length) const {
    return length >= m_productMin && length <= m_productMax;
}

// The last step for every pair, matched or not. It changes no member, so workers can call it, but
// it reads m_gcCounts, which must already belong to the current sequence.
std::optional<CSearchExpert::ProposedPair> CSearchExpert::FinalPair(const PairPrimer& upper, const PairPrimer& lower,
                                                                    float saltTerm) const {
    // The length is tested again because shortening moves a product end inwards. An upper primer
    // cut from 20 to 17 letters makes the product 3 shorter, which can take it below the minimum.
    const LONG length = ProductLength(m_sequenceLength, upper.position, upper.length, lower.position, lower.length);
    if (!ProductFits(length))
        return std::nullopt;
    const float gc = m_gcCounts.RegionGCPercent(upper.position, upper.length, lower.position, lower.length,
                                                m_pool->m_unknownPartLength, m_pool->m_unknownPartGC);
    // The primer with the lower Tm sets the annealing temperature of the pair.
    const float tmin = std::min(upper.tm, lower.tm);
    const float ta = OptimalAnnealingTemp(tmin, saltTerm * 0.1f, gc, length);
    return ProposedPair{upper.position, lower.position, ta, gc, upper.length, lower.length};
}

void CSearchExpert::CountPassGC() {
    // Each pass counts its sequence's letters; a pair worked out on its own may come first.
    if (!m_gcCounts.Counts(m_sequence, m_sequenceLength))
        m_gcCounts = CGCCounts(m_sequence, m_sequenceLength);
}

// Gives 1 when the pair was listed and 0 when there is none or it is listed already, so callers
// can add the results up. Only this step changes the list, and it belongs on the calling thread.
int CSearchExpert::AddProposedPair(const std::optional<ProposedPair>& pair) {
    return pair ? AddPrimerPair(pair->upper, pair->lower, pair->ta, pair->gc, pair->upperLength, pair->lowerLength) : 0;
}

int CSearchExpert::AddFinalPair(const PairPrimer& upper, const PairPrimer& lower) {
    CountPassGC();
    return AddProposedPair(FinalPair(upper, lower, PairSaltTerm()));
}

// Works out one pair without listing it. Matching is 0 for full lengths, 1 for equal Tm and 2 for
// equal priming efficiency. Only the primer with the higher value is shortened, and equal values
// leave both at full length. Everything it stores goes into the given values, so several threads
// can run it at once, each with its own.
std::optional<CSearchExpert::ProposedPair> CSearchExpert::ProposePair(LONG upper, LONG lower, int matching,
                                                                      PrimerValues& values) const {
    const float saltTerm = values.terms ? values.terms->salt : PairSaltTerm();
    const WORD length = static_cast<WORD>(m_tarnuLength);
    if (matching == 0) {
        const PairPrimer u{upper, length, PrimerValue(values, true, upper, length, true)};
        const PairPrimer l{lower, length, PrimerValue(values, true, lower, length, false)};
        return FinalPair(u, l, saltTerm);
    }
    const bool byTm = matching == 1;
    // The 3' ends stay where they are. An upper primer of 20 letters at 100 ends before 120, so
    // its 18-letter form starts at 102; the lower primer keeps its start and gives up letters at
    // the far end.
    const LONG upperEnd = upper + length;
    // The upper primer loses its 5' letters from the left, the lower one from the right.
    auto upperValue = [&](WORD n) { return PrimerValue(values, byTm, upperEnd - n, n, true); };
    auto lowerValue = [&](WORD n) { return PrimerValue(values, byTm, lower, n, false); };
    const float tolerance = byTm ? kTmTolerance : kEfficiencyTolerance;
    const float vu = upperValue(length);
    const float vl = lowerValue(length);
    WORD upperLength = length;
    WORD lowerLength = length;
    if (vu > vl) {
        const auto matched = MatchLength(length, vl, tolerance, upperValue);
        if (!matched)
            return std::nullopt;
        upperLength = *matched;
    } else if (vl > vu) {
        const auto matched = MatchLength(length, vu, tolerance, lowerValue);
        if (!matched)
            return std::nullopt;
        lowerLength = *matched;
    }
    const LONG upperPosition = upperEnd - upperLength;
    // The pair needs the Tm of both final primers even when efficiencies were matched. After
    // matching by Tm these are values already stored.
    const PairPrimer u{upperPosition, upperLength, PrimerValue(values, true, upperPosition, upperLength, true)};
    const PairPrimer l{lower, lowerLength, PrimerValue(values, true, lower, lowerLength, false)};
    return FinalPair(u, l, saltTerm);
}

// Takes both primers at full length whatever the adjustment settings say; EvaluateCandidatePair is
// the one that follows them.
int CSearchExpert::EvaluatePair(LONG upper, LONG lower) {
    CountPassGC();
    return AddProposedPair(ProposePair(upper, lower, 0, m_primerValues));
}

int CSearchExpert::EvaluatePairMatching(LONG upper, LONG lower, bool byTm) {
    CountPassGC();
    return AddProposedPair(ProposePair(upper, lower, byTm ? 1 : 2, m_primerValues));
}

int CSearchExpert::EvaluatePairMatchTm(LONG upper, LONG lower) {
    return EvaluatePairMatching(upper, lower, true);
}

int CSearchExpert::EvaluatePairMatchPE(LONG upper, LONG lower) {
    return EvaluatePairMatching(upper, lower, false);
}

// Gives null when there is no pool, the slot is empty or its primer has no letters. The pointer
// leads into the slot itself, so it must not be kept across a change of the slot.
const TarnuRecord* CSearchExpert::FixedPrimer(char role) const {
    const CSavedTarnu* slot = m_pool ? m_pool->GetSlot(role) : nullptr;
    if (!slot || slot->IsEmpty(TRUE) || slot->GetCurrent().m_length < 1)
        return nullptr;
    return &slot->GetCurrent();
}

// Pairs one candidate with the document's primer and lists the result. The fixed primer keeps its
// length, so only the candidate can be fitted to it.
int CSearchExpert::EvaluatePairWithPrimerMatching(LONG candidate, char fixedRole, int matching) {
    const TarnuRecord* fixed = FixedPrimer(fixedRole);
    if (!fixed)
        return 0;
    const bool fixedUpper = fixedRole == 'U';
    const WORD fixedLength = static_cast<WORD>(fixed->m_length);
    const WORD length = static_cast<WORD>(m_tarnuLength);
    // The fixed primer is measured from the letters of its own record, not from the sequence at
    // its position.
    const float fixedTm = PairTm(fixed->m_letters, 0, fixedLength, fixedUpper);
    const LONG candidateEnd = candidate + length;
    // A lower candidate keeps its start and an upper one its end, which holds the 3' end in place
    // as in ProposePair.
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

// Lists a pair unless it is there already, and gives 1 or 0 accordingly. With Tm adjustment on,
// the list is kept sorted and two pairs at the same places count as one; otherwise pairs stand in
// the order found and must also agree in both lengths to count as one.
int CSearchExpert::AddPrimerPair(LONG upper, LONG lower, float ta, float gcPercent, WORD upperLength,
                                 WORD lowerLength) {
    PrimerPairRecord record;
    record.m_upperPosition = upper;
    record.m_lowerPosition = lower;
    record.m_upperLength = upperLength;
    record.m_lowerLength = lowerLength;
    record.m_annealingTemp = RoundToTenths(ta);
    record.m_productGC = RoundToTenths(gcPercent);
    // The settings are recorded when the first pair enters an empty list, and later pairs leave
    // that record alone.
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
        // With (100, 300), (100, 400) and (250, 500) listed, a new (100, 400) ends with low at 2.
        // An equal pair can only stand directly before that place, so one comparison is enough.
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
        // A key that is not in the set proves the pair new. A key that is there may belong to
        // another pair, so the list itself decides.
        if (m_pairKeys.contains(PairKey(upper, lower, upperLength, lowerLength))) {
            for (LONG k = 0; k < m_pairs.GetSize(); ++k)
                if (samePlaces(m_pairs[k]) && m_pairs[k].m_upperLength == upperLength &&
                    m_pairs[k].m_lowerLength == lowerLength)
                    return 0;
        }
    }
    // The limit is tested after the search for duplicates, so a full list ends the search only
    // when a further new pair turns up. Pairs not yet counted in the statistics are reported
    // first: with a limit of 100 and 92 accepted, 8 are reported. The exception leaves the listed
    // pairs in place.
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
    // Moves from the end down, so that no record is overwritten before it is copied. For a pair
    // added at the end nothing moves.
    for (LONG k = count; k > at; --k)
        m_pairs[k] = m_pairs[k - 1];
    m_pairs[at] = record;
    return 1;
}

// Tm takes precedence when both adjustments are on.
int CSearchExpert::CandidateMatching() const {
    return m_adjustLenTm ? 1 : m_adjustLenPE ? 2 : 0;
}

int CSearchExpert::EvaluateCandidatePair(LONG upper, LONG lower) {
    CountPassGC();
    return AddProposedPair(ProposePair(upper, lower, CandidateMatching(), m_primerValues));
}

int CSearchExpert::EvaluateCandidateWithPrimer(LONG candidate, char fixedRole) {
    if (m_adjustLenTm)
        return EvaluatePairWithPrimerMatchTm(candidate, fixedRole);
    if (m_adjustLenPE)
        return EvaluatePairWithPrimerMatchPE(candidate, fixedRole);
    return EvaluatePairWithPrimer(candidate, fixedRole);
}

// The product of two large tables can pass the range of LONG: 50,000 by 50,000 is 2.5 billion. It
// therefore comes in 64 bits and is cut to the largest LONG, while an empty table still gives 1.
void CSearchExpert::SetPairGranularity(std::int64_t combinations) {
    const auto count = static_cast<LONG>(std::min<std::int64_t>(combinations, 0x7FFFFFFF));
    SetReportGranularityCapped(std::max<LONG>(count, 1), 100);
}

// Pairs the two candidate tables by walking the lower primers once for each upper primer. With
// several workers the verdicts are worked out ahead in batches, but pairs are listed and progress
// is reported in the walk's order, so the result does not depend on the number of threads.
void CSearchExpert::SearchCompatiblePairs() {
    m_pairMode = 'B';
    ReportSubsearch(kPairRow, 1);
    CBitArray& upperTable = GetTable(0);
    CBitArray& lowerTable = GetTable(1);
    SetPairGranularity(static_cast<std::int64_t>(upperTable.GetCount()) * lowerTable.GetCount());
    // The list must be empty before the pass starts, because the pair keys cleared next describe
    // it.
    m_pairs.RemoveAll();
    StartPairingPass();
    LONG found = 0;
    LONG examined = 0;
    // The last place where a primer of full length still fits: 980 for 1000 letters and primers of
    // 20.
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
        const auto span = [&](LONG i) {
            std::size_t from = 0;
            std::size_t to = lowers.size();
            // With primers of 20 letters and products of 200 to 500, an upper primer at 1000 can
            // pair with lower primers from 1180 to 1480. With a minimum of 0 or less, pairs in the
            // wrong order fit too, so the whole list has to be walked.
            if (m_productMin > 0) {
                from = static_cast<std::size_t>(
                    std::lower_bound(lowers.begin(), lowers.end(), i + shift + m_productMin) - lowers.begin());
                to = static_cast<std::size_t>(std::upper_bound(lowers.begin() + static_cast<std::ptrdiff_t>(from),
                                                               lowers.end(), i + shift + m_productMax) -
                                              lowers.begin());
            }
            return std::pair{from, to};
        };
        // Still needed inside the span, which knows nothing of the order of the two primers. A
        // minimum product shorter than a primer lets in lower primers that start before the upper
        // one.
        const auto fits = [&](LONG i, LONG j) { return ProductFits(PairProductLength(i, length, j, length)); };
        // Counts combinations as examined without testing them, and reports at each full step.
        // With a step of 100, 90 examined and 250 to pass, it reports after 10, 110 and 210 and
        // leaves 40 examined.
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
        // The combinations whose product fits, from upper primer u's lower primer k on,
        // as the walk below meets them: the pair each gives, decided by the crew.
        struct Planned {
            LONG upper;
            LONG lower;
            std::optional<ProposedPair> pair;
        };
        std::vector<Planned> planned;
        std::size_t next = 0;
        // The combinations met before this batch.
        std::uint64_t plannedBefore = 0;
        const bool shared = CWorkCrew::WorkersFor(m_workers) > 1;
        CWorkCrew* crew = shared ? &Crew() : nullptr;
        const auto workers = static_cast<std::size_t>(shared ? crew->Workers() : 1);
        std::vector<PrimerValues> values(workers);
        PairTerms terms;
        const auto plan = [&](std::size_t u, std::size_t k) {
            // The pair limit ends most passes, and verdicts past it are wasted: the first
            // batch holds no more combinations than the pairs the limit lets in (each
            // gives one at most, and the one after them ends the pass), the next ones as
            // many as the pairs found so far per combination say are needed, and a little
            // more. Without a limit a batch is a few milliseconds' work.
            constexpr std::uint64_t kMostPlanned = std::uint64_t{1} << 14;
            std::uint64_t wanted = kMostPlanned;
            // Adds the combinations used from the last batch. Those planned but never reached are
            // not counted, so the ratio of pairs to combinations stays true.
            plannedBefore += next;
            if (m_maxPair > 0) {
                const auto left = static_cast<std::uint64_t>(std::max<LONG>(m_maxPair - m_pairs.GetSize(), 0));
                wanted = std::min(left + 1, kMostPlanned);
                const auto pairs = static_cast<std::uint64_t>(m_pairs.GetSize());
                // With a limit of 100, 20 pairs from 500 combinations and so 81 wanted, this asks
                // for 81 * 500 / 20 * 9 / 8 = 2278 combinations, plus the fixed extra.
                if (pairs > 0)
                    wanted = std::min(wanted * plannedBefore / pairs * 9 / 8 + kSharedFrom, kMostPlanned);
            }
            const std::size_t batch = std::max(SharedBatch(static_cast<std::size_t>(wanted), workers), kSharedFrom);
            planned.clear();
            next = 0;
            for (std::size_t v = u; v < uppers.size() && planned.size() < batch; ++v) {
                const LONG i = uppers[v];
                const auto [from, to] = span(i);
                // The batch starts at the very combination that pairUp asks for. The walk has just
                // put it through the same two tests, so it becomes the first entry.
                for (std::size_t m = v == u ? k : from; m < to && planned.size() < batch; ++m)
                    if (lowerTable.Test(lowers[m]) && fits(i, lowers[m]))
                        planned.push_back({i, lowers[m], std::nullopt});
            }
            // Taken before the crew starts, since working out the terms writes to members.
            terms = TakePairTerms();
            const int matching = CandidateMatching();
            // Each call writes to its own entry and to its worker's own store, so the workers
            // share nothing that changes. An entry whose primers form a dimer keeps its empty
            // pair.
            const auto decide = [&](std::size_t n, int worker) {
                Planned& p = planned[n];
                PrimerValues& own = values[static_cast<std::size_t>(worker)];
                own.terms = &terms;
                if (PairIsDimerFree(p.upper, p.lower))
                    p.pair = ProposePair(p.upper, p.lower, matching, own);
            };
            if (planned.size() < kPairsSharedFrom) {
                for (std::size_t n = 0; n < planned.size(); ++n)
                    decide(n, 0);
            } else {
                crew->Run(planned.size(), decide);
            }
        };
        const auto pairUp = [&](std::size_t u, std::size_t k) {
            const LONG i = uppers[u];
            const LONG j = lowers[k];
            if (!shared)
                return PairIsDimerFree(i, j) ? EvaluateCandidatePair(i, j) : 0;
            // A new batch is made when the last one is used up, or when its next entry is not the
            // combination the walk has reached, so a verdict is never given to the wrong pair.
            if (next == planned.size() || planned[next].upper != i || planned[next].lower != j)
                plan(u, k);
            return AddProposedPair(planned[next++].pair);
        };
        for (std::size_t u = 0; u < uppers.size(); ++u) {
            const LONG i = uppers[u];
            const auto [from, to] = span(i);
            pass(from);
            for (std::size_t k = from; k < to; ++k) {
                // The table is asked again at the moment of use. A candidate no longer in it is
                // skipped and not counted as examined.
                if (!lowerTable.Test(lowers[k]))
                    continue;
                if (fits(i, lowers[k]))
                    found += pairUp(u, k);
                if (++examined >= m_reportEvery) {
                    ReportRejected(kPairRow, found);
                    examined = found = 0;
                }
            }
            // The lower primers beyond the span, counted like those before it.
            pass(lowers.size() - to);
        }
    }
    // Reports the pairs found since the last full step; without this they would be missing from
    // the counts.
    ReportRejected(kPairRow, found);
    ReportSubsearch(kPairRow, 3);
}

// Pairs the candidates of one strand with the primer in the given slot. If that slot holds no
// usable primer, the pass still reports its start and end but lists nothing.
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
        // The fixed primer is turned once here into the form that IsDimerFreeWithPrimer expects,
        // rather than again for every candidate.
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
            // The fixed primer enters with its own length, which may differ from that of the
            // candidates.
            const LONG product = upperFixed ? PairProductLength(p, fixedLength, c, length)
                                            : PairProductLength(c, length, p, fixedLength);
            // The product is tested with the candidate at full length; FinalPair tests it again
            // after any shortening.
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

// Runs the pair stage and eases the conditions step by step until a pass lists at least one pair.
// It ends normally only with pairs in the list; when nothing is left to relax it sets kNoPairFound
// and throws. The exception for a full pair list passes straight through.
void CSearchExpert::SearchPairs() {
    // Taken once before the first pass, so that each repeated pass restarts from the same
    // progress.
    const float base = ProgressBase();
    // A copy is relaxed, so the next search starts again from the conditions in m_pairConditions.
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
        // The eased conditions must be loaded before the next pass, which reads its limits from
        // the members.
        LoadConditions(conditions);
        RestartPairs(base);
    }
}
