// The archive form of a position set (a memory table).
#include "chemistry/sequence/position_set.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    CBitArray form(200);
    form.AddRange(10, 40);
    form.AddNote(CBitArray::notePalindromes, 1, "palindromes");
    WriteSeed("form_position_set", [&](CArchive& ar) { form.Serialize(ar); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built with 8 while the seed's table was built with 200, so loading the seed brings in a size
    // other than the object's own.
    CBitArray form(8);
    ReadArchive(data, size, [&](CArchive& ar) { form.Serialize(ar); });
    return 0;
}
