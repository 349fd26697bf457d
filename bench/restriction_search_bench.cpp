// The restriction-site search in nucleic acid against one letter-count pass over the
// same sequence.
//
// The shipped enzyme list (data/TABLES/NICE6&UP.ENZ) over 20 kb of random DNA (the
// list never fills up there), and 64 random 8-bp sites over 1 Mb, linear and
// circular. After the runs the program prints, for each search, the time per site
// searched as a ratio to one letter-count pass (goal: at most 2).
//
// TARNU_BENCH_SEQUENCE and TARNU_BENCH_SITES name files with the letters and with the
// 8-bp sites (one a line) to use instead of the built-in random ones: bench/
// restriction-compare writes them and times the other implementation on the same.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "chemistry/files/enzyme_list.h"
#include "chemistry/files/reference_file_readers.h"
#include "chemistry/files/text_scanner.h"
#include "chemistry/records/restriction_results.h"
#include "search/restriction/restriction_search.h"

namespace {

// Times restriction searches and letter counts over the same sequences, then turns the two into a
// ratio per site. The captured benchmarks at file level pair the Search helper with a function
// that makes its enzyme list, a length and a shape. RatioReporter prints each result as usual
// while keeping its time and site count under the benchmark's name. The ratios can be worked out
// only after all runs have ended, so main asks for them last.
constexpr std::size_t k20kb = 20000;
constexpr std::size_t k1Mb = 1000000;
constexpr int kShortSites = 64;

std::string RandomBases(std::size_t length, unsigned seed) {
    static const char kBases[] = "ACGT";
    std::mt19937 random(seed);
    std::string text(length, 'A');
    for (char& c : text)
        c = kBases[random() & 3];
    return text;
}

// Keeps capital letters only, so line ends, digits and small letters vanish: "ACgt", a line end
// and "GT" give ACGT. A file that cannot be opened gives an empty text, which Letters replaces
// with random bases.
std::string ReadLetters(const char* path) {
    std::ifstream in(path);
    std::string text;
    for (char c; in.get(c);)
        if (c >= 'A' && c <= 'Z')
            text += c;
    return text;
}

// The letters of the given length: the file's first ones, or random ones.
const std::string& Letters(std::size_t length) {
    // Kept per length for the whole process. Search and CountLetters thus work on the same
    // letters, and the references stay valid as lengths are added.
    static std::map<std::size_t, std::string> made;
    auto found = made.find(length);
    if (found == made.end()) {
        std::string text;
        if (const char* path = std::getenv("TARNU_BENCH_SEQUENCE"))
            text = ReadLetters(path);
        // A file that is too short is dropped whole, not padded: one of 500,000 letters serves the
        // 20 kb runs, while the 1 Mb runs use random bases.
        if (text.size() < length)
            text = RandomBases(length, 7);
        // Cuts a longer file to its first letters; random text already has the right length.
        text.resize(length);
        found = made.emplace(length, std::move(text)).first;
    }
    return found->second;
}

std::unique_ptr<CSites> ShippedList() {
    auto sites = std::make_unique<CSites>();
    // The directory macro must be a string literal, since it is joined to the file name at compile
    // time.
    CTextScanner scanner(TARNU_SOURCE_DATA_DIR "/TABLES/NICE6&UP.ENZ");
    ReadEnzymeList(scanner, *sites);
    return sites;
}

std::unique_ptr<CSites> ShortSites() {
    auto sites = std::make_unique<CSites>();
    // The sites are named S0, S1 and so on from the current count, and empty lines are skipped.
    if (const char* path = std::getenv("TARNU_BENCH_SITES")) {
        std::ifstream in(path);
        std::string line;
        while (std::getline(in, line))
            if (!line.empty())
                sites->Add("S" + std::to_string(sites->GetCount()), line, 0);
    }
    // Reached with no sites when the variable is unset, the file cannot be opened or it holds only
    // empty lines.
    if (sites->GetCount() == 0) {
        // One text of 8 x 64 = 512 letters is cut into sites without overlap: site 3 takes letters
        // 24 to 31. Its seed differs from that of the sequence.
        const std::string letters = RandomBases(8 * kShortSites, 11);
        for (int i = 0; i < kShortSites; ++i)
            sites->Add("S" + std::to_string(i), letters.substr(static_cast<std::size_t>(8 * i), 8), 0);
    }
    return sites;
}

void Search(benchmark::State& state, std::unique_ptr<CSites> (*list)(), std::size_t length, bool circular) {
    const std::string& letters = Letters(length);
    CRestrictionSitesIOBuffer buffer;
    // The list is made here, before the loop, so reading or generating the enzymes is not timed.
    buffer.SetSites(list());
    // The pointer refers to the text kept by Letters, which outlives the buffer.
    buffer.SetSequence(letters.c_str());
    buffer.m_sequenceLength = static_cast<LONG>(letters.size());
    buffer.m_entire = 1;
    buffer.m_circular = circular;
    RestrictionSearchOutcome outcome;
    for (auto _ : state) {
        outcome = SearchRestrictionSites(buffer);
        benchmark::DoNotOptimize(buffer.m_positions.data());
    }
    // The ratios depend on this counter: RatioReporter looks it up by the name "sites" and divides
    // the search time by it.
    state.counters["sites"] = static_cast<double>(buffer.m_enzymesSearched);
    state.counters["capped"] = outcome.capped ? 1 : 0;
    state.counters["entries"] = static_cast<double>(buffer.m_entriesUsed);
    // Letters times enzymes, so the byte rate is per site and can be set beside that of
    // CountLetters: 64 sites over 1 Mb count as 64 million bytes an iteration.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(length) *
                            buffer.m_enzymesSearched);
}

// One pass counting each letter: the yardstick.
void CountLetters(benchmark::State& state, std::size_t length) {
    const std::string& letters = Letters(length);
    for (auto _ : state) {
        std::array<std::size_t, 256> counts{};
        for (const char c : letters)
            ++counts[static_cast<unsigned char>(c)];
        benchmark::DoNotOptimize(counts.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(length));
}

// A captured benchmark is named function/case, here CountLetters/20kb. PrintRatios finds its
// results by these names, so a case renamed here must be renamed there too.
BENCHMARK_CAPTURE(CountLetters, 20kb, k20kb);
BENCHMARK_CAPTURE(Search, ShippedList20kbLinear, ShippedList, k20kb, false);
BENCHMARK_CAPTURE(Search, ShippedList20kbCircular, ShippedList, k20kb, true);
BENCHMARK_CAPTURE(CountLetters, 1Mb, k1Mb);
BENCHMARK_CAPTURE(Search, Sites8bp1MbLinear, ShortSites, k1Mb, false);
BENCHMARK_CAPTURE(Search, Sites8bp1MbCircular, ShortSites, k1Mb, true);

// Keeps each run's time (ns per iteration) and site count for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // The base class still prints the usual table; without this call the results would not be
        // shown.
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // The adjusted time is per iteration in the run's own unit, so it is scaled to
            // nanoseconds: 3 ms become 3,000,000. If a name is reported again, the later time
            // replaces the earlier one.
            m_nanoseconds[run.benchmark_name()] = run.GetAdjustedRealTime() * Scale(run.time_unit);
            // The letter counts set no such counter, so only searches get an entry in m_sites.
            const auto sites = run.counters.find("sites");
            if (sites != run.counters.end())
                m_sites[run.benchmark_name()] = sites->second.value;
        }
    }
    void PrintRatios() const {
        const std::pair<const char*, const char*> pairs[] = {{"Search/ShippedList20kbLinear", "CountLetters/20kb"},
                                                             {"Search/ShippedList20kbCircular", "CountLetters/20kb"},
                                                             {"Search/Sites8bp1MbLinear", "CountLetters/1Mb"},
                                                             {"Search/Sites8bp1MbCircular", "CountLetters/1Mb"}};
        std::printf("\nTime per site searched / one letter-count pass (goal: at most 2):\n");
        for (const auto& [search, count] : pairs) {
            const auto s = m_nanoseconds.find(search);
            const auto c = m_nanoseconds.find(count);
            const auto n = m_sites.find(search);
            // A benchmark left out by a command-line filter has no entry, and its row is skipped.
            // The test on the site count prevents a division by zero.
            if (s == m_nanoseconds.end() || c == m_nanoseconds.end() || n == m_sites.end() || n->second <= 0)
                continue;
            // A search of 640,000 ns over 64 sites takes 10,000 ns a site; against a count of
            // 5,000 ns that prints 2.00, with 0.640 ms a search.
            std::printf("  %-32s %6.2f  (%.0f sites, %.3f ms a search)\n", search, s->second / n->second / c->second,
                        n->second, s->second / 1e6);
        }
        // These lines need only the search itself, so they appear even when the letter count was
        // not run. They give the time of a whole search in seconds, not per site.
        if (const auto s = m_nanoseconds.find("Search/ShippedList20kbLinear"); s != m_nanoseconds.end())
            std::printf("SHIPPED_LIST_20KB_LINEAR_SECONDS %.9f\n", s->second / 1e9);
        if (const auto s = m_nanoseconds.find("Search/ShippedList20kbCircular"); s != m_nanoseconds.end())
            std::printf("SHIPPED_LIST_20KB_CIRCULAR_SECONDS %.9f\n", s->second / 1e9);
    }

private:
    // Nanoseconds fall to the default, with a factor of 1.
    static double Scale(benchmark::TimeUnit unit) {
        switch (unit) {
            case benchmark::kSecond: return 1e9;
            case benchmark::kMillisecond: return 1e6;
            case benchmark::kMicrosecond: return 1e3;
            default: return 1;
        }
    }
    std::map<std::string, double> m_nanoseconds;
    std::map<std::string, double> m_sites;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Passed to the run in place of the library's own console reporter, and needed afterwards for
    // the times it has gathered.
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
