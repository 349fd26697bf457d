#pragma once
// Numbers read as the C locale writes them, whatever locale the program runs in
// (the window layer takes the user's locale for everything else).

// strtod in the C locale: end (when given) is set past the number read.
double StrToDoubleC(const char* text, char** end = nullptr);
// atof in the C locale: what strtod reads of the text's start, 0 for no number.
inline double AtofC(const char* text) {
    return StrToDoubleC(text ? text : "");
}
