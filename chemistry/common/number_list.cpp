/*
 * Reads a fixed count of blank-separated numbers from a text, taken from the string table or
 * passed in, and hands them over together once the last one has parsed.
 */
#include "chemistry/common/number_list.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/core/string_table.h"

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

BOOL ParseNumberList(UINT id, WORD* values, int count) {
    return ParseNumberText(LookupString(id), values, count);
}

BOOL ParseNumberText(const char* text, WORD* values, int count) {
    if (!text || count < 0)
        return FALSE;
    const char* const end = text + std::strlen(text);
    // Numbers gather here first, so a text that fails halfway leaves the caller's array alone.
    std::vector<WORD> parsed(static_cast<std::size_t>(count));
    for (WORD& value : parsed) {
        while (text != end && IsBlank(*text))
            ++text;
        bool negative = false;
        if (text != end && (*text == '-' || *text == '+'))
            negative = *text++ == '-';
        // A sign must be followed directly by a digit, and a text that runs out early fails here.
        if (text == end || !IsDigit(*text))
            return FALSE;
        // Kept as 16 bits: only the low bits of a larger number survive.
        WORD number = 0;
        for (; text != end && IsDigit(*text); ++text)
            number = static_cast<WORD>(number * 10 + (*text - '0'));
        // Negatives wrap into 16 bits: "-1" is kept as 65535.
        value = negative ? static_cast<WORD>(0 - number) : number;
        // On to the next number, past the blank that ends this one.
        while (text != end && !IsBlank(*text))
            ++text;
        if (text != end)
            ++text;
    }
    std::copy(parsed.begin(), parsed.end(), values);
    return TRUE;
}
