/*
 * Parses blank-separated numbers into a scratch vector and copies them out only once all are read,
 * so a failure part-way leaves the caller's array untouched.
 */
#include "chemistry/number_list.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <vector>

#include "platform/core/string_table.h"

BOOL ParseNumberList(UINT id, WORD* values, int count) {
    return ParseNumberText(LookupString(id), values, count);
}

BOOL ParseNumberText(const char* text, WORD* values, int count) {
    if (!text || count < 0) return FALSE;
    const char* const end = text + std::strlen(text);
    std::vector<WORD> parsed(static_cast<std::size_t>(count));
    for (WORD& value : parsed) {
        // from_chars skips no leading blank, so two blanks in a row make the next number fail.
        const auto [next, error] = std::from_chars(text, end, value);
        if (error != std::errc()) return FALSE;
        text = next;
        // On to the next number, past the blank that ends this one.
        while (text != end && *text != ' ') ++text;
        if (text != end) ++text;
    }
    std::copy(parsed.begin(), parsed.end(), values);
    return TRUE;
}
