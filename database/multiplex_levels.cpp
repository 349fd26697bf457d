/*
 * Grades primer records by pairing tests on their upper-cased letters and an unreversed
 * complement. A record of level 0 gets its self test first, and one that already has a level
 * becomes the next seed, against which the records at the top level are tested again. The level
 * count and the seed list change together: the seed of level k stands at index k - 2, so a count
 * of n goes with n - 1 seeds. Taking picks back lowers the count and retests the records whose
 * dimer value the lost seeds may have raised.
 */
#include "database/multiplex_levels.h"

#include <algorithm>
#include <cctype>

#include "chemistry/common/archive_helpers.h"
#include "chemistry/strands/strand_letters.h"
#include "chemistry/strands/thermodynamics.h"
#include "platform/core/archive.h"

namespace {

// Head, date and number of a stored seed, and its sequence's length.
constexpr std::uint64_t kStoredSeedSize = 12 + 4 + 4 + 4;

}  // namespace

std::string CMultiplexLevels::Letters(const DBRecord& record) {
    std::string letters(record.m_sequence ? record.m_sequence : "");
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    for (char& c : letters)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return letters;
}

// Letter for letter and not reversed, so index i of the result still belongs to index i of the
// strand; the pairing loops rely on this to find the 3' end at the last index.
std::string CMultiplexLevels::Complement(const std::string& strand) const {
    std::string out(strand);
    for (char& c : out)
        c = ComplementBase(c, m_settings.m_rna);
    return out;
}

// Tries each start that leaves room for two letters, extends the pairing from there and keeps the
// largest energy of a run of two or more. The best starts at 0, so stability is 0 when no run is
// found. It is set whatever the result, and callers use it after a false too.
bool CMultiplexLevels::DimerStability(const std::string& c, const std::string& b, std::int16_t& stability) const {
    const int la = static_cast<int>(c.size());
    const int lb = static_cast<int>(b.size());
    const BOOL rna = m_settings.m_rna;
    int best = 0;
    const auto energy = [&](int start, int run) {
        return StretchFreeEnergy(b.c_str(), start, static_cast<WORD>(run), rna, m_settings.m_kelvin);
    };
    // The 3' end of S against B.
    for (int i = lb - 2; i >= 0; --i) {
        int run = 0;
        while (run < la && i + run < lb && BasesPair(b[i + run], c[la - 1 - run], 0, rna))
            ++run;
        if (run >= 2)
            best = std::max<int>(best, energy(i, run));
    }
    // The 3' end of B against S.
    const int m = std::max(0, lb + m_settings.m_dimerWindow - m_settings.m_tarnuLength);
    for (int j = la - 2; j >= 0; --j) {
        int run = 0;
        while (run <= lb - m && run < lb && j + run < la && BasesPair(b[lb - 1 - run], c[j + run], 0, rna))
            ++run;
        if (run >= 2)
            best = std::max<int>(best, energy(lb - run, run));
    }
    stability = static_cast<std::int16_t>(best);
    return best > m_settings.m_dimerThreshold;
}

bool CMultiplexLevels::HasComplementaryRun(const std::string& a, const std::string& cb) const {
    const int la = static_cast<int>(a.size());
    const int lb = static_cast<int>(cb.size());
    const int r = m_settings.m_maxRun;
    // The window is taken from b's length although it bounds positions of a.
    const int m = std::max(0, lb + m_settings.m_dimerWindow - m_settings.m_tarnuLength);
    // Each shift s is one diagonal of a against cb. With la = lb = 20, r = 4 and m = 4 there are
    // 32 of them: s = 0 can compare only 4 letters, s = 1 is the first that can exceed r, and s =
    // 31 compares a single pair.
    const int n = la + lb - r - m;
    for (int s = 0; s < n; ++s) {
        int run = 0;
        for (int i = la - 1, j = lb - r; i >= m; --i, ++j) {
            const int d = j - s;
            if (d >= lb)
                break;
            if (d >= 0) {
                // BasesPair takes the run so far and returns the new one, so the count carries
                // along the diagonal and starts again at 0 for the next shift.
                run = BasesPair(a[i], cb[d], run, m_settings.m_rna);
                if (run > r)
                    return true;
            }
        }
    }
    return false;
}

// Both orders are needed: the left-out window is computed from the second argument and applied to
// the first, so one call does not cover the other.
bool CMultiplexLevels::AreCompatible(const std::string& s1, const std::string& c2) const {
    return !HasComplementaryRun(s1, c2) && !HasComplementaryRun(c2, s1);
}

// Can only raise the stored value. A caller that wants a fresh result has to set it to 0 first, as
// Deselect and RelevelAfterDelete do.
void CMultiplexLevels::RetestAgainstSeed(DBRecord& record, const std::string& seedSequence) const {
    std::int16_t d = 0;
    DimerStability(Complement(Letters(record)), seedSequence, d);
    record.m_dimerStability = std::max(record.m_dimerStability, d);
}

void CMultiplexLevels::RetestAgainstSelf(DBRecord& record) const {
    RetestAgainstSeed(record, Letters(record));
}

void CMultiplexLevels::TestAndLevelRecord(DBRecord& record, CDBList* list) {
    const std::string letters = Letters(record);
    const std::string c = Complement(letters);
    // Level 0 selects the first test; any other level means the record is being picked as a seed.
    if (record.m_multiplexLevel == 0) {
        std::int16_t d = 0;
        const bool stable = DimerStability(c, letters, d);
        record.m_multiplexLevel = (!stable && !HasComplementaryRun(letters, c)) ? 1 : 0;
        record.m_dimerStability = d;
        if (record.m_multiplexLevel > m_levelCount)
            m_levelCount = record.m_multiplexLevel;
        if (m_levelCount >= 2 && record.m_multiplexLevel != 0) {
            // Climbs through the seeds in picking order and stops at the first that fails. With a
            // level count of 3, a record that passes seed 2 but not seed 3 ends at level 2.
            for (int k = 2; k <= m_levelCount; ++k) {
                const std::string& seed = GetSeed(k).m_sequence;
                if (DimerStability(c, seed, d))
                    break;
                if (!AreCompatible(seed, c))
                    break;
                ++record.m_multiplexLevel;
            }
            // d now holds the value against the last seed tried, including one that stopped the
            // climb through its dimer.
            record.m_dimerStability = d;
        }
        return;
    }
    if (m_levelCount >= kMaxLevels)
        return;
    ++m_levelCount;
    record.m_multiplexLevel = DB_MULTIPLEX_SEED;
    Seed seed;
    seed.m_head = record;
    // The plain copy shares the record's text pointers, so they are cleared; the seed keeps its
    // own sequence in a string that does not depend on the record.
    seed.m_head.m_id = seed.m_head.m_sequence = seed.m_head.m_reference = seed.m_head.m_comments = nullptr;
    seed.m_sequence = letters;
    m_seeds.resize(static_cast<std::size_t>(m_levelCount - 1));
    m_seeds.back() = seed;
    if (!list)
        return;
    for (int i = 0; i < list->GetSize(); ++i) {
        DBRecord& x = list->ElementAt(i);
        // Only records that came through all the earlier picks can rise. The record just picked is
        // already marked as a seed and is passed over here too.
        if (x.m_multiplexLevel < m_levelCount - 1 || x.m_multiplexLevel == DB_MULTIPLEX_SEED)
            continue;
        const std::string xs = Letters(x);
        std::int16_t d = 0;
        if (!DimerStability(c, xs, d) && AreCompatible(xs, c))
            x.m_multiplexLevel = static_cast<WORD>(m_levelCount);
        // The value is raised even when the record stays at its level, which is why taking the
        // pick back has to retest those records as well.
        x.m_dimerStability = std::max(x.m_dimerStability, d);
    }
}

void CMultiplexLevels::Reset(CDBList* list, BOOL linked) {
    m_levelCount = 0;
    m_seeds.clear();
    for (int i = 0; list && i < list->GetSize(); ++i) {
        DBRecord& record = list->ElementAt(i);
        // Must come before the test, since a level other than 0 would turn the call into a pick.
        record.m_multiplexLevel = 0;
        if (linked)
            TestAndLevelRecord(record, list);
        else
            record.m_dimerStability = DB_VALUE_UNKNOWN;
    }
}

BOOL CMultiplexLevels::CanPick(const CDBList* list, BOOL linked, int index) const {
    if (!list || list->GetSize() == 0 || !linked || m_levelCount >= kMaxLevels)
        return FALSE;
    LONG first = -1, last = -1;
    list->GetSelection(first, last);
    // Exactly one record has to be selected, and it must be the one asked about.
    if (first < 0 || first != last || first != index || first >= list->GetSize())
        return FALSE;
    const DBRecord& record = list->GetAt(first);
    // With a level count of 3, a record of level 2 is refused because it failed against an earlier
    // seed.
    return record.m_multiplexLevel != DB_MULTIPLEX_SEED && record.m_multiplexLevel >= m_levelCount;
}

void CMultiplexLevels::Deselect(CDBList* list) {
    if (m_levelCount <= 1)
        return;
    const int n = m_levelCount;
    const LONG number = GetSeed(n).m_head.m_number;
    for (int i = 0; list && i < list->GetSize(); ++i) {
        DBRecord& x = list->ElementAt(i);
        if (x.m_number == number && x.m_multiplexLevel == DB_MULTIPLEX_SEED) {
            x.m_multiplexLevel = static_cast<WORD>(n - 1);
        } else if (x.m_multiplexLevel == n || x.m_multiplexLevel == n - 1) {
            // Level n - 1 is included because those records were tested against the seed now going
            // and may carry its dimer value.
            x.m_multiplexLevel = static_cast<WORD>(n - 1);
            x.m_dimerStability = 0;
            if (n > 2)
                RetestAgainstSeed(x, GetSeed(n - 1).m_sequence);
            else
                RetestAgainstSelf(x);
        }
    }
    // Lowered only after the loop, which still reads the seed of level n - 1.
    m_levelCount = n - 1;
    m_seeds.resize(static_cast<std::size_t>(std::max(0, m_levelCount - 1)));
}

void CMultiplexLevels::RelevelAfterDelete(CDBList* list, LONG number) {
    for (int level = 2; level <= m_levelCount; ++level)
        if (GetSeed(level).m_head.m_number == number) {
            // Later picks were tested on top of this one, so they go too: with a count of 4 and
            // the seed of level 3 leaving, the count becomes 2 and only the seed of level 2 stays.
            m_levelCount = level - 1;
            break;
        }
    m_seeds.resize(static_cast<std::size_t>(std::max(0, m_levelCount - 1)));
    const auto isKeptSeed = [this](LONG n) {
        for (const Seed& seed : m_seeds)
            if (seed.m_head.m_number == n)
                return true;
        return false;
    };
    for (int i = 0; list && i < list->GetSize(); ++i) {
        DBRecord& x = list->ElementAt(i);
        const bool seed = x.m_multiplexLevel == DB_MULTIPLEX_SEED;
        if (seed && isKeptSeed(x.m_number))
            continue;
        // Former seeds whose pick is gone come back as ordinary records of the top level. Without
        // the test for a count above 0, every level 0 record would match.
        if (seed || (m_levelCount > 0 && x.m_multiplexLevel >= m_levelCount)) {
            x.m_multiplexLevel = static_cast<WORD>(m_levelCount);
            x.m_dimerStability = 0;
            if (m_levelCount > 1)
                RetestAgainstSeed(x, GetSeed(m_levelCount).m_sequence);
            else
                RetestAgainstSelf(x);
        }
    }
}

void CMultiplexLevels::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << static_cast<DWORD>(m_levelCount);
        for (int level = 2; level <= m_levelCount; ++level) {
            const Seed& s = GetSeed(level);
            const DBRecord& r = s.m_head;
            StoreDBRecordHead(ar, r);
            WriteCountedString(ar, s.m_sequence.c_str());
        }
        return;
    }
    DWORD count = 0;
    ar >> count;
    if (count > kMaxLevels)
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    const std::uint64_t seeds = count >= 2 ? count - 1 : 0;
    // 24 bytes is the least a seed can take, with an empty sequence. Checking before the vector is
    // made keeps a damaged count from asking for a huge allocation; 100 bytes left allow 4 seeds
    // at most.
    if (seeds > ar.Remaining() / kStoredSeedSize)
        AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
    std::vector<Seed> loaded(static_cast<std::size_t>(seeds));
    for (Seed& s : loaded) {
        DBRecord& r = s.m_head;
        LoadDBRecordHead(ar, r);
        char* text = nullptr;
        ReadCountedString(ar, text);
        s.m_sequence = text ? text : "";
        delete[] text;
    }
    // The members change only after every seed has been read, so an exception on the way leaves
    // the old levels in place.
    m_levelCount = static_cast<int>(count);
    m_seeds = std::move(loaded);
}
