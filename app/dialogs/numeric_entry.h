#pragma once
// The program's own checks and exchanges for numbers typed into edits, beside the
// framework's (platform/ui/data_exchange.h). A failed check shows its numbered
// message (error_code.h) while its code is pending, then puts the focus back on the
// control exchanged last and ends the exchange; checks run only when saving.
#include "platform/core/cstring.h"
#include "platform/ui/data_exchange.h"

// Code 9, "Entered number cannot be 0."
void DDV_NonZero(CDataExchange* pDX, LONG value);
// Code 10, "Choose value greater or equal to %s. " with the minimum as "%ld".
void DDV_MinLong(CDataExchange* pDX, LONG value, LONG minimum);
// Code 10 with the minimum as "%f".
void DDV_MinFloat(CDataExchange* pDX, float value, float minimum);
// Code 11, "Choose value greater than %s." ("%f"): the value must be above the limit.
void DDV_AboveFloat(CDataExchange* pDX, float value, float limit);
// Code 12, "Choose value less or equal to %s." ("%f").
void DDV_MaxFloat(CDataExchange* pDX, float value, float maximum);
// DDV_MinFloat or DDV_MaxFloat by isMinimum.
void DDV_FloatLimit(CDataExchange* pDX, float value, float limit, BOOL isMinimum);
// Code 13, "File set name contains illegal character '\'."
void DDV_NoBackslash(CDataExchange* pDX, const CString& text);

// Shows the value with FormatFloatAuto (as many decimals as its magnitude needs, at
// least minDecimals, trailing zeros trimmed); reads back at most 32 characters of
// the edit as atof would (text without a number reads as 0).
void DDX_FloatAuto(CDataExchange* pDX, int nIDC, float& value, WORD unit, int minDecimals);
// Shows the value with the decimals, trailing zeros trimmed down to one; reads it
// back as DDX_FloatAuto and rounds it to the decimals.
void DDX_FloatFixed(CDataExchange* pDX, int nIDC, float& value, int decimals);

// Blanks around, an optional '-', then decimal digits only; the value wraps in 32
// bits. FALSE (error code 14, "Expecting an integer number.") otherwise.
BOOL ParseLong(const CString& text, LONG& value);
// Blanks around, an optional '-', digits with an optional '.' and at least one digit
// after it, no exponent. FALSE with error code 15 ("Expecting a float number.") for
// any other text, 16 ("Cannot read the number.") beyond the float range; value is 0
// then.
BOOL ParseFloat(const CString& text, float& value);
