#pragma once
// Conversions of strand text as a whole.

// Turns every 'T' into 'U' (toRna) or every 'U' into 'T'; other characters stay.
void ConvertTU(char* text, bool toRna);
