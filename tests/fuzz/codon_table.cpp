// Codon-usage table files: the first bracketed table name, then that table's counts.
#include "chemistry/files/reference_file_readers.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ScanText(data, size, [](CTextScanner& scanner) {
        CString name;
        scanner.ReadBracketName(name);
        scanner.Seek(0);
        CodonCounts counts{};
        ReadCodonTable(scanner, name.IsEmpty() ? CString("Human") : name, counts);
    });
    return 0;
}
