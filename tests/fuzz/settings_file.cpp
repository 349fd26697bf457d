// The settings file: any bytes read as a store; what it keeps writes back to a text
// that reads as the same store.
#include <string_view>

#include "fuzz_support.h"
#include "platform/core/settings_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CSettingsStore store;
    store.FromText(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string text = store.ToText();
    CSettingsStore again;
    again.FromText(text);
    if (again.ToText() != text)
        std::abort();
    return 0;
}
