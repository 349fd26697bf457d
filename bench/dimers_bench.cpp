// Calls per second of the dimer search on pairs of random 25-mers and of the hairpin
// listing on random 50-mers.
#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "chemistry/strands/dimers.h"
#include "chemistry/strands/hairpins.h"
#include "chemistry/strands/thermodynamics.h"

namespace {

// The same seed gives the same strands on each run, since the C++ standard fixes the mt19937
// sequence, so timings compare on equal input. Its 2^32 possible outputs divide evenly by 4, which
// makes the four letters equally likely.
std::vector<std::string> RandomStrands(int count, int length, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::string> strands(static_cast<size_t>(count));
    for (std::string& strand : strands) {
        for (int i = 0; i < length; ++i)
            strand += "ACGT"[random() % 4];
    }
    return strands;
}

constexpr float kKelvin = 25.0f + kKelvinOffset;

void BM_FindDimers25(benchmark::State& state) {
    const std::vector<std::string> strands = RandomStrands(1024, 25, 2024);
    size_t k = 0;
    for (auto _ : state) {
        DimerSearchResult result;
        // Each strand is paired with the next one, and the modulo wraps the last: at k = 1023,
        // strand 1023 meets strand 0.
        result.m_strand1 = strands[k % strands.size()].c_str();
        result.m_strand2 = strands[(k + 1) % strands.size()].c_str();
        result.m_length1 = 25;
        result.m_length2 = 25;
        FindDimers(&result, 0, kKelvin);
        benchmark::DoNotOptimize(result);
        ++k;
    }
    // One item is one call, so the reported items per second are calls per second.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_FindDimers25);

void BM_FindHairpinsList50(benchmark::State& state) {
    const std::vector<std::string> strands = RandomStrands(1024, 50, 2025);
    // One buffer of kMaxHairpinStems records serves all calls and is made outside the timed loop,
    // so setting it up is not counted.
    std::array<HairpinStemRecord, kMaxHairpinStems> records;
    size_t k = 0;
    for (auto _ : state) {
        const short count =
            FindHairpins(records.data(), strands[k % strands.size()].c_str(), 50, 3, kHairpinListAll, 0, kKelvin);
        benchmark::DoNotOptimize(count);
        benchmark::DoNotOptimize(records.data());
        ++k;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_FindHairpinsList50);

}  // namespace

BENCHMARK_MAIN();
