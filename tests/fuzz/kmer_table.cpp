// k-mer count tables: the check, then the read of the first complete table.
#include <vector>

#include "chemistry/files/reference_file_readers.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ScanText(data, size, [](CTextScanner& scanner) {
        WORD k = 0;
        DWORD first = 0;
        ValidateFrequencyTable(scanner, k, first);
        scanner.Seek(0);
        std::vector<WORD> counts;
        ReadFrequencyTable(scanner, counts, k);
    });
    return 0;
}
