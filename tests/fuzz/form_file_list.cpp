// The archive form of a named file list with its file specs.
#include "chemistry/files/file_list.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    CFileList form;
    form.SetSection("File Sets [1]");
    WriteSeed("form_file_list", [&](CArchive& ar) { form.Serialize(ar); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CFileList form;
    ReadArchive(data, size, [&](CArchive& ar) { form.Serialize(ar); });
    return 0;
}
