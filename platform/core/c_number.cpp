/*
 * Reads numbers through one C-locale object, made on first use and kept, or through plain strtod
 * if none could be made.
 */
#include "platform/core/c_number.h"

#include <locale.h>

#include <cstdlib>

double StrToDoubleC(const char* text, char** end) {
    static const locale_t cLocale = ::newlocale(LC_NUMERIC_MASK, "C", locale_t(0));
    return cLocale ? ::strtod_l(text, end, cLocale) : std::strtod(text, end);
}
