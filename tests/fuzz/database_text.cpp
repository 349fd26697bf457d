// Strand database text files in each of their layouts.
#include "chemistry/files/database_text_reader.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ScanText(data, size, [](CTextScanner& scanner) {
        LONG selected = 0;
        LoadDatabaseText(scanner, selected);
    });
    return 0;
}
