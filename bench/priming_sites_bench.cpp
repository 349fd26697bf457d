// Priming-site search against a plain pass over the same template's letters.
//
// Letters per second is the bytes_per_second column. The search's cost over one
// pass is FindSites time / CountLetters time on the same template.
//
// A 5 Mb FASTA file, a 20-mer searched on both strands (the query and its reverse
// complement); the figures, within one run:
//   BM_BothStrands5Mb / BM_CountLetters5Mb                the search against one count
//   BM_OpenAndBothStrands5MbFile / BM_ReadAndCount5MbFile opening the file and the
//                                                         search against reading its
//                                                         bytes and counting its letters
#include "chemistry/files/text_scanner.h"
#include "chemistry/strands/priming_sites.h"
#include "chemistry/strands/strand_letters.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

// Measures the site finder and a bare letter count on the same texts, so that the two times can be
// compared. The inputs (random templates, primers, GenBank letters and a FASTA file) are built on
// first use and kept in function-local statics, which the benchmarks then share. Most of the work
// sits in two helpers, CountLetters and FindSites, to which the benchmarks hand a text; the 5 Mb
// group adds both-strand searches and runs that start from the file. Byte rates are set after each
// timing loop from the iteration count and the size of the input.
constexpr int kPrimerLength = 20;
constexpr int kPrimerCount = 64;

std::string RandomBases(std::mt19937& random, std::size_t length) {
    static const char kBases[] = "ACGT";
    std::string text(length, 'A');
    // The two low bits of each random number pick the letter, so the index stays within 0 to 3: a
    // number ending in binary 10 gives G.
    for (char& c : text)
        c = kBases[random() & 3];
    return text;
}

// Templates are made once per size, with a fixed seed.
const std::string& RandomTemplate(std::size_t length) {
    // A map keeps its elements in place when others are added, so references handed out earlier
    // stay valid when a new size is made.
    static std::map<std::size_t, std::string> made;
    auto found = made.find(length);
    if (found == made.end()) {
        // The length is the seed, so a size has the same letters in every run while different
        // sizes get different texts.
        std::mt19937 random(static_cast<unsigned>(length));
        found = made.emplace(length, RandomBases(random, length)).first;
    }
    return found->second;
}

const std::vector<std::string>& RandomPrimers() {
    // The primers come from a generator of their own and are not cut from a template, so nothing
    // guarantees that one has an exact match there.
    static const std::vector<std::string> primers = [] {
        std::mt19937 random(20);
        std::vector<std::string> made;
        for (int i = 0; i < kPrimerCount; ++i)
            made.push_back(RandomBases(random, kPrimerLength));
        return made;
    }();
    return primers;
}

// The sequence letters of every record of a GenBank flat file, in one text.
std::string GenBankLetters(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::string letters, line;
    // Letters are taken only between an ORIGIN line and the // line that ends the record; the
    // ORIGIN line itself just sets the flag. This keeps annotation text out of the sequence.
    bool inSequence = false;
    while (std::getline(file, line)) {
        if (line.rfind("ORIGIN", 0) == 0) {
            inSequence = true;
        } else if (line.rfind("//", 0) == 0) {
            inSequence = false;
        } else if (inSequence) {
            // Position numbers and blanks are dropped and the rest is put in upper case: "1 gatcc
            // tga" adds GATCCTGA. The casts to unsigned char are needed because the character
            // functions are undefined for negative values.
            for (char c : line) {
                if (std::isalpha(static_cast<unsigned char>(c)))
                    letters += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            }
        }
    }
    return letters;
}

// The primate records shipped in data/, else those of the EMBOSS test data.
std::filesystem::path PrimateRecordsPath() {
    // With the error code a missing data directory reads as false instead of throwing, and the
    // search falls through to the path at the end.
    std::error_code error;
    const std::filesystem::path data(TARNU_SOURCE_DATA_DIR);
    if (std::filesystem::is_directory(data, error)) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(data, error)) {
            if (entry.path().filename() == "gbpri1.seq")
                return entry.path();
        }
    }
    // Returned without a check that it exists; PrimateTemplate makes that check.
    return "/usr/share/EMBOSS/test/genbank/gbpri1.seq";
}

const std::string& PrimateTemplate() {
    // Read once and kept. An empty text means that no records were found, and both primate
    // benchmarks must test for it before they measure.
    static const std::string letters = [] {
        const std::filesystem::path path = PrimateRecordsPath();
        std::error_code error;
        return std::filesystem::exists(path, error) ? GenBankLetters(path) : std::string();
    }();
    return letters;
}

void CountLetters(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        // The counts start from zero in each iteration, so clearing the table is part of the
        // yardstick's time.
        std::array<std::uint32_t, 256> counts{};
        for (char c : text)
            ++counts[static_cast<unsigned char>(c)];
        // Marks the counts as used; otherwise the compiler could drop the whole counting loop.
        benchmark::DoNotOptimize(counts);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

void FindSites(benchmark::State& state, const std::string& text, const std::vector<std::string>& primers) {
    // Built before the loop, so the finder's construction is not in the measured time; only
    // setting the query and searching are.
    CPrimingSiteFinder finder(text.data(), static_cast<LONG>(text.size()), FALSE);
    std::size_t next = 0;
    std::int64_t sites = 0;
    for (auto _ : state) {
        // Goes round the primers, one per iteration: with 64 of them, iteration 64 (from 0) uses
        // primer 0 again. A run of fewer than 64 iterations covers only the first ones.
        const std::string& primer = primers[next++ % primers.size()];
        finder.SetQuery(primer.c_str(), static_cast<WORD>(primer.size()));
        finder.FindSites(TRUE, FALSE, TRUE);
        sites += finder.SiteCount();
        benchmark::DoNotOptimize(finder.BestEfficiency());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
    // The total is divided by the iterations: 300 sites in 100 iterations show as 3.
    state.counters["sites"] = benchmark::Counter(static_cast<double>(sites), benchmark::Counter::kAvgIterations);
}

void BM_CountLetters(benchmark::State& state) {
    CountLetters(state, RandomTemplate(static_cast<std::size_t>(state.range(0))));
}

void BM_FindSites(benchmark::State& state) {
    FindSites(state, RandomTemplate(static_cast<std::size_t>(state.range(0))), RandomPrimers());
}

void BM_CountLettersPrimate(benchmark::State& state) {
    if (PrimateTemplate().empty()) {
        state.SkipWithError("no GenBank primate records (data/ or emboss-test's genbank/gbpri1.seq)");
        return;
    }
    CountLetters(state, PrimateTemplate());
}

void BM_FindSitesPrimate(benchmark::State& state) {
    const std::string& text = PrimateTemplate();
    // Covers the empty text and makes sure that the second half holds a whole primer: 40 letters
    // start it at 20 and leave exactly 20.
    if (text.size() < 2 * kPrimerLength) {
        state.SkipWithError("no GenBank primate records (data/ or emboss-test's genbank/gbpri1.seq)");
        return;
    }
    // A 20-mer taken from the middle of the records, so that it has a real site.
    const std::vector<std::string> primer{text.substr(text.size() / 2, kPrimerLength)};
    FindSites(state, text, primer);
}

constexpr std::size_t kFastaLetters = 5'000'000;

// The 5 Mb template as a FASTA file: a header line, then lines of 60 letters.
const std::string& FastaFile() {
    static const std::string path = [] {
        const std::string name = (std::filesystem::temp_directory_path() / "tarnu-bench-5mb.fa").string();
        const std::string& letters = RandomTemplate(kFastaLetters);
        std::string text = "> BENCH5 random letters\n";
        // The last line may be shorter, as substr stops at the end of the text: 5,000,000 letters
        // make 83,333 full lines and one of 20 letters.
        for (std::size_t i = 0; i < letters.size(); i += 60)
            text += letters.substr(i, 60) + "\n";
        // The stream is a temporary, destroyed at the end of this statement, so the file is
        // flushed and closed before its name is returned to a reader.
        std::ofstream(name, std::ios::binary) << text;
        return name;
    }();
    return path;
}

const std::string& FastaPrimer() {
    // Cut from the template at letter 1,666,666, so the text holds at least one exact copy of the
    // primer.
    static const std::string primer = RandomTemplate(kFastaLetters).substr(kFastaLetters / 3, kPrimerLength);
    return primer;
}

// Both strands: the query as given, then its reverse complement walked from its 5' end.
void BothStrands(CPrimingSiteFinder& finder, const std::string& primer, std::int64_t& sites) {
    // Given its full size first, because ReverseComplement writes through the bare pointer.
    std::string reverse(primer.size(), 'A');
    ReverseComplement(primer.c_str(), reverse.data(), static_cast<LONG>(primer.size()), FALSE);
    finder.SetQuery(primer.c_str(), static_cast<WORD>(primer.size()));
    finder.FindSites(TRUE, FALSE, TRUE);
    // The count is added before the same finder is given its next query, so the total covers both
    // searches.
    sites += finder.SiteCount();
    finder.SetQuery(reverse.c_str(), static_cast<WORD>(reverse.size()));
    // The first argument is FALSE here and TRUE above: it goes with the strand whose query has
    // just been set.
    finder.FindSites(FALSE, FALSE, TRUE);
    sites += finder.SiteCount();
    benchmark::DoNotOptimize(finder.BestEfficiency());
}

void BM_CountLetters5Mb(benchmark::State& state) {
    CountLetters(state, RandomTemplate(kFastaLetters));
}

void BM_BothStrands5Mb(benchmark::State& state) {
    const std::string& text = RandomTemplate(kFastaLetters);
    // One finder serves all iterations here, while BM_OpenAndBothStrands5MbFile builds one in
    // each.
    CPrimingSiteFinder finder(text.data(), static_cast<LONG>(text.size()), FALSE);
    std::int64_t sites = 0;
    for (auto _ : state)
        BothStrands(finder, FastaPrimer(), sites);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
    state.counters["sites"] = benchmark::Counter(static_cast<double>(sites), benchmark::Counter::kAvgIterations);
}

// Reading the file's bytes and counting its letters, the least any reader does.
void BM_ReadAndCount5MbFile(benchmark::State& state) {
    // The first call writes the file, so it is made before the loop to keep the writing out of the
    // time.
    const std::string& path = FastaFile();
    // Counts the header and line ends too: 24 + 5,000,000 + 83,334 bytes.
    const auto size = static_cast<std::size_t>(std::filesystem::file_size(path));
    for (auto _ : state) {
        std::vector<char> bytes(size);
        std::FILE* file = std::fopen(path.c_str(), "rb");
        // A file that does not open gives 0 bytes read, and the count below then has nothing to
        // do.
        const std::size_t read = file ? std::fread(bytes.data(), 1, size, file) : 0;
        if (file)
            std::fclose(file);
        std::array<std::uint32_t, 256> counts{};
        for (std::size_t i = 0; i < read; ++i)
            ++counts[static_cast<unsigned char>(bytes[i])];
        benchmark::DoNotOptimize(counts);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(size));
}

// Opening alone: the file read as a sequence.
void BM_Open5MbFile(benchmark::State& state) {
    const CString path(FastaFile().c_str());
    for (auto _ : state) {
        CTextScanner scanner(path);
        scanner.ReadNucleicSequence();
        // The caller has to release the letters; otherwise each iteration would leave a whole
        // sequence in memory.
        delete[] scanner.m_sequence;
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(std::filesystem::file_size(FastaFile())));
}

void BM_OpenAndBothStrands5MbFile(benchmark::State& state) {
    const CString path(FastaFile().c_str());
    std::int64_t sites = 0;
    for (auto _ : state) {
        CTextScanner scanner(path);
        scanner.ReadNucleicSequence();
        // Owns the letters and is declared before the finder, so they are freed only after the
        // finder is gone.
        const std::unique_ptr<char[]> letters(scanner.m_sequence);
        CPrimingSiteFinder finder(letters.get(), scanner.m_length, FALSE);
        BothStrands(finder, FastaPrimer(), sites);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(std::filesystem::file_size(FastaFile())));
    state.counters["sites"] = benchmark::Counter(static_cast<double>(sites), benchmark::Counter::kAvgIterations);
}

}  // namespace

// Benchmarks run in the order they are registered, which puts each 5 Mb search right after its
// yardstick.
BENCHMARK(BM_CountLetters5Mb)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BothStrands5Mb)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndCount5MbFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Open5MbFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenAndBothStrands5MbFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountLetters)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindSites)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountLettersPrimate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindSitesPrimate)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
