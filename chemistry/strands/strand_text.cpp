/*
 * Switches a NUL-terminated strand between DNA and RNA spelling in place.
 */
#include "chemistry/strands/strand_text.h"

void ConvertTU(char* text, bool toRna) {
    const char from = toRna ? 'T' : 'U';
    const char to = toRna ? 'U' : 'T';
    for (; *text; ++text)
        if (*text == from)
            *text = to;
}
