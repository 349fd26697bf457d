// The archive form of the whole settings object, with its two file lists.
#include "chemistry/settings/parameters.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    CParameters form;
    form.SetDefaults(0);
    WriteSeed("form_parameters", [&](CArchive& ar) { form.Serialize(ar); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CParameters form;
    ReadArchive(data, size, [&](CArchive& ar) { form.Serialize(ar); });
    return 0;
}
