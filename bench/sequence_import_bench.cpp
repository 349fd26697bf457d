// Reading a 10 MB GenBank-style file of random letters and building its data pool with
// every score table (main Tm graph, pentamer stability, 6-mer frequency).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "chemistry/frequency_table.h"
#include "chemistry/parameters.h"
#include "chemistry/sequence_data_pool.h"
#include "chemistry/text_scanner.h"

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
                for (int i = 0; i < 10; ++i) text += "acgt"[random() % 4];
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

// Default settings with a 6-mer table of random counts, which they own.
std::unique_ptr<CParameters> Settings() {
    auto settings = std::make_unique<CParameters>();
    settings->SetDefaults(SG_ALL);
    std::mt19937 random(7);
    std::vector<WORD> counts(4096);
    for (WORD& count : counts) count = static_cast<WORD>(random() % 5000);
    settings->m_frqTable = new CFrqTable(settings.get(), std::move(counts), 6);
    return settings;
}

void BM_ReadGenBank10MB(benchmark::State& state) {
    const CString path(GenBankFile().c_str());
    for (auto _ : state) {
        CTextScanner scanner(path);
        scanner.ReadNucleicSequence();
        benchmark::DoNotOptimize(scanner.m_length);
        delete[] scanner.m_sequence;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kFileSize));
}
BENCHMARK(BM_ReadGenBank10MB)->Unit(benchmark::kMillisecond);

void BM_ReadAndBuildPool10MB(benchmark::State& state) {
    const CString path(GenBankFile().c_str());
    const std::unique_ptr<CParameters> settings = Settings();
    for (auto _ : state) {
        CTextScanner scanner(path);
        scanner.ReadNucleicSequence();
        ThePendingSequence().Reset();
        CSequenceDataPool pool(settings.get());
        pool.SetSequenceFromScanner(scanner);
        pool.BuildFrequencyTable();
        benchmark::DoNotOptimize(pool.GetFrequencyTable()->GetValues().data());
        state.counters["letters"] = static_cast<double>(pool.GetSequenceLength());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kFileSize));
}
BENCHMARK(BM_ReadAndBuildPool10MB)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
