// The priming-site tests of the strand chain: in this sequence, and over the files of
// the consensus and false-priming lists, read in overlapping chunks so that memory
// stays bounded whatever a file's size.
#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "app/documents/sequence_doc.h"
#include "chemistry/common/error_code.h"
#include "chemistry/files/file_list.h"
#include "chemistry/files/file_types.h"
#include "chemistry/files/text_scanner.h"
#include "chemistry/sequence/position_numbering.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "chemistry/settings/parameters.h"
#include "chemistry/strands/genetic_code.h"
#include "chemistry/strands/priming_sites.h"
#include "chemistry/strands/strand_letters.h"
#include "chemistry/strands/strand_text.h"
#include "platform/core/exceptions.h"
#include "search/engine/search_expert.h"

namespace {

constexpr AlphabetType kNucleicLetters = 1;
constexpr AlphabetType kProteinLetters = 4;
// Letters per chunk; a protein chunk holds whole codons.
constexpr LONG kNucleicChunk = 4096;
constexpr LONG kProteinChunk = 4095;
// A best value at or above this carries the consensus flag (+10000).
constexpr int kFlagged = 9999;
constexpr int kFlag = 10000;
constexpr LONG kEveryIndex = std::numeric_limits<LONG>::max();
// Fewer letters than this are no sequence (as the sequence readers hold it).
constexpr LONG kMinFileLetters = 8;
// Candidates between two reports while a chunk is searched.
constexpr LONG kFileChunkCap = 20;

int FileRow(BYTE mode) {
    return mode == CSearchExpert::kOtherFiles ? 10 : 8;
}

// Message code 1 with the path, as the sequence readers refuse a file.
[[noreturn]] void RefuseSequenceFile(const CString& path) {
    SetErrorCode(1);
    ShowErrorMessage(path);
    ClearErrorCode();
    AfxThrowUserException();
}

void Raise(std::int16_t& value, std::optional<WORD> efficiency) {
    if (efficiency && static_cast<int>(*efficiency) > value)
        value = static_cast<std::int16_t>(*efficiency);
}

}  // namespace

int CSearchExpert::FileStatKind(BYTE mode) const {
    switch (mode) {
        case kConsensusPrimers: return FILESTAT_CONSENSUS;
        case kConsensusProbes: return FILESTAT_CONSENSUS_PROBES;
        default: return m_searchType == 4 ? FILESTAT_FALSE_PRIMING_PROBES : FILESTAT_FALSE_PRIMING;
    }
}

CFileStat& CSearchExpert::FindFileStat(const CString& path, BYTE mode) {
    auto& list = mode == kOtherFiles ? m_otherFileStats : m_consensusFileStats;
    for (const auto& stat : list)
        if (std::string(stat->m_fileName) == std::string(path))
            return *stat;
    list.push_back(std::make_unique<CFileStat>(path, FileStatKind(mode)));
    return *list.back();
}

bool CSearchExpert::FailsInFile(BYTE mode, std::int16_t value) const {
    const bool flagged = value >= kFlagged;
    const int v = flagged ? value - kFlag : value;
    switch (mode) {
        case kConsensusPrimers: return flagged || v <= static_cast<int>(m_consensusEff);
        case kConsensusProbes: return v <= static_cast<int>(m_consensusHomology);
        default: return v > static_cast<int>(m_searchType == 4 ? m_homology : m_fpEff);
    }
}

CSearchExpert::SiteEfficiencies CSearchExpert::OwnedSites(const CPrimingSiteFinder& finder) const {
    if (m_siteStartLimit == kEveryIndex)
        return {finder.BestSiteEfficiency(), finder.SecondBestSiteEfficiency()};
    SiteEfficiencies found;
    int seen = 0;
    for (const PrimingSiteRecord& site : finder.Sites()) {
        if (seen >= finder.SiteCount())
            break;
        if (site.m_efficiency <= 0)
            continue;
        ++seen;
        if (PositionIndex(std::min(site.m_firstNumber, site.m_lastNumber), 1) >= m_siteStartLimit)
            continue;
        const auto value = static_cast<WORD>(site.m_efficiency);
        if (!found.best || value > *found.best) {
            found.second = found.best;
            found.best = value;
        } else if (!found.second || value > *found.second) {
            found.second = value;
        }
    }
    return found;
}

void CSearchExpert::UseFileReverseTranslation() const {
    if (m_document) {
        SetReverseTranslationDefaults(m_document->GetReverseTranslationMethod(), m_rna != 0,
                                      m_document->GetPreferredCodons());
        return;
    }
    // No document: the settings' method on the built-in codon usage.
    const CParameters* settings = GetSettings();
    const BYTE method = settings ? settings->m_rtMethod : RT_LATHE;
    CodonRanks ranks{};
    PreferredCodons preferred;
    preferred.fill('N');
    RankCodons(method, DefaultCodonCounts(), ranks);
    PickPreferredCodons(ranks, preferred, m_rna != 0);
    SetReverseTranslationDefaults(method, m_rna != 0, preferred);
}

void CSearchExpert::FilterPrimingSites(BYTE strand) {
    if (!m_pool || m_tarnuLength <= 0)
        return;
    TestPrimingSites(SequenceSiteFinder(0), strand, kInSequence, nullptr);
}

CPrimingSiteFinder& CSearchExpert::SequenceSiteFinder(int worker) {
    const auto w = static_cast<std::size_t>(worker);
    if (m_sequenceSiteFinders.size() <= w)
        m_sequenceSiteFinders.resize(w + 1);
    std::unique_ptr<CPrimingSiteFinder>& finder = m_sequenceSiteFinders[w];
    if (!finder) {
        finder = std::make_unique<CPrimingSiteFinder>(m_pool);
        // Every candidate is searched on this one template, with one word list.
        if (worker == 0)
            finder->IndexTemplateWords();
        else
            finder->ShareTemplateWords(SequenceSiteFinder(0));
    }
    return *finder;
}

bool CSearchExpert::HasOtherPrimingSites(CPrimingSiteFinder& finder, LONG i, BYTE strand, WORD limit, BOOL homology,
                                         std::vector<char>& query, std::vector<char>& other) const {
    // The candidate's own site is the best one of the search on its own strand, so
    // there a second site above the limit fails it, on the other strand any site.
    // Only whether there are that many counts, not their efficiencies.
    constexpr int kOwnStrandSites = 2;
    const int length = m_tarnuLength;
    const char* s = m_sequence + i;
    if (strand == 0)
        std::copy(s, s + length, query.begin());
    else
        ReverseComplement(s, query.data(), length, m_rna);
    query[static_cast<std::size_t>(length)] = 0;
    finder.SetQuery(query.data(), static_cast<WORD>(length));
    if (finder.HasSitesAbove(TRUE, homology, limit, strand == 0 ? kOwnStrandSites : 1))
        return true;
    ReverseComplement(query.data(), other.data(), length, m_rna);
    finder.SetQuery(other.data(), static_cast<WORD>(length));
    return finder.HasSitesAbove(FALSE, homology, limit, strand != 0 ? kOwnStrandSites : 1);
}

void CSearchExpert::TestPrimingSites(CPrimingSiteFinder& finder, BYTE strand, BYTE mode, std::int16_t best[]) {
    if (!m_sequence || m_tarnuLength <= 0)
        return;
    const int length = m_tarnuLength;
    const bool probes = m_searchType == 4;
    const bool homology = mode == kConsensusProbes || (mode != kConsensusPrimers && probes);
    const WORD limit = probes ? m_homology : m_fpEff;
    std::vector<char> query(static_cast<std::size_t>(length) + 1);
    std::vector<char> other(query.size());
    auto setQuery = [&](LONG i) {
        const char* s = m_sequence + i;
        if (strand == 0 || mode == kConsensusPrimers) {
            std::copy(s, s + length, query.begin());
            query[static_cast<std::size_t>(length)] = 0;
        } else {
            ReverseComplement(s, query.data(), length, m_rna);
        }
        finder.SetQuery(query.data(), static_cast<WORD>(length));
    };
    auto setOther = [&] {
        ReverseComplement(query.data(), other.data(), length, m_rna);
        finder.SetQuery(other.data(), static_cast<WORD>(length));
    };
    auto searchQuery = [&](LONG i, BOOL walkFrom3) {
        setQuery(i);
        finder.FindSites(walkFrom3, homology, TRUE);
    };
    auto searchOther = [&](BOOL walkFrom3) {
        setOther();
        finder.FindSites(walkFrom3, homology, TRUE);
    };

    if (mode == kInSequence) {
        // Each worker searches with a finder of its own on the one word list.
        RemoveCandidatesShared(9, [&](int worker) -> std::function<bool(LONG)> {
            struct Room {
                CPrimingSiteFinder* finder;
                std::vector<char> query, other;
            };
            auto room = std::make_shared<Room>();
            room->finder = worker > 0 ? &SequenceSiteFinder(worker) : &finder;
            room->query.resize(query.size());
            room->other.resize(query.size());
            return [this, room, strand, limit, homology](LONG i) {
                return HasOtherPrimingSites(*room->finder, i, strand, limit, homology, room->query, room->other);
            };
        });
        return;
    }

    const CBitArray& scratch = GetScratchTable();
    const CBitArray& table = GetCurrentTable();
    const LONG first = std::max<LONG>(m_currentStart, 0);
    const LONG last = std::min<LONG>(m_currentEnd, LastStart());
    const int row = FileRow(mode);
    const int fpEff = m_fpEff;
    std::size_t k = 0;
    LONG examined = 0;
    LONG failingChange = 0;
    for (LONG i = first; i <= last; ++i) {
        if (!scratch.Test(i))
            continue;
        std::int16_t& value = best[k];
        if (mode == kConsensusPrimers) {
            const bool flagged = value >= kFlagged;
            const int previous = flagged ? value - kFlag : value;
            searchQuery(i, strand == 0 ? TRUE : FALSE);
            const SiteEfficiencies sites = OwnedSites(finder);
            const int e = sites.best ? *sites.best : -1;
            // A second good site in this file, or a weaker one that would prime falsely.
            bool suspect = e > static_cast<int>(m_consensusEff) ? previous > fpEff : e > fpEff;
            if (!suspect)
                suspect = sites.second && *sites.second > fpEff;
            if (!suspect) {
                searchOther(strand == 0 ? FALSE : TRUE);
                const std::optional<WORD> reverse = OwnedSites(finder).best;
                suspect = reverse && *reverse > fpEff;
            }
            value = static_cast<std::int16_t>(std::max(previous, e) + (flagged || suspect ? kFlag : 0));
        } else {
            searchQuery(i, TRUE);
            Raise(value, OwnedSites(finder).best);
            searchOther(FALSE);
            Raise(value, OwnedSites(finder).best);
        }
        // The running count follows the candidates still in the table that fail in
        // this file: a later chunk may let one pass again.
        if (k < m_fileFailing.size() && table.Test(i)) {
            const BYTE failing = FailsInFile(mode, value) ? 1 : 0;
            failingChange += static_cast<LONG>(failing) - static_cast<LONG>(m_fileFailing[k]);
            m_fileFailing[k] = failing;
        }
        ++k;
        if (++examined >= m_reportEvery) {
            ReportRejected(row, failingChange);
            examined = failingChange = 0;
        }
    }
    ReportRejected(row, failingChange);
}

void CSearchExpert::ApplyFileResults(std::int16_t best[], CFileStat& stat, BYTE mode, BYTE strand) {
    const int kind = FileStatKind(mode);
    const bool plus = strand == 0;
    const CBitArray& scratch = GetScratchTable();
    CBitArray& table = GetCurrentTable();
    const LONG first = std::max<LONG>(m_currentStart, 0);
    const LONG last = std::min<LONG>(m_currentEnd, LastStart());
    LONG unreported = 0;
    std::size_t k = 0;
    for (LONG i = first; i <= last; ++i) {
        if (!scratch.Test(i))
            continue;
        const std::int16_t value = best[k];
        const bool counted = k < m_fileFailing.size() && m_fileFailing[k];
        ++k;
        const int v = value >= kFlagged ? value - kFlag : value;
        stat.AddValue(v, kind, plus);
        if (!FailsInFile(mode, value))
            continue;
        ++(plus ? stat.m_rejectedPlus : stat.m_rejectedMinus);
        // One that an earlier file removed counts in this file's statistics only; the
        // running count of the file search has reported the others already.
        if (!table.Test(i))
            continue;
        table.Remove(i);
        if (!counted)
            ++unreported;
    }
    if (unreported)
        ReportRejected(FileRow(mode), unreported);
}

void CSearchExpert::SearchFiles(BYTE strand, BYTE mode) {
    const CParameters* settings = GetSettings();
    const CFileList* list = nullptr;
    if (settings)
        list = mode == kOtherFiles ? settings->m_fpsFiles : settings->m_consensusFiles;
    const int row = FileRow(mode);
    ReportSubsearch(row, 1);
    if (!list || list->GetCount() == 0 || !m_sequence || m_tarnuLength <= 0) {
        ReportSubsearch(row, 3);
        return;
    }
    ShowFileName(CString());
    const int files = list->GetCount();
    if (files > 1)
        ScaleProgressSteps(static_cast<float>(files));
    const CBitArray& table = GetCurrentTable();
    CBitArray& scratch = GetScratchTable();
    scratch.RemoveAll();
    const LONG first = std::max<LONG>(m_currentStart, 0);
    const LONG last = std::min<LONG>(m_currentEnd, LastStart());
    std::size_t n = 0;
    for (LONG i = first; i <= last; ++i) {
        if (table.Test(i)) {
            scratch.Add(i);
            ++n;
        }
    }
    std::vector<std::int16_t> best(n);
    m_fileFailing.assign(n, 0);
    for (int f = 0; f < files; ++f)
        if (const CFileSpec* spec = list->GetAt(f))
            SearchFile(*spec, strand, mode, best);
    m_fileFailing.clear();
    ShowFileName(CString());
    if (files > 1)
        ScaleProgressSteps(1.0f / static_cast<float>(files));
    ReportSubsearch(row, 3);
}

void CSearchExpert::SearchFile(const CFileSpec& spec, BYTE strand, BYTE mode, std::vector<std::int16_t>& best) {
    const CString& path = spec.m_path;
    ShowFileName(path);
    if (!FileExists(path)) {
        ReportWholeTable();
        return;
    }
    const int kind = spec.m_mode ? spec.m_mode : FileTypeOf(path);
    if (kind != FILE_TYPE_NUCLEIC && kind != FILE_TYPE_PROTEIN)
        return;
    const bool protein = kind == FILE_TYPE_PROTEIN;
    const AlphabetType type = protein ? kProteinLetters : kNucleicLetters;
    CTextScanner scanner(path);
    LONG start = 0;
    LONG count = 0;
    scanner.LocateSequence(start, count, type);
    // A counted header's number is the file's word: it must fit in what follows it.
    const LONG bytes = scanner.GetFileLength();
    if (start < 0 || start > bytes || count < kMinFileLetters || count > bytes - start ||
        (protein && count > std::numeric_limits<LONG>::max() / 3))
        RefuseSequenceFile(path);
    if (protein)
        UseFileReverseTranslation();
    const LONG letters = protein ? count * 3 : count;

    // Each chunk after the first repeats the last L-1 letters of the one before (whole
    // codons in a protein), so that a site across the border lies whole in one chunk.
    LONG overlap = m_tarnuLength - 1;
    if (protein)
        overlap = (overlap + 2) / 3 * 3;
    LONG capacity = protein ? kProteinChunk : kNucleicChunk;
    if (overlap >= capacity / 2)
        capacity += overlap;
    const LONG step = capacity - overlap;
    const LONG chunks = letters <= capacity ? 1 : 1 + (letters - capacity + step - 1) / step;

    CFileStat& stat = FindFileStat(path, mode);
    (strand == 0 ? stat.m_testedPlus : stat.m_testedMinus) = static_cast<DWORD>(best.size());
    std::fill(best.begin(), best.end(), std::int16_t(-1));
    std::fill(m_fileFailing.begin(), m_fileFailing.end(), BYTE(0));

    // A fault in the middle of the file leaves no chunk's limit behind.
    struct LimitReset {
        LONG& limit;
        ~LimitReset() { limit = kEveryIndex; }
    } reset{m_siteStartLimit};
    ScaleProgressSteps(static_cast<float>(chunks));
    scanner.Seek(start);
    auto readChunk = [&](const std::string* previous, LONG& added) {
        std::string chunk(static_cast<std::size_t>(capacity) + 1, '\0');
        LONG keep = 0;
        if (previous) {
            keep = std::min<LONG>(overlap, static_cast<LONG>(previous->size()));
            std::copy(previous->end() - keep, previous->end(), chunk.begin());
        }
        LONG size = capacity + 1;
        scanner.ReadSequenceLetters(chunk.data(), size, static_cast<std::int16_t>(keep), type);
        added = size;
        chunk.resize(static_cast<std::size_t>(keep + added));
        return chunk;
    };
    LONG added = 0;
    std::string current = readChunk(nullptr, added);
    while (added > 0) {
        LONG nextAdded = 0;
        std::string next;
        if (static_cast<LONG>(current.size()) >= capacity)
            next = readChunk(&current, nextAdded);
        ConvertTU(current.data(), m_rna != 0);
        const auto currentLength = static_cast<LONG>(current.size());
        CPrimingSiteFinder finder(current.c_str(), currentLength, m_rna,
                                  mode == kConsensusProbes ? WORD(1) : kDefaultPrimingSites, 1);
        m_siteStartLimit = nextAdded > 0 ? currentLength - std::min(overlap, currentLength) : kEveryIndex;
        // Each test is slow: Stop is seen within a few candidates.
        SetReportGranularityCapped(static_cast<LONG>(best.size()), kFileChunkCap);
        TestPrimingSites(finder, strand, mode, best.data());
        added = nextAdded;
        current = std::move(next);
    }
    m_siteStartLimit = kEveryIndex;
    ApplyFileResults(best.data(), stat, mode, strand);
    ScaleProgressSteps(1.0f / static_cast<float>(chunks));
}
