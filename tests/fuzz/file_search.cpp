// The files of the consensus and false-priming lists as the strand chain reads them:
// a nucleic and a protein file of the fuzzer's bytes, searched in each file mode.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "chemistry/files/file_list.h"
#include "chemistry/sequence/sequence_data_pool.h"
#include "chemistry/settings/parameters.h"
#include "fuzz_support.h"
#include "platform/core/message_box.h"
#include "search/engine/search_expert.h"

namespace {

struct Engine {
    Engine() {
        settings.SetDefaults(SG_ALL);
        settings.m_consensusFiles = new CFileList;
        settings.m_fpsFiles = new CFileList;
        const std::string letters = "ACGTTGCAAGGCTTACCGATCGAGGATCCTTAAGCGCATATGCCGTAGTACGGATCCATGCA";
        PendingSequence& pending = ThePendingSequence();
        pending.Reset();
        pending.m_sequence = new char[letters.size() + 1];
        std::memcpy(pending.m_sequence, letters.c_str(), letters.size() + 1);
        pending.m_length = static_cast<LONG>(letters.size());
        pool = std::make_unique<CSequenceDataPool>(&settings);
        pool->SetTarnuLength(12);
        expert = std::make_unique<CSearchExpert>(nullptr, pool.get());
    }
    CParameters settings;
    std::unique_ptr<CSequenceDataPool> pool;
    std::unique_ptr<CSearchExpert> expert;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Engine engine;
    SetMessageBoxSink([](const char*, UINT type, UINT) { return DefaultMessageBoxResult(type); });
    const std::string base = "/tmp/tarnu-fuzz-file-search-" + std::to_string(::getpid());
    for (const char* extension : {".seq", ".ami"}) {
        const std::string path = base + extension;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        for (BYTE mode :
             {CSearchExpert::kConsensusPrimers, CSearchExpert::kConsensusProbes, CSearchExpert::kOtherFiles}) {
            CSearchExpert& e = *engine.expert;
            CFileList& list =
                mode == CSearchExpert::kOtherFiles ? *engine.settings.m_fpsFiles : *engine.settings.m_consensusFiles;
            list.RemoveAll();
            list.InsertAt(0, path.c_str(), 0);
            e.m_otherFileStats.clear();
            e.m_consensusFileStats.clear();
            CBitArray& table = e.GetTable(0);
            table.RemoveAll();
            table.AddRange(0, e.m_sequenceLength - e.m_tarnuLength);
            e.SetCurrentTableIndex(0);
            e.m_currentStart = 0;
            e.m_currentEnd = e.m_sequenceLength - e.m_tarnuLength;
            try {
                e.SearchFiles(0, mode);
            } catch (const CFileException&) {
            } catch (const CUserException&) {
            }
        }
        std::remove(path.c_str());
    }
    return 0;
}
