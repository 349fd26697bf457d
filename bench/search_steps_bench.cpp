// The default primer search, headless, on random DNA of 2, 10, 50 and 100 kb (20-mers,
// products of 150 to 1000 letters): the time of the whole search, of each step of the
// strand chain per strand, and of the pairing with the candidates that are left after
// each step (the chain run up to that step, then the pair search).
//
// Lines "DEFAULT_SEARCH_<n>KB_SECONDS <t>" give the whole search for the comparison
// script (bench/primer3-compare). TARNU_BENCH_SIZES (comma-separated letter counts)
// and TARNU_BENCH_TEMPLATE_FOLDER (files template_<n>.txt) choose other templates;
// TARNU_BENCH_NO_PREFIXES skips the pairing per step.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "chemistry/records/search_records.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "chemistry/settings/parameters.h"
#include "search/engine/search_expert.h"
#include "search/engine/search_status_sink.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRows = 12;
constexpr std::int16_t kTarnuLength = 20;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

std::string RandomDna(std::size_t length, unsigned seed) {
    std::mt19937 random(seed);
    std::string text(length, 'A');
    for (char& c : text)
        c = "ACGT"[random() & 3];
    return text;
}

// Times each row of the status display per strand; otherwise silent.
class TimingSink : public CSearchStatusSink {
public:
    explicit TimingSink(CSearchExpert& engine) : m_engine(engine) {}
    void SetRowState(int row, int stage) override {
        if (row < 0 || row >= kRows)
            return;
        const auto now = Clock::now();
        const int strand = row == 11 ? 0 : m_engine.GetCurrentTableIndex() & 1;
        if (stage == 1) {
            m_start[row] = now;
            m_running[row] = true;
            return;
        }
        if (!m_running[row])
            return;
        m_seconds[strand][row] += Seconds(now - m_start[row]);
        // Stage 2 ends one part of a row whose next part follows at once.
        m_start[row] = now;
        m_running[row] = stage == 2;
    }
    void ResetDisplay() override {}
    void ResetStrandColumn(int) override {}
    void ShowCounts(int, int) override {}
    void StepProgress() override {}
    void SetStepRange(LONG, LONG) override {}
    void ScaleSteps(float) override {}
    void SetProgressBase(float) override {}
    float GetProgressBase() const override { return 0.0f; }
    void CommitStep() override {}
    void SetFileName(const CString&) override {}
    void ShowAdjustedNote() override {}
    void Finish(BYTE) override {}
    // Accept: the pairs found up to the limit stay, as unwatched.
    void PromptPairLimit(bool) override { m_engine.SetSearchState(SEARCH_COMPLETED); }
    void ContinueRunning() override {}
    void Show() override {}
    void PumpMessages(bool) override {}

    double m_seconds[2][kRows] = {};

private:
    CSearchExpert& m_engine;
    Clock::time_point m_start[kRows] = {};
    bool m_running[kRows] = {};
};

// A pool and its engine on the letters, on default settings.
class SearchRun {
public:
    explicit SearchRun(const std::string& letters) {
        m_settings.SetDefaults(SG_ALL);
        PendingSequence& pending = ThePendingSequence();
        pending.Reset();
        pending.m_fileName = "bench.seq";
        pending.m_name = "BENCH";
        pending.m_sequence = new char[letters.size() + 1];
        std::memcpy(pending.m_sequence, letters.c_str(), letters.size() + 1);
        pending.m_length = static_cast<LONG>(letters.size());
        m_pool = std::make_unique<CSequenceDataPool>(&m_settings);
        m_pool->SetTarnuLength(kTarnuLength);
        m_engine = std::make_unique<CSearchExpert>(nullptr, m_pool.get());
    }
    ~SearchRun() { ThePendingSequence().Reset(); }

    // The search as the search dialog starts it by default over the whole sequence.
    CSearchExpert& Prepare(WORD searchList) {
        CSearchExpert& e = *m_engine;
        e.InitFromParams();
        e.SyncWithPool();
        e.m_searchType = 0;
        e.m_searchUpper = e.m_searchLower = 1;
        e.m_mark = 1;
        e.m_searchList = searchList;
        e.m_upperStart = e.m_lowerStart = 0;
        e.m_upperEnd = e.m_lowerEnd = e.m_sequenceLength - e.m_tarnuLength;
        e.m_productMin = 150;
        e.m_productMax = 1000;
        e.m_statusDialog = nullptr;
        return e;
    }
    WORD DefaultList() {
        m_engine->InitFromParams();
        return m_engine->m_searchList;
    }

private:
    CParameters m_settings;
    std::unique_ptr<CSequenceDataPool> m_pool;
    std::unique_ptr<CSearchExpert> m_engine;
};

// The chain's steps in running order: searchList bit (0 for the always-on one), row.
struct Step {
    const char* name;
    WORD bit;
    int row;
};
constexpr Step kSteps[] = {
    {"0 main score table", 0x080, 0},     {"1 degeneracy", 0, 1},
    {"2 runs and repeats", 0x200, 2},     {"3 GC clamp", 0x004, 3},
    {"4 3'-end stability", 0x002, 4},     {"5 frequency", 0x400, 5},
    {"6-7 dimers with itself", 0x001, 6}, {"8 hairpins", 0x100, 7},
    {"9 consensus files", 0x018, 8},      {"10 false priming here", 0x020, 9},
    {"11 other files", 0x040, 10},
};

const char* StateName(BYTE state) {
    switch (state) {
        case SEARCH_COMPLETED: return "completed";
        case SEARCH_FAILED: return "failed";
        case SEARCH_PAUSED_AT_PAIR_LIMIT: return "pair limit";
        case SEARCH_STOPPED: return "stopped";
        default: return "running";
    }
}

std::vector<std::size_t> Sizes() {
    std::vector<std::size_t> sizes = {2000, 10000, 50000, 100000};
    if (const char* text = std::getenv("TARNU_BENCH_SIZES")) {
        sizes.clear();
        std::stringstream in(text);
        std::string item;
        while (std::getline(in, item, ','))
            if (!item.empty())
                sizes.push_back(static_cast<std::size_t>(std::stoul(item)));
    }
    return sizes;
}

std::string Template(std::size_t size) {
    if (const char* folder = std::getenv("TARNU_BENCH_TEMPLATE_FOLDER")) {
        std::ifstream in(std::string(folder) + "/template_" + std::to_string(size) + ".txt");
        std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        if (!text.empty())
            return text;
    }
    return RandomDna(size, static_cast<unsigned>(size));
}

void RunSize(std::size_t size, bool prefixes) {
    const std::string letters = Template(size);
    SearchRun run(letters);
    const WORD defaults = run.DefaultList();
    CSearchExpert& e = run.Prepare(defaults);
    const WORD asked = e.m_searchList;

    // The whole search without anyone watching, as the comparison times it.
    const auto start = Clock::now();
    e.StartSearch();
    const double whole = Seconds(Clock::now() - start);
    std::printf(
        "\n%zu letters, searchList 0x%03X (run with 0x%03X): %s, %ld upper and %ld lower candidates left, "
        "%d pairs, restarts %d and %d\n",
        letters.size(), asked, e.m_statistics.m_searchList, StateName(e.GetSearchState()),
        static_cast<long>(e.GetTable(0).GetCount()), static_cast<long>(e.GetTable(1).GetCount()),
        static_cast<int>(e.m_pairs.GetSize()), e.GetRestartCount(0), e.GetRestartCount(1));
    std::printf("DEFAULT_SEARCH_%zuKB_SECONDS %.6f\n", letters.size() / 1000, whole);
    // What the search left, so that a faster build can be seen to leave the same.
    std::uint64_t digest = 14695981039346656037u;
    auto mix = [&digest](long value) { digest = (digest ^ static_cast<std::uint64_t>(value)) * 1099511628211u; };
    for (int table = 0; table < 2; ++table)
        for (LONG i = 0; i < e.m_sequenceLength; ++i)
            if (e.GetTable(table).Test(i))
                mix(i);
    for (LONG k = 0; k < e.m_pairs.GetSize(); ++k) {
        const PrimerPairRecord& pair = e.m_pairs[k];
        for (long value : {long(pair.m_upperPosition), long(pair.m_lowerPosition), long(pair.m_upperLength),
                           long(pair.m_lowerLength), long(pair.m_annealingTemp), long(pair.m_productGC)})
            mix(value);
    }
    std::printf("  tables and pairs digest %016llx\n", static_cast<unsigned long long>(digest));

    // The same search watched by the timing sink: each step per strand.
    CSearchExpert& watched = run.Prepare(defaults);
    TimingSink sink(watched);
    watched.m_statusDialog = &sink;
    const auto watchedStart = Clock::now();
    watched.StartSearch();
    const double watchedWhole = Seconds(Clock::now() - watchedStart);
    watched.m_statusDialog = nullptr;
    std::printf("  %-26s %12s %12s\n", "step", "+ strand s", "- strand s");
    for (const Step& step : kSteps) {
        if (step.bit && !(watched.m_statistics.m_searchList & step.bit))
            continue;
        std::printf("  %-26s %12.6f %12.6f\n", step.name, sink.m_seconds[0][step.row], sink.m_seconds[1][step.row]);
    }
    std::printf("  %-26s %12.6f\n", "pairing", sink.m_seconds[0][11]);
    std::printf("  %-26s %12.6f\n", "whole (watched)", watchedWhole);

    if (!prefixes)
        return;
    // Pairing with the candidates left after each step: the chain up to the step.
    std::printf("  pairing after each step:\n  %-26s %10s %10s %8s %12s  %s\n", "after step", "upper", "lower", "pairs",
                "pairing s", "end");
    WORD bits = 0;
    const WORD ran = watched.m_statistics.m_searchList;
    for (const Step& step : kSteps) {
        if (step.bit && !(ran & step.bit))
            continue;
        bits = static_cast<WORD>(bits | step.bit);
        CSearchExpert& partial = run.Prepare(bits);
        TimingSink timing(partial);
        partial.m_statusDialog = &timing;
        partial.StartSearch();
        partial.m_statusDialog = nullptr;
        std::printf("  %-26s %10ld %10ld %8d %12.6f  %s\n", step.name,
                    static_cast<long>(partial.m_statistics.m_upperLeft),
                    static_cast<long>(partial.m_statistics.m_lowerLeft), static_cast<int>(partial.m_pairs.GetSize()),
                    timing.m_seconds[0][11], StateName(partial.GetSearchState()));
    }
}

}  // namespace

int main() {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const bool prefixes = std::getenv("TARNU_BENCH_NO_PREFIXES") == nullptr;
    for (std::size_t size : Sizes())
        RunSize(size, prefixes);
    return 0;
}
