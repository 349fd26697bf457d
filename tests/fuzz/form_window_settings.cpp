// The raw blocks of saved work: the window placement table, the start-up window list
// and the modified-group flags.
#include "chemistry/settings/window_settings.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    WriteSeed("window_settings", [](CArchive& ar) { SaveWindowSettingsRaw(ar); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ReadArchive(data, size, [](CArchive& ar) { LoadWindowSettingsRaw(ar); });
    return 0;
}
