// A strand database of 100,000 records: opening the .tdb file, sorting it by two keys
// (date, then number) and computing every record's Tm, each against a plain read of
// the file's bytes in the same process; and the open at 25,000, 50,000 and 100,000
// records, to show it stays linear in the records.
//
// Figures:
//   vs_read_bytes       time of one step / time of BM_ReadDatabaseBytes's read
//   ns_per_record       time of one open / records (flat across the sizes: linear)
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "chemistry/files/database_text_reader.h"
#include "chemistry/files/text_scanner.h"
#include "chemistry/strands/thermodynamics.h"
#include "database/database_viewer.h"
#include "database/record_order.h"

namespace {

constexpr int kRecords = 100000;

// A .tdb of n records of random 18- to 30-mers, written once per size.
const std::string& DatabaseFile(int n) {
    static std::map<int, std::string> files;
    auto found = files.find(n);
    if (found != files.end())
        return found->second;
    const std::string path =
        (std::filesystem::temp_directory_path() / ("tarnu-bench-" + std::to_string(n) + ".tdb")).string();
    std::mt19937 random(12345);
    std::ofstream out(path, std::ios::binary);
    const char letters[] = "ACGT";
    for (int i = 0; i < n; ++i) {
        std::string sequence(18 + random() % 13, 'A');
        for (char& c : sequence)
            c = letters[random() % 4];
        out << (random() % n) + 1 << ((i % 7) ? "" : "*") << '\t' << 1 + random() % 12 << ' ' << 1 + random() % 28
            << ' ' << 1990 + random() % 35 << "\tprimer:" << i << "U" << sequence.size() << '\t' << sequence << "\tref "
            << i % 100 << "\tcomment\n";
    }
    return files.emplace(n, path).first->second;
}

double ReadBytesSeconds(const std::string& path) {
    const auto start = std::chrono::steady_clock::now();
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    benchmark::DoNotOptimize(bytes.data());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::unique_ptr<CDBList> Open(const std::string& path) {
    CTextScanner scanner(path.c_str());
    LONG marks = 0;
    return LoadDatabaseText(scanner, marks);
}

void BM_ReadDatabaseBytes(benchmark::State& state) {
    const std::string& path = DatabaseFile(kRecords);
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadBytesSeconds(path));
}
BENCHMARK(BM_ReadDatabaseBytes)->Unit(benchmark::kMillisecond);

void BM_OpenDatabase(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string& path = DatabaseFile(n);
    const double read = ReadBytesSeconds(path);
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto list = Open(path);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(list.get());
    }
    const double each = total / static_cast<double>(state.iterations());
    state.counters["vs_read_bytes"] = each / read;
    state.counters["ns_per_record"] = each * 1e9 / n;
}
BENCHMARK(BM_OpenDatabase)->Arg(25000)->Arg(50000)->Arg(kRecords)->Unit(benchmark::kMillisecond);

void BM_SortByDateThenNumber(benchmark::State& state) {
    const std::string& path = DatabaseFile(kRecords);
    const double read = ReadBytesSeconds(path);
    const DatabaseSortKeys keys{-1, 2, 1, 0, 0, 0, 0, 0, 0};
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto list = Open(path);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        list->Sort([&keys](const DBRecord& a, const DBRecord& b) { return CompareRecords(keys, a, b) < 0; });
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(list.get());
    }
    state.counters["vs_read_bytes"] = total / static_cast<double>(state.iterations()) / read;
}
BENCHMARK(BM_SortByDateThenNumber)->Unit(benchmark::kMillisecond);

void BM_TmOfEveryRecord(benchmark::State& state) {
    const std::string& path = DatabaseFile(kRecords);
    const double read = ReadBytesSeconds(path);
    auto list = Open(path);
    // 50 mM salt, 250 pM strands, as the default settings give them.
    const float rlnC = 1.987f * std::log(250e-12f / 4);
    const float salt = 16.6f * std::log10(0.05f);
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < list->GetSize(); ++i)
            list->ElementAt(i).m_tm = RecordTm(list->GetAt(i), rlnC, salt, FALSE);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["vs_read_bytes"] = total / static_cast<double>(state.iterations()) / read;
}
BENCHMARK(BM_TmOfEveryRecord)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
