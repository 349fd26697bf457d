// Opening a 10 MB GenBank-style file of random letters: reading it and building its
// data pool with every score table (main Tm graph, pentamer stability, 6-mer
// frequency), against a plain read of the file's bytes in the same process.
//
// Figures (counters of BM_OpenGenBank10MB):
//   vs_read_bytes    time of one open / time of BM_ReadBytes10MB's read
//   peak_vs_file     highest heap use during the open / file size (bound: under 4)
//   kept_vs_file     heap held by the open sequence afterwards / file size
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "chemistry/files/text_scanner.h"
#include "chemistry/sequence/frequency_table.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "chemistry/settings/parameters.h"

// Every allocation of the process is counted, so that the heap an open takes can be
// measured: the size is kept in front of the block.
namespace {

std::atomic<std::size_t> g_heapInUse{0};
std::atomic<std::size_t> g_heapPeak{0};
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* CountedAlloc(std::size_t size) {
    auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
    if (!block)
        throw std::bad_alloc();
    *reinterpret_cast<std::size_t*>(block) = size;
    const std::size_t now = g_heapInUse += size;
    std::size_t peak = g_heapPeak.load();
    while (now > peak && !g_heapPeak.compare_exchange_weak(peak, now)) {
    }
    return block + kHeader;
}

void CountedFree(void* pointer) noexcept {
    if (!pointer)
        return;
    auto* block = static_cast<unsigned char*>(pointer) - kHeader;
    g_heapInUse -= *reinterpret_cast<std::size_t*>(block);
    std::free(block);
}

}  // namespace

void* operator new(std::size_t size) {
    return CountedAlloc(size);
}
void* operator new[](std::size_t size) {
    return CountedAlloc(size);
}
void operator delete(void* pointer) noexcept {
    CountedFree(pointer);
}
void operator delete[](void* pointer) noexcept {
    CountedFree(pointer);
}
void operator delete(void* pointer, std::size_t) noexcept {
    CountedFree(pointer);
}
void operator delete[](void* pointer, std::size_t) noexcept {
    CountedFree(pointer);
}

namespace {

constexpr std::size_t kFileSize = 10u << 20;

// An entry in GenBank layout: header lines, ORIGIN, numbered lines of six groups of
// ten lower-case letters, and the closing slashes; about kFileSize bytes.
const std::string& GenBankFile() {
    static const std::string path = [] {
        const std::string name = (std::filesystem::temp_directory_path() / "tarnu-bench-10mb.seq").string();
        std::mt19937 random(20261219);
        std::string text =
            "LOCUS       BENCH01               bp    DNA     linear   SYN 19-DEC-2026\n"
            "DEFINITION  Random letters for timing the reader.\n"
            "ACCESSION   BENCH01\n"
            "ORIGIN\n";
        long number = 1;
        while (text.size() + 80 < kFileSize) {
            char prefix[24];
            std::snprintf(prefix, sizeof prefix, "%9ld", number);
            text += prefix;
            for (int group = 0; group < 6; ++group) {
                text += ' ';
                for (int i = 0; i < 10; ++i)
                    text += "acgt"[random() % 4];
            }
            text += '\n';
            number += 60;
        }
        text += "//\n";
        std::ofstream(name, std::ios::binary) << text;
        return name;
    }();
    return path;
}

std::size_t FileSize() {
    return static_cast<std::size_t>(std::filesystem::file_size(GenBankFile()));
}

// Default settings with a 6-mer table of random counts, which they own.
std::unique_ptr<CParameters> Settings() {
    auto settings = std::make_unique<CParameters>();
    settings->SetDefaults(SG_ALL);
    std::mt19937 random(7);
    std::vector<WORD> counts(4096);
    for (WORD& count : counts)
        count = static_cast<WORD>(random() % 5000);
    settings->m_frqTable = new CFrqTable(settings.get(), std::move(counts), 6);
    return settings;
}

// The file's bytes in one buffer, as any program would read it.
std::size_t ReadBytes(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return 0;
    std::vector<char> bytes(FileSize());
    const std::size_t read = std::fread(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    benchmark::DoNotOptimize(bytes.data());
    return read;
}

double SecondsOf(const std::chrono::steady_clock::duration& d) {
    return std::chrono::duration<double>(d).count();
}

// The fastest of a few plain reads, to compare an open with.
double PlainReadSeconds() {
    double best = 1e9;
    for (int i = 0; i < 5; ++i) {
        const auto start = std::chrono::steady_clock::now();
        ReadBytes(GenBankFile());
        best = std::min(best, SecondsOf(std::chrono::steady_clock::now() - start));
    }
    return best;
}

void BM_ReadBytes10MB(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadBytes(GenBankFile()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(FileSize()));
}
BENCHMARK(BM_ReadBytes10MB)->Unit(benchmark::kMillisecond);

void BM_ReadGenBank10MB(benchmark::State& state) {
    const CString path(GenBankFile().c_str());
    for (auto _ : state) {
        CTextScanner scanner(path);
        scanner.ReadNucleicSequence();
        benchmark::DoNotOptimize(scanner.m_length);
        delete[] scanner.m_sequence;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(FileSize()));
}
BENCHMARK(BM_ReadGenBank10MB)->Unit(benchmark::kMillisecond);

void BM_OpenGenBank10MB(benchmark::State& state) {
    const CString path(GenBankFile().c_str());
    const std::unique_ptr<CParameters> settings = Settings();
    const double plainRead = PlainReadSeconds();
    double slowest = 0, seconds = 0;
    std::size_t peak = 0, kept = 0;
    LONG letters = 0;
    for (auto _ : state) {
        const std::size_t before = g_heapInUse.load();
        g_heapPeak = before;
        const auto start = std::chrono::steady_clock::now();
        {
            CTextScanner scanner(path);
            scanner.ReadNucleicSequence();
            ThePendingSequence().Reset();
            CSequenceDataPool pool(settings.get());
            pool.SetSequenceFromScanner(scanner);
            pool.BuildFrequencyTable();
            const double took = SecondsOf(std::chrono::steady_clock::now() - start);
            seconds += took;
            slowest = std::max(slowest, took);
            benchmark::DoNotOptimize(pool.GetFrequencyTable()->Value(pool.GetFrequencyTable()->GetCount() / 2));
            letters = pool.GetSequenceLength();
            kept = std::max(kept, g_heapInUse.load() - before);
            peak = std::max(peak, g_heapPeak.load() - before);
        }
    }
    const double file = static_cast<double>(FileSize());
    state.counters["letters"] = static_cast<double>(letters);
    state.counters["vs_read_bytes"] = seconds / static_cast<double>(state.iterations()) / plainRead;
    state.counters["peak_vs_file"] = static_cast<double>(peak) / file;
    state.counters["kept_vs_file"] = static_cast<double>(kept) / file;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(FileSize()));
}
BENCHMARK(BM_OpenGenBank10MB)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
