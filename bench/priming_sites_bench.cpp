// Priming-site search against a plain pass over the same template's letters.
//
// Letters per second is the bytes_per_second column. The search's cost over one
// pass is FindSites time / CountLetters time on the same template.
#include "chemistry/priming_sites.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kPrimerLength = 20;
constexpr int kPrimerCount = 64;

std::string RandomBases(std::mt19937& random, std::size_t length)
{
    static const char kBases[] = "ACGT";
    std::string text(length, 'A');
    for (char& c : text)
        c = kBases[random() & 3];
    return text;
}

// Templates are made once per size, with a fixed seed.
const std::string& RandomTemplate(std::size_t length)
{
    static std::map<std::size_t, std::string> made;
    auto found = made.find(length);
    if (found == made.end()) {
        std::mt19937 random(static_cast<unsigned>(length));
        found = made.emplace(length, RandomBases(random, length)).first;
    }
    return found->second;
}

const std::vector<std::string>& RandomPrimers()
{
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
std::string GenBankLetters(const std::filesystem::path& path)
{
    std::ifstream file(path);
    std::string letters, line;
    bool inSequence = false;
    while (std::getline(file, line)) {
        if (line.rfind("ORIGIN", 0) == 0) {
            inSequence = true;
        } else if (line.rfind("//", 0) == 0) {
            inSequence = false;
        } else if (inSequence) {
            for (char c : line) {
                if (std::isalpha(static_cast<unsigned char>(c)))
                    letters += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            }
        }
    }
    return letters;
}

// The primate records shipped in data/, else those of the EMBOSS test data.
std::filesystem::path PrimateRecordsPath()
{
    std::error_code error;
    const std::filesystem::path data(TARNU_SOURCE_DATA_DIR);
    if (std::filesystem::is_directory(data, error)) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(data, error)) {
            if (entry.path().filename() == "gbpri1.seq")
                return entry.path();
        }
    }
    return "/usr/share/EMBOSS/test/genbank/gbpri1.seq";
}

const std::string& PrimateTemplate()
{
    static const std::string letters = [] {
        const std::filesystem::path path = PrimateRecordsPath();
        std::error_code error;
        return std::filesystem::exists(path, error) ? GenBankLetters(path) : std::string();
    }();
    return letters;
}

void CountLetters(benchmark::State& state, const std::string& text)
{
    for (auto _ : state) {
        std::array<std::uint32_t, 256> counts{};
        for (char c : text)
            ++counts[static_cast<unsigned char>(c)];
        benchmark::DoNotOptimize(counts);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

void FindSites(benchmark::State& state, const std::string& text, const std::vector<std::string>& primers)
{
    CPrimingSiteFinder finder(text.data(), static_cast<LONG>(text.size()), FALSE);
    std::size_t next = 0;
    std::int64_t sites = 0;
    for (auto _ : state) {
        const std::string& primer = primers[next++ % primers.size()];
        finder.SetQuery(primer.c_str(), static_cast<WORD>(primer.size()));
        finder.FindSites(TRUE, FALSE, TRUE);
        sites += finder.SiteCount();
        benchmark::DoNotOptimize(finder.BestEfficiency());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
    state.counters["sites"] = benchmark::Counter(static_cast<double>(sites), benchmark::Counter::kAvgIterations);
}

void BM_CountLetters(benchmark::State& state)
{
    CountLetters(state, RandomTemplate(static_cast<std::size_t>(state.range(0))));
}

void BM_FindSites(benchmark::State& state)
{
    FindSites(state, RandomTemplate(static_cast<std::size_t>(state.range(0))), RandomPrimers());
}

void BM_CountLettersPrimate(benchmark::State& state)
{
    if (PrimateTemplate().empty()) {
        state.SkipWithError("no GenBank primate records (data/ or emboss-test's genbank/gbpri1.seq)");
        return;
    }
    CountLetters(state, PrimateTemplate());
}

void BM_FindSitesPrimate(benchmark::State& state)
{
    const std::string& text = PrimateTemplate();
    if (text.size() < 2 * kPrimerLength) {
        state.SkipWithError("no GenBank primate records (data/ or emboss-test's genbank/gbpri1.seq)");
        return;
    }
    // A 20-mer taken from the middle of the records, so that it has a real site.
    const std::vector<std::string> primer{text.substr(text.size() / 2, kPrimerLength)};
    FindSites(state, text, primer);
}

}  // namespace

BENCHMARK(BM_CountLetters)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindSites)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountLettersPrimate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindSitesPrimate)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
