#include "chemistry/common/error_code.h"

#include <cstdarg>
#include <iterator>

#include "platform/core/message_box.h"
#include "platform/core/string_table.h"

namespace {

LONG g_errorCode = 0;

// String ids of the messages, by code; 0 where a code has no text.
constexpr UINT kMessageIds[] = {
    0,                                  // 0
    416, 417, 418, 419, 420, 421, 422,  // 1-7 files that hold no valid data
    478,                                // 8 maximum primer length
    423, 431, 432, 445,                 // 9-12 number limits
    470,                                // 13 file set name
    491, 498, 504,                      // 14-16 number syntax
    492,                                // 17 missing file
    0,   0,   0,   0,   0,              // 18-22
    442, 446, 447,                      // 23-25 search results
    0,   448, 475, 477, 493,            // 26-30 questions
    0,   480,                           // 31-32 accept changes
};

// The printf format of a code's message; empty when the code has none.
const char* MessageFormat(LONG code) {
    if (code < 0 || code >= static_cast<LONG>(std::size(kMessageIds)))
        return "";
    const UINT id = kMessageIds[code];
    const char* text = id ? LookupString(id) : nullptr;
    return text ? text : "";
}

}  // namespace

void ClearErrorCode() {
    g_errorCode = 0;
}
void SetErrorCode(LONG code) {
    g_errorCode = code;
}
LONG GetErrorCode() {
    return g_errorCode;
}

UINT ErrorMessageStyle(LONG code) {
    if (code < 22)
        return MB_ICONEXCLAMATION | MB_OK;
    if (code <= 25)
        return MB_ICONINFORMATION | MB_OK;
    if (code <= 30)
        return MB_ICONQUESTION | MB_YESNO;
    if (code <= 32)
        return MB_ICONEXCLAMATION | MB_YESNOCANCEL;
    return MB_OK;
}

int ShowErrorMessageOf(LONG code, ...) {
    CString text;
    va_list args;
    va_start(args, code);
    text.FormatV(MessageFormat(code), args);
    va_end(args);
    return AfxMessageBox(text.c_str(), ErrorMessageStyle(code), 0);
}
