// The sequence editor's engine on 10-million-letter texts against 10-thousand-letter
// ones: a single-letter edit must cost the same whatever the text's length, and reading
// the whole text back must stay near a plain copy of its letters.
//
// Each edit returns the text to what it was, so one engine serves every run:
//   BM_Letter            insert one letter and delete it again
//   BM_LetterWithUndo    the same as a kept action, undone and redone in between
//   BM_Block             insert 1 Mb, undo, redo, delete it
//   BM_ReadBack          the whole text out (GetText) against BM_CopyLetters (memcpy)
// at the start, the middle and the end of the text. The ratios are printed at the end.
#include "editor/engine/edit_engine.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Whole chunks in both (79 and 78125), so that an edit at the end finds the last chunk
// full in both and does the same work.
constexpr LONG kSmall = 10'112;
constexpr LONG kLarge = 10'000'000;
constexpr LONG kBlock = 1'000'000;

const std::string& Letters(LONG length) {
    static std::map<LONG, std::string> made;
    auto found = made.find(length);
    if (found == made.end()) {
        std::mt19937 random(static_cast<unsigned>(length));
        std::string text(static_cast<std::size_t>(length), 'A');
        for (char& c : text)
            c = "ACGT"[random() & 3];
        found = made.emplace(length, std::move(text)).first;
    }
    return found->second;
}

CEditEngine& Engine(LONG length) {
    static std::map<LONG, std::unique_ptr<CEditEngine>> made;
    auto& engine = made[length];
    if (!engine)
        engine = std::make_unique<CEditEngine>(Letters(length).c_str());
    return *engine;
}

// 0 start, 1 middle (inside a chunk), 2 end.
LONG PlaceIndex(LONG length, int place) {
    return place == 0 ? 0 : place == 1 ? length / 2 + 64 : length;
}

EditPosition At(const CEditEngine& engine, LONG index) {
    EditPosition position;
    engine.PositionAt(position, index, 0);
    return position;
}

void RemoveAfter(CEditEngine& engine, EditPosition& position, LONG index, LONG count) {
    EditPosition end = position;
    engine.PositionAt(end, index + count, 0);
    // The chunk of the letter before the removal stays; the position is found again
    // from there (a removal from a chunk's start frees the chunk).
    EditPosition anchor = position;
    if (index > 0)
        engine.PositionAt(anchor, index - 1, 0);
    engine.DeleteRange(position, end);
    position = index > 0 ? anchor : EditPosition{};
    engine.PositionAt(position, index, 0);
}

// Runs one edit per iteration at the place of the state's arguments (text length,
// place); the edit must give the text back as it was.
template <class Edit>
void RunEdits(benchmark::State& state, Edit edit) {
    const LONG length = static_cast<LONG>(state.range(0));
    CEditEngine& engine = Engine(length);
    const LONG index = PlaceIndex(length, static_cast<int>(state.range(1)));
    EditPosition position = At(engine, index);
    for (auto _ : state)
        edit(engine, position, index);
    engine.BeginAction(0);
    if (engine.GetLength() != length)
        state.SkipWithError("the text changed");
}

void BM_Letter(benchmark::State& state) {
    RunEdits(state, [](CEditEngine& engine, EditPosition& position, LONG index) {
        engine.InsertLetter(position, 'G', 1, 0, 0);
        RemoveAfter(engine, position, index, 1);
    });
}

void BM_LetterWithUndo(benchmark::State& state) {
    RunEdits(state, [](CEditEngine& engine, EditPosition& position, LONG index) {
        engine.BeginAction(17);
        engine.SaveChunk(position.m_pChunk, 0);
        engine.InsertLetter(position, 'G', 1, 0, 1);
        engine.UndoRedo();
        engine.UndoRedo();
        RemoveAfter(engine, position, index, 1);
    });
}

void BM_Block(benchmark::State& state) {
    const std::string& block = Letters(kBlock);
    RunEdits(state, [&](CEditEngine& engine, EditPosition& position, LONG index) {
        engine.BeginAction(13);
        engine.SaveChunk(position.m_pChunk, 0);
        engine.MakeRoom(position, kBlock, 1);
        engine.WriteText(block.c_str(), kBlock, position, nullptr, 0);
        engine.UndoRedo();
        engine.UndoRedo();
        RemoveAfter(engine, position, index, kBlock);
    });
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kBlock);
}

void BM_ReadBack(benchmark::State& state) {
    CEditEngine& engine = Engine(kLarge);
    std::vector<char> out(static_cast<std::size_t>(kLarge) + 1);
    for (auto _ : state) {
        engine.GetText(out.data());
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kLarge);
    if (std::memcmp(out.data(), Letters(kLarge).data(), static_cast<std::size_t>(kLarge)) != 0)
        state.SkipWithError("the text read back differs");
}

void BM_CopyLetters(benchmark::State& state) {
    const std::string& letters = Letters(kLarge);
    std::vector<char> out(static_cast<std::size_t>(kLarge) + 1);
    for (auto _ : state) {
        std::memcpy(out.data(), letters.data(), letters.size());
        out[letters.size()] = '\0';
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kLarge);
}

void Places(benchmark::internal::Benchmark* bench) {
    for (const LONG length : {kSmall, kLarge})
        for (int place = 0; place < 3; ++place)
            bench->Args({length, place});
}

BENCHMARK(BM_Letter)->Apply(Places);
BENCHMARK(BM_LetterWithUndo)->Apply(Places);
BENCHMARK(BM_Block)->Apply(Places)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadBack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyLetters)->Unit(benchmark::kMillisecond);

// Keeps each run's time per iteration by name for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                m_times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    double Time(const std::string& name) const {
        const auto found = m_times.find(name);
        return found == m_times.end() ? 0 : found->second;
    }

private:
    std::map<std::string, double> m_times;
};

// The name Google Benchmark gives a run of the arguments.
std::string RunName(const char* name, LONG length, int place) {
    char text[96];
    std::snprintf(text, sizeof text, "%s/%ld/%d", name, static_cast<long>(length), place);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    static const char* const kPlaces[] = {"start", "middle", "end"};
    std::printf("\n10 Mb / 10 kb time of one edit (goal: under 2)\n");
    for (const char* name : {"BM_Letter", "BM_LetterWithUndo", "BM_Block"})
        for (int place = 0; place < 3; ++place) {
            const double small = reporter.Time(RunName(name, kSmall, place));
            const double large = reporter.Time(RunName(name, kLarge, place));
            if (small > 0 && large > 0)
                std::printf("  %-18s %-6s %6.2f\n", name, kPlaces[place], large / small);
        }
    const double read = reporter.Time("BM_ReadBack");
    const double copy = reporter.Time("BM_CopyLetters");
    if (read > 0 && copy > 0)
        std::printf("reading 10 Mb back / a plain copy (goal: under 3): %.2f\n", read / copy);
    benchmark::Shutdown();
    return 0;
}
