// Twelve multiplexing levels from 100, 1,000 and 5,000 candidates per strand, with the
// search's dimer tests; "level" is the time per level (preparation included).
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "chemistry/sequence/position_set.h"
#include "search/engine/dimer_tests.h"
#include "search/multiplex/mplx_engine.h"

namespace {

// Times the multiplex engine as it fills its levels by alternating between the two strands. One
// random text serves both strands, and the two bit arrays mark every start position as a
// candidate. Each iteration prepares the engine afresh, then offers it candidates for each level
// until one is accepted, so refused candidates count in the measured time too.
constexpr std::int16_t kLength = 20;

void BM_MultiplexTwelveLevels(benchmark::State& state) {
    const LONG candidates = static_cast<LONG>(state.range(0));
    // The last start is candidates - 1, and its 20 letters must lie inside the text: with 100
    // candidates there are 120 letters and the last candidate covers 99 to 118.
    const LONG letters = candidates + kLength;
    std::mt19937 random(2026);
    std::string text;
    for (LONG i = 0; i < letters; ++i)
        text += "ACGT"[random() % 4];
    CBitArray upper(letters), lower(letters);
    upper.AddRange(0, candidates - 1);
    lower.AddRange(0, candidates - 1);
    DimerLimits limits;
    limits.tarnuLength = kLength;
    limits.maxOK = 6;
    limits.limitTenths = 60;
    MplxSetup setup;
    setup.sequence = text.c_str();
    setup.sequenceLength = letters;
    setup.length = kLength;
    setup.startU = setup.startL = 0;
    setup.endU = setup.endL = candidates - 1;
    setup.upperTable = &upper;
    setup.lowerTable = &lower;
    CPrimerPairArray pairs;
    PairSnapshot snapshot;
    CMplxEngine engine(pairs, snapshot);
    // The limits are captured by reference, so they must live as long as the engine may call the
    // test.
    engine.SetDimerTest([&limits](const char* probe, const char* candidate, int n, bool lowerSide) {
        if (lowerSide)
            return HasStable3DimerReverse(probe, candidate, n, n, limits) ||
                   HasDimerReverse(probe, candidate, n, n, limits);
        return HasStable3Dimer(probe, candidate, n, n, limits) || HasDimer(probe, candidate, n, n, limits);
    });
    int levels = 0;
    for (auto _ : state) {
        engine.Prepare(setup);
        // Upper picks from the front, lower picks from the back: every level forms pairs.
        for (int k = 0; k < CMplxEngine::kMaxPicks; ++k) {
            const char strand = k % 2 == 0 ? 'U' : 'L';
            for (LONG i = 0; i < candidates; ++i) {
                const LONG p = strand == 'U' ? i : candidates - 1 - i;
                if (engine.PickPrimer(p, strand)) {
                    // A level whose candidates are all refused adds nothing here.
                    ++levels;
                    break;
                }
            }
        }
    }
    // Rate and invert together give time divided by levels: 24 levels in 0.48 s show as 0.02 s.
    state.counters["level"] =
        benchmark::Counter(static_cast<double>(levels), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MultiplexTwelveLevels)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
