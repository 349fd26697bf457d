// Saved work: the fields around the documents (the header, the bar state, the
// settings, the window settings, the search and editor settings, Save Data). Without
// the program's templates every document record is refused at its class name.
#include "app/documents/saved_work.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    WriteSeed("saved_work", [](CArchive& ar) { WriteWorkFile(ar); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ReadArchive(data, size, [](CArchive& ar) { ReadWorkFile(ar); });
    return 0;
}
