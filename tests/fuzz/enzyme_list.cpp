// Restriction enzyme lists: the check the file dialog makes, then the read.
#include "chemistry/files/reference_file_readers.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ScanText(data, size, [](CTextScanner& scanner) {
        ValidateEnzymeList(scanner);
        scanner.Seek(0);
        CSites sites;
        ReadEnzymeList(scanner, sites);
    });
    return 0;
}
