/*
 * Checks the engine's step that searches listed files for sites of the candidates: a candidate
 * that primes in another file is removed, and so is one without a site in a consensus file. A
 * candidate is a start position, held as a bit in its strand's table. Most tests set a few
 * candidates, write template files to a temporary folder, add them to a list and run the step
 * directly or through the whole search. They then compare the remaining bits, the statistics of
 * each file and the totals of the strand. Faulty files, progress reports, stopping and protein
 * files are covered as well.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <random>
#include <string>

#include "chemistry/common/error_code.h"
#include "chemistry/files/file_list.h"
#include "chemistry/records/search_records.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "chemistry/settings/parameters.h"
#include "chemistry/strands/genetic_code.h"
#include "chemistry/strands/priming_sites.h"
#include "chemistry/strands/strand_letters.h"
#include "platform/core/exceptions.h"
#include "search/engine/search_expert.h"
#include "tests/search/engine/engine_doc_support.h"
#include "tests/search/engine/engine_support.h"
#include "tests/search/engine/recording_status_sink.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/temp_folder.h"

namespace {

// A candidate at i covers the letters i..i+19. Several tests cut their sites with a literal 20,
// which has to change together with this.
constexpr std::int16_t kLength = 20;

using engine_test::RandomDna;

std::string ReverseComplementOf(const std::string& text) {
    // One character more than the text leaves room for a terminator. It is cut off again below, so
    // that no null character ends up inside a file put together from the result.
    std::string out(text.size() + 1, '\0');
    ReverseComplement(text.c_str(), out.data(), static_cast<int>(text.size()), FALSE);
    out.resize(text.size());
    return out;
}

// Letters that give no site to a template of A's: no six letters in a row that an A
// run (or its complement) could match.
std::string NoRunLetters(std::size_t n) {
    // No two A's and no two T's stand side by side, also where one unit meets the next, so the
    // longest run that could match or pair with a run of A's is one letter.
    const std::string unit = "CGTCAGGTCACGTGCATGCC";
    std::string text;
    while (text.size() < n)
        text += unit;
    text.resize(n);
    return text;
}

// An engine over the letters with only the candidates given, the step's lists empty.
class FileSearch : public ::testing::Test {
protected:
    // Builds a new fixture on each call, which destroys the engine, settings and statistics of the
    // call before. References taken earlier are then invalid, and files and changed settings have
    // to be given again.
    void Use(const std::string& letters, std::initializer_list<LONG> candidates, BYTE strand = 0) {
        m_fixture = std::make_unique<engine_test::LettersFixture>(letters, kLength);
        CSearchExpert& e = Engine();
        e.m_fpEff = 170;
        e.m_consensusEff = 340;
        e.m_homology = 50;
        e.m_consensusHomology = 95;
        e.m_searchType = 0;
        // Settings made without the registry have no lists.
        for (CFileList** list : {&Settings().m_consensusFiles, &Settings().m_fpsFiles}) {
            if (!*list)
                *list = new CFileList;
            (*list)->RemoveAll();
        }
        CBitArray& table = e.GetTable(strand);
        table.RemoveAll();
        for (LONG i : candidates)
            table.Add(i);
        e.SetCurrentTableIndex(strand);
        e.m_currentStart = 0;
        // The last start at which a whole candidate fits: 300 letters give 280.
        e.m_currentEnd = static_cast<LONG>(letters.size()) - kLength;
        e.ResetCounters(false);
    }
    CSearchExpert& Engine() { return m_fixture->Engine(); }
    CParameters& Settings() { return *m_fixture->Pool().GetParameters(); }
    CFileList& ListOf(BYTE mode) {
        // Both consensus modes share one list; only kOtherFiles has its own.
        return mode == CSearchExpert::kOtherFiles ? *Settings().m_fpsFiles : *Settings().m_consensusFiles;
    }
    void AddFile(BYTE mode, const std::string& path, WORD kind = 0) {
        ListOf(mode).InsertAt(ListOf(mode).GetCount(), path.c_str(), kind);
    }
    bool Kept(BYTE strand, LONG i) { return Engine().GetTable(strand).Test(i); }

    TempFolder m_folder;
    std::unique_ptr<engine_test::LettersFixture> m_fixture;
};

TEST_F(FileSearch, APrimerPrimingInAnotherFileIsRemovedOnEitherStrand) {
    const std::string letters = RandomDna(300, 1);
    const std::string upper = letters.substr(40, kLength);
    const std::string lower = letters.substr(200, kLength);
    // The other file holds the upper candidate as written and the lower one's
    // reverse complement: both would prime there.
    const std::string other = RandomDna(500, 2).substr(0, 100) + upper + RandomDna(500, 3).substr(0, 100) +
                              ReverseComplementOf(lower) + RandomDna(500, 4).substr(0, 100);
    // The same file serves both strands. A primer and its reverse complement differ only in which
    // strand of the file they prime on, so the outcome must be the same.
    for (BYTE strand : {BYTE(0), BYTE(1)}) {
        Use(letters, {40, 120, 200}, strand);
        AddFile(CSearchExpert::kOtherFiles, m_folder.Write("other.seq", other));
        Engine().SearchFiles(strand, CSearchExpert::kOtherFiles);
        EXPECT_FALSE(Kept(strand, 40)) << int(strand);
        EXPECT_TRUE(Kept(strand, 120)) << int(strand);
        EXPECT_FALSE(Kept(strand, 200)) << int(strand);
        ASSERT_EQ(Engine().m_otherFileStats.size(), 1u);
        const CFileStat& stat = *Engine().m_otherFileStats[0];
        EXPECT_EQ(stat.m_bins, 24);
        EXPECT_EQ(strand == 0 ? stat.m_testedPlus : stat.m_testedMinus, 3u);
        EXPECT_EQ(strand == 0 ? stat.m_rejectedPlus : stat.m_rejectedMinus, 2u);
        const auto& histogram = strand == 0 ? stat.m_histogramPlus : stat.m_histogramMinus;
        EXPECT_EQ(std::accumulate(histogram.begin(), histogram.end(), DWORD(0)), 3u);
        // Index 10 belongs to step eleven, the search of other files; step nine, the consensus,
        // counts at index 8.
        EXPECT_EQ(strand == 0 ? Engine().m_statistics.m_upperRejectedInRow[10]
                              : Engine().m_statistics.m_lowerRejectedInRow[10],
                  2u);
    }
}

TEST_F(FileSearch, AMissingFileIsSkippedWithoutAnEntry) {
    const std::string letters = RandomDna(300, 1);
    Use(letters, {40, 120});
    // Only the path is made here, not the file. The removal of 40 below shows that the search went
    // on to the next entry.
    AddFile(CSearchExpert::kOtherFiles, m_folder.File("gone.seq"));
    AddFile(CSearchExpert::kOtherFiles, m_folder.Write("other.seq", RandomDna(200, 5) + letters.substr(40, 20)));
    Engine().SearchFiles(0, CSearchExpert::kOtherFiles);
    ASSERT_EQ(Engine().m_otherFileStats.size(), 1u) << "only the file that is there";
    EXPECT_EQ(std::string(Engine().m_otherFileStats[0]->m_fileName), m_folder.File("other.seq"));
    EXPECT_FALSE(Kept(0, 40));
    EXPECT_TRUE(Kept(0, 120));
}

TEST_F(FileSearch, APathTwiceInTheListSharesOneEntryAndCountsOnceInTheStrandsTotals) {
    const std::string letters = RandomDna(300, 1);
    Use(letters, {40, 120});
    const std::string path = m_folder.Write("other.seq", RandomDna(200, 5) + letters.substr(40, 20));
    AddFile(CSearchExpert::kOtherFiles, path);
    AddFile(CSearchExpert::kOtherFiles, path);
    Engine().SearchFiles(0, CSearchExpert::kOtherFiles);
    ASSERT_EQ(Engine().m_otherFileStats.size(), 1u);
    // Candidate 40 fails in both passes over the file, which gives 2 in the file's count, but its
    // bit can be cleared only once: 1 rejected and 1 left in the strand's totals.
    EXPECT_EQ(Engine().m_otherFileStats[0]->m_rejectedPlus, 2u) << "once per occurrence in the file's statistics";
    EXPECT_EQ(Engine().m_statistics.m_upperRejected, 1u) << "a removed candidate is not removed again";
    EXPECT_EQ(Engine().m_statistics.m_upperLeft, Engine().GetTable(0).GetCount());
}

// A template of A's gives no site at all: BestEfficiency and SecondBestEfficiency say
// 65535, which must read as "no site" in every comparison.
TEST_F(FileSearch, NoSiteAtAllIsNeverAnEfficiencyAboveALimit) {
    struct Case {
        const char* name;
        BYTE mode;
        BYTE type;
        bool kept;
    };
    // Read as a plain number, 65535 lies above both 340 and 170 and would turn the primer results
    // round: the consensus primer would stay, and the one tested against another file would go.
    const Case cases[] = {
        {"consensus primers: no site is no consensus", CSearchExpert::kConsensusPrimers, 0, false},
        {"consensus probes: no site is no homology", CSearchExpert::kConsensusProbes, 4, false},
        {"other files, primers: no false priming", CSearchExpert::kOtherFiles, 0, true},
        {"other files, probes: no homologous site", CSearchExpert::kOtherFiles, 4, true},
    };
    for (const Case& c : cases) {
        for (BYTE strand : {BYTE(0), BYTE(1)}) {
            Use(NoRunLetters(200), {30}, strand);
            Engine().m_searchType = c.type;
            AddFile(c.mode, m_folder.Write("a.seq", std::string(300, 'A')));
            Engine().SearchFiles(strand, c.mode);
            EXPECT_EQ(Kept(strand, 30), c.kept) << c.name << ", strand " << int(strand);
            const auto& stats =
                c.mode == CSearchExpert::kOtherFiles ? Engine().m_otherFileStats : Engine().m_consensusFileStats;
            ASSERT_EQ(stats.size(), 1u) << c.name;
            const auto& histogram = strand == 0 ? stats[0]->m_histogramPlus : stats[0]->m_histogramMinus;
            EXPECT_EQ(histogram[0], 1u) << c.name << ": no site counts in the lowest class";
        }
    }
}

// One good site and no second one: the missing second site does not make the primer
// suspect, on either strand.
TEST_F(FileSearch, AConsensusPrimerWithOneSiteInEveryFileIsKept) {
    const std::string letters = RandomDna(300, 1);
    for (BYTE strand : {BYTE(0), BYTE(1)}) {
        Use(letters, {40, 120}, strand);
        AddFile(CSearchExpert::kConsensusPrimers,
                m_folder.Write("one.seq", std::string(60, 'A') + letters.substr(40, 20) + std::string(60, 'A')));
        AddFile(CSearchExpert::kConsensusPrimers,
                m_folder.Write("two.seq", std::string(90, 'A') + letters.substr(40, 20) + std::string(30, 'A')));
        Engine().SearchFiles(strand, CSearchExpert::kConsensusPrimers);
        EXPECT_TRUE(Kept(strand, 40)) << int(strand);
        EXPECT_FALSE(Kept(strand, 120)) << "no site in the files, strand " << int(strand);
        const SearchStatistics& counts = Engine().m_statistics;
        // Candidate 120 has no site in either file, yet it is counted once and not once per file.
        EXPECT_EQ(strand == 0 ? counts.m_upperRejectedInRow[8] : counts.m_lowerRejectedInRow[8], 1u);
        EXPECT_EQ(strand == 0 ? counts.m_upperLeft : counts.m_lowerLeft, 1);
        ASSERT_EQ(Engine().m_consensusFileStats.size(), 2u);
        EXPECT_EQ(Engine().m_consensusFileStats[0]->m_bins, 34);
    }
}

// A counted header over no letters: nothing is searched, and both candidates fail the
// consensus with their counts taken once.
TEST_F(FileSearch, ACountedFileWithoutLettersFailsEveryConsensusPrimer) {
    const std::string letters = RandomDna(300, 1);
    Use(letters, {40, 120});
    // The ten digits are as many characters as the header claims, but none is a letter. Unlike the
    // file of six letters further down, this one raises no exception.
    AddFile(CSearchExpert::kConsensusPrimers, m_folder.Write("empty.seq", "SEQUENCE 10 NT\n1234567890\n"));
    Engine().SearchFiles(0, CSearchExpert::kConsensusPrimers);
    EXPECT_EQ(Engine().GetTable(0).GetCount(), 0);
    EXPECT_EQ(Engine().m_statistics.m_upperRejectedInRow[8], 2u);
    EXPECT_EQ(Engine().m_statistics.m_upperLeft, 0);
}

TEST_F(FileSearch, AConsensusPrimerPrimingTwiceInAFileIsRemoved) {
    const std::string letters = RandomDna(300, 1);
    const std::string site = letters.substr(40, 20);
    Use(letters, {40});
    // The two sites far apart: in different chunks of the file.
    AddFile(CSearchExpert::kConsensusPrimers,
            m_folder.Write("twice.seq", std::string(60, 'A') + site + std::string(9000, 'A') + site));
    // With 9000 letters between them, more than two chunks of 4096, the sites are met in separate
    // chunks. The second one counts only if the best sites are carried over from chunk to chunk;
    // judged chunk by chunk, the candidate would stay.
    Engine().SearchFiles(0, CSearchExpert::kConsensusPrimers);
    EXPECT_FALSE(Kept(0, 40));
}

// The site straddles the first chunk's end (4096 letters): the first chunk sees a
// part of it, the second the whole, and it must count as one site.
TEST_F(FileSearch, ASiteAcrossAChunkBorderIsFoundOnce) {
    const std::string letters = RandomDna(300, 1);
    const std::string site = letters.substr(40, 20);
    // Of the site's 20 letters, 14, 10 and 6 fall before the border at 4096, the rest after it.
    for (LONG before : {4096 - 14, 4096 - 10, 4096 - 6}) {
        for (BYTE strand : {BYTE(0), BYTE(1)}) {
            Use(letters, {40}, strand);
            const std::string file = std::string(static_cast<std::size_t>(before), 'A') + site + std::string(3000, 'A');
            AddFile(CSearchExpert::kConsensusPrimers, m_folder.Write("border.seq", file));
            Engine().SearchFiles(strand, CSearchExpert::kConsensusPrimers);
            // A site counted twice would look like a second priming site and remove the candidate.
            EXPECT_TRUE(Kept(strand, 40)) << before << " letters before, strand " << int(strand);
            // The second search shows the opposite error: a site missed at the border would leave
            // the candidate in. It reads the file written above, since the folder outlives Use.
            Use(letters, {40}, strand);
            AddFile(CSearchExpert::kOtherFiles, m_folder.File("border.seq"));
            Engine().SearchFiles(strand, CSearchExpert::kOtherFiles);
            EXPECT_FALSE(Kept(strand, 40)) << before << " letters before, strand " << int(strand);
        }
    }
}

TEST_F(FileSearch, AFileOfAListUnderEightLettersIsRefusedOnce) {
    const std::string letters = RandomDna(300, 1);
    Use(letters, {40});
    AddFile(CSearchExpert::kOtherFiles, m_folder.Write("short.seq", "ACGTAC\n"));
    MessageBoxRecorder boxes;
    ClearErrorCode();
    // Where a missing file is skipped, one with too few letters ends the step with an exception,
    // after a single message that names the file.
    EXPECT_THROW(Engine().SearchFiles(0, CSearchExpert::kOtherFiles), CUserException);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_NE(boxes.LastText().find("short.seq"), std::string::npos) << boxes.LastText();
}

TEST_F(FileSearch, ACountedHeaderClaimingMoreLettersThanTheFileHoldsIsRefused) {
    const std::string letters = RandomDna(300, 1);
    Use(letters, {40});
    // Two billion still fits a signed 32-bit count, so the number alone is valid; it has to be
    // refused against the 300 letters that are there.
    AddFile(CSearchExpert::kOtherFiles, m_folder.Write("counted.seq", "SEQUENCE 2000000000 NT\n" + letters + "\n"));
    MessageBoxRecorder boxes;
    EXPECT_THROW(Engine().SearchFiles(0, CSearchExpert::kOtherFiles), CUserException);
    EXPECT_EQ(boxes.Calls().size(), 1u);
}

// The whole search: a persistent fault of a file ends it as failed after one message,
// where another pass would only meet the same fault again.
TEST_F(FileSearch, APersistentFileFaultFailsTheSearchAfterOneMessage) {
    struct Case {
        const char* name;
        std::string path;
    };
    // On Linux /proc/self/mem exists and can be opened, but reading at its start fails, as nothing
    // is mapped there. The fault thus arises while reading; a path that does not exist would just
    // be skipped.
    const Case cases[] = {
        {"under eight letters", m_folder.Write("short.seq", "ACGTAC\n")},
        {"unreadable", "/proc/self/mem"},
    };
    for (const Case& c : cases) {
        // No candidate is given: with m_mark at 1 the search marks them itself from the range
        // 0..280.
        Use(RandomDna(300, 1), {});
        CSearchExpert& e = Engine();
        e.m_searchList = CSearchExpert::kOtherFiles;
        e.m_searchUpper = 1;
        e.m_searchLower = 0;
        e.m_mark = 1;
        e.m_upperStart = 0;
        e.m_upperEnd = 280;
        AddFile(CSearchExpert::kOtherFiles, c.path, 1);
        MessageBoxRecorder boxes;
        // StartSearch does not let the exception out as SearchFiles does; the failure shows in the
        // search state.
        e.StartSearch();
        EXPECT_EQ(e.GetSearchState(), SEARCH_FAILED) << c.name;
        EXPECT_EQ(boxes.Calls().size(), 1u) << c.name;
    }
}

TEST_F(FileSearch, StepsNineAndElevenRunInTheChain) {
    const std::string letters = RandomDna(300, 1);
    Use(letters, {40, 120, 200});
    CSearchExpert& e = Engine();
    e.m_searchUpper = 1;
    e.m_searchLower = 0;
    e.m_mark = 0;
    e.m_autoAdjust = 0;
    e.m_upperStart = 0;
    e.m_upperEnd = 280;
    const std::string gap(50, 'A');
    // The consensus file holds the sites of 40 and 200, the other file only that of 200. So 120
    // falls in step nine, 200 passes it and falls in step eleven, and 40 is left. Each removal is
    // counted under its own step.
    AddFile(CSearchExpert::kConsensusPrimers,
            m_folder.Write("consensus.seq", gap + letters.substr(40, 20) + gap + letters.substr(200, 20) + gap));
    AddFile(CSearchExpert::kOtherFiles, m_folder.Write("other.seq", gap + letters.substr(200, 20) + gap));
    e.m_searchList = CSearchExpert::kConsensusPrimers | CSearchExpert::kOtherFiles;
    e.StartSearch();
    EXPECT_EQ(e.GetSearchState(), SEARCH_COMPLETED);
    EXPECT_TRUE(e.GetTable(0).Test(40));
    EXPECT_FALSE(e.GetTable(0).Test(120)) << "no consensus";
    EXPECT_FALSE(e.GetTable(0).Test(200)) << "primes in the other file";
    EXPECT_EQ(e.m_statistics.m_upperRejectedInRow[8], 1u);
    EXPECT_EQ(e.m_statistics.m_upperRejectedInRow[10], 1u);
    EXPECT_EQ(e.m_consensusFileStats.size(), 1u);
    EXPECT_EQ(e.m_otherFileStats.size(), 1u);
}

// A watched search of a file of five chunks: every chunk reports every 20 candidates
// at most, so Stop is answered inside the file step.
TEST_F(FileSearch, AWatchedFileSearchReportsPerChunkAndAnswersStop) {
    const std::string letters = RandomDna(1600, 1);
    // 20000 letters in chunks of 4096 make five: four full ones hold 16384, the fifth the rest.
    const std::string path = m_folder.Write("long.seq", RandomDna(20000, 9));
    // The + strand's 1201 candidates against the file, watched by the sink.
    auto watch = [&](engine_test::RecordingStatusSink& sink) -> CSearchExpert& {
        Use(letters, {});
        CSearchExpert& e = Engine();
        e.m_statusDialog = &sink;
        e.m_searchUpper = 1;
        e.m_searchLower = 0;
        e.m_mark = 1;
        e.m_autoAdjust = 0;
        e.m_upperStart = 0;
        e.m_upperEnd = 1200;
        e.m_searchList = CSearchExpert::kOtherFiles;
        AddFile(CSearchExpert::kOtherFiles, path);
        return e;
    };
    engine_test::RecordingStatusSink sink;
    CSearchExpert& e = watch(sink);

    e.ResetSearch();
    e.DoSearch();
    EXPECT_EQ(e.GetSearchState(), SEARCH_COMPLETED);
    EXPECT_EQ(sink.Lines("file"), (std::vector<std::string>{"file ", "file " + path, "file "}));
    // The scale is multiplied by five for the chunks and by 0.2 after them. The product is 1, so
    // the rows that follow are measured as before.
    EXPECT_EQ(sink.Lines("scale"), (std::vector<std::string>{"scale 5.000000", "scale 0.200000"}));
    std::vector<LONG> steps;
    for (const auto& range : sink.m_ranges)
        if (range.units == 1201)
            steps.push_back(range.unitStep);
    EXPECT_EQ(steps, (std::vector<LONG>{24, 20, 20, 20, 20, 20})) << "the row's own, then one per chunk capped at 20";
    // Here 1 is reported when the row starts and 3 when it ends; the stopped search below must
    // leave out the 3.
    EXPECT_EQ(sink.Lines("row 10"), (std::vector<std::string>{"row 10 1", "row 10 3"}));

    // Stop while the second chunk is searched.
    e.m_statusDialog = nullptr;
    engine_test::RecordingStatusSink watching;
    // This call replaces the engine, so from here on e refers to one that no longer exists.
    CSearchExpert& again = watch(watching);
    int pumpsAfterStop = 0;
    // The first range belongs to the row and each chunk adds one, so three ranges mean the second
    // chunk. The stopped state is tested first, which lets the callback count the pumps that still
    // come after the stop.
    watching.m_onPump = [&](bool) {
        if (again.GetSearchState() == SEARCH_STOPPED)
            ++pumpsAfterStop;
        else if (watching.m_ranges.size() == 3)
            again.SetSearchState(SEARCH_STOPPED);
    };
    again.ResetSearch();
    again.DoSearch();
    EXPECT_EQ(again.GetSearchState(), SEARCH_STOPPED);
    EXPECT_EQ(watching.Lines("row 10"), std::vector<std::string>{"row 10 1"}) << "the file step did not end";
    EXPECT_LE(pumpsAfterStop, 1);
    // The engine lives in the fixture until after the test body, while the sink ends with the
    // body, so the pointer has to be cleared first.
    again.m_statusDialog = nullptr;
}

// A protein file is read as the document's reverse translation.
using ProteinFileSearch = engine_test::EngineDocFixture;

TEST_F(ProteinFileSearch, AProteinFileIsSearchedAsItsReverseTranslation) {
    const std::string residues = "MKWVTFISLLFLFSSAYSRGVFRRDAHKSEVAHRFKDLGEENFKALVLIAFAQYLQQCPFEDHVK";
    for (BYTE method : {RT_CODON_TABLE, RT_LATHE}) {
        // This document only supplies the preferred codons for the expected letters. Both
        // documents need the same method, because the file is translated by the method of the
        // document that searches it.
        CSequenceDoc* probe = MakeDoc(RepeatedLetters(400));
        probe->SetReverseTranslationMethod(method);
        // The nucleotides of residues 10..16 as the document translates them back.
        std::string codons;
        // Residues 10..16 are FLFSSAY: seven codons or 21 letters, of which the first 20 make one
        // candidate.
        for (std::size_t r = 10; r < 17; ++r) {
            char out[4];
            ReverseTranslateResidue(out, residues[r], method, false, probe->GetPreferredCodons());
            codons.append(out, 3);
        }
        // The translated letters start at 100, so candidate 100 has its site in the file, while
        // candidate 30 lies wholly in random letters. The 220 letters in all put the last start at
        // 200.
        CSequenceDoc* doc = MakeDoc(RandomDna(100, 3) + codons.substr(0, 20) + RandomDna(100, 4));
        doc->SetReverseTranslationMethod(method);
        auto& e = dynamic_cast<CSearchExpert&>(*doc->GetSearchExpert());
        doc->SetTarnuLength(kLength, FALSE);
        e.m_searchType = 0;
        CParameters& settings = *doc->GetParameters();
        if (!settings.m_fpsFiles)
            settings.m_fpsFiles = new CFileList;
        settings.m_fpsFiles->InsertAt(0, m_folder.Write("protein.ami", residues + "\n").c_str(), 0);
        e.GetTable(0).RemoveAll();
        e.GetTable(0).Add(100);
        e.GetTable(0).Add(30);
        e.SetCurrentTableIndex(0);
        e.m_currentStart = 0;
        e.m_currentEnd = 200;
        e.SearchFiles(0, CSearchExpert::kOtherFiles);
        EXPECT_FALSE(e.GetTable(0).Test(100)) << "method " << int(method);
        EXPECT_TRUE(e.GetTable(0).Test(30)) << "method " << int(method);
    }
}

}  // namespace
