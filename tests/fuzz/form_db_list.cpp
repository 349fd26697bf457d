// The archive form of a strand database record list.
#include "chemistry/files/db_list.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    CDBList form;
    WriteSeed("form_db_list", [&](CArchive& ar) { form.Serialize(ar); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CDBList form;
    ReadArchive(data, size, [&](CArchive& ar) { form.Serialize(ar); });
    return 0;
}
