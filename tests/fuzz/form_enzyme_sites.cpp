// The archive form of the restriction-site enzyme list.
#include "chemistry/files/enzyme_list.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    CSites form;
    // The two entries differ in their third argument, 0 and 1, so the seed carries both values
    // through the list's stored form.
    form.Add("EcoRI", "GAATTC", 0);
    form.Add("BsaI", "GGTCTC", 1);
    WriteSeed("form_enzyme_sites", [&](CArchive& ar) { form.Serialize(ar); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CSites form;
    ReadArchive(data, size, [&](CArchive& ar) { form.Serialize(ar); });
    return 0;
}
