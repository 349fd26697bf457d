// Sequence files as opened: the nucleic reader, then the protein reader with its
// reverse translation by the built-in codon table.
#include "chemistry/strands/genetic_code.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ScanText(data, size, [](CTextScanner& scanner) {
        scanner.ReadNucleicSequence();
        delete[] scanner.m_sequence;
    });
    ScanText(data, size, [](CTextScanner& scanner) {
        CodonCounts counts{};
        scanner.ReadProteinSequence(CString("/nonexistent/codon file"), RT_DEGENERATE, CString(""), counts);
        delete[] scanner.m_sequence;
    });
    return 0;
}
