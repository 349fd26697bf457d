// Printing the main graph's report of a sequence of 1 million letters to PDF, as
// "tarnu --print" does where no printer is installed (about 250 000 report lines).
// Printing reads the report once from its start, so the time grows with the text.
#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "analyses/analysis_windows.h"
#include "app/documents/sequence_doc.h"
#include "app/shell/tarnu_app.h"
#include "chemistry/settings/parameters.h"
#include "platform/ui/printing.h"
#include "platform/ui/win_app.h"
#include "bench/sequence_text.h"

namespace {

// Runs the application's command-line print path from start to exit and measures it as a whole.
// Each iteration stores settings that choose a single report, starts an application object with a
// hand-made argument list, and then checks that a PDF was written. Settings, sequence and PDF
// share one temporary home, which the environment must point to before the application object is
// made.
constexpr long kLetters = 1'000'000;
constexpr int kMainGraphChoice = 25;

// Answers the Shift query with a constant, so a key held during the run cannot change its course.
class BenchApp : public CTarnuApp {
protected:
    BOOL IsShiftHeld() override { return FALSE; }
};

// A home of its own, so the user's settings and documents stay untouched.
const std::filesystem::path& Home() {
    // Emptied once per process, so a PDF left by an earlier run cannot pass for a new one.
    static const std::filesystem::path home = [] {
        const auto path = std::filesystem::temp_directory_path() / "tarnu-bench-print-home";
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path / "config");
        return path;
    }();
    return home;
}

std::string SequenceFile() {
    return bench::WriteSequenceFile((Home() / "print.seq").string(), kLetters);
}

void BM_PrintOneMillionLettersToPdf(benchmark::State& state) {
    if (IsPrinterInstalled()) {
        state.SkipWithError("a printer is installed: the report would go to it");
        return;
    }
    ::setenv("HOME", Home().c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (Home() / "config").c_str(), 1);
    std::string sequence = SequenceFile();
    const std::string pdf = (Home() / "print.pdf").string();
    long long pdfBytes = 0;
    for (auto _ : state) {
        BenchApp app;
        app.SetRegistryKey("Korvanta");
        {
            CParameters settings;
            settings.SetDefaults(SG_ALL);
            // All choices are cleared first, leaving the main graph as the only one set.
            settings.m_psOptions.fill(0);
            settings.m_psOptions[kMainGraphChoice] = 1;
            settings.SaveToRegistry(SG_ALL);
        }
        // The settings are flushed before InitInstance, which does the printing.
        app.FlushProfile();
        std::string program = "tarnu";
        std::string verb = "--print";
        char* argv[] = {program.data(), verb.data(), sequence.data(), nullptr};
        // The closing null pointer is not counted.
        app.m_argc = 3;
        app.m_argv = argv;
        const BOOL printed = app.InitInstance();
        app.ExitInstance();
        state.PauseTiming();
        struct stat info {};
        // A missing file and an empty one both give 0 and are reported as a failure.
        pdfBytes = ::stat(pdf.c_str(), &info) == 0 ? info.st_size : 0;
        if (!printed || pdfBytes == 0)
            state.SkipWithError("nothing was printed");
        state.ResumeTiming();
    }
    state.counters["pdf_bytes"] = static_cast<double>(pdfBytes);
}
BENCHMARK(BM_PrintOneMillionLettersToPdf)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    CWindowSystem windows;
    benchmark::Initialize(&argc, argv);
    RegisterSequenceDocuments();
    RegisterAnalysisWindows();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
