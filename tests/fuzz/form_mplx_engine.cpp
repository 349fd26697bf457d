// The multiplexing engine's part of saved work, read against the ranges it was
// prepared with; a part that is accepted must also pick and undo safely.
#include <string>

#include "chemistry/sequence/position_set.h"
#include "fuzz_support.h"
#include "search/multiplex/mplx_engine.h"

namespace {

// The static string outlives each Prepared, so the raw pointer put in setup.sequence stays valid.
const std::string& Text() {
    static const std::string text = "ACGTTGCAAGGCTTACCGATCGAGGATCCTTAAGCGCATATGCCGTAGTACGT";
    return text;
}

// engine is built from pairs and snapshot and so is declared after them: members are constructed
// in declaration order and destroyed in reverse.
struct Prepared {
    CBitArray upper{static_cast<LONG>(Text().size())};
    CBitArray lower{static_cast<LONG>(Text().size())};
    CPrimerPairArray pairs;
    PairSnapshot snapshot;
    CMplxEngine engine{pairs, snapshot};
    Prepared() {
        upper.AddRange(2, 20);
        lower.AddRange(10, 40);
        MplxSetup setup;
        setup.sequence = Text().c_str();
        setup.sequenceLength = static_cast<LONG>(Text().size());
        setup.length = 6;
        setup.startU = 0;
        setup.endU = 30;
        setup.startL = 5;
        // The text has 53 letters, so with a length of 6 the last start that fits is 53 - 6 = 47.
        setup.endL = 47;
        setup.upperTable = &upper;
        setup.lowerTable = &lower;
        engine.SetDimerTest(
            [](const char* probe, const char* candidate, int, bool) { return probe[0] == candidate[1]; });
        engine.Prepare(setup);
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Prepared p;
    p.engine.PickPrimer(4, 'U');
    p.engine.PickPrimer(30, 'L');
    WriteSeed("form_mplx_engine", [&](CArchive& ar) { p.engine.Write(ar); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Prepared p;
    // Set only once Read has returned. A refusal is caught inside ReadArchive and leaves it false,
    // so the steps below are skipped.
    bool read = false;
    ReadArchive(data, size, [&](CArchive& ar) {
        p.engine.Read(ar);
        read = true;
    });
    if (read) {
        // Tries the starts 0 to 47, the setup's endL, and stops at the first pick that succeeds.
        for (LONG q = 0; q < 48; ++q)
            if (p.engine.PickPrimer(q, 'L'))
                break;
        p.engine.UndoToLevel(2);
    }
    return 0;
}
