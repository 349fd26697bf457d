// Number lists as the string table keeps them.
#include <string>

#include "chemistry/common/number_list.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    WORD values[16] = {};
    for (int count : {1, 5, 16})
        ParseNumberText(text.c_str(), values, count);
    return 0;
}
