#pragma once
// The program-wide error code and the numbered message box that shows it. A check sets
// the code, shows its message and the caller that tests it later clears it.
#include <type_traits>

#include "platform/core/cstring.h"

void ClearErrorCode();
void SetErrorCode(LONG code);
LONG GetErrorCode();

// The message-box style of a code: icon and buttons by the range the code is in.
UINT ErrorMessageStyle(LONG code);

// Formats the message of the code with printf arguments and shows it in the style of
// the code; returns the button pressed.
int ShowErrorMessageOf(LONG code, ...);

namespace error_code_detail {
// CString arguments go to the format as their text.
inline const char* PrintfArgument(const CString& text) {
    return text.c_str();
}
template <typename T>
requires std::is_scalar_v<T> T PrintfArgument(T value) {
    return value;
}
}  // namespace error_code_detail

// Loads the message of the current error code, formats it with the printf arguments
// and shows it; returns the button pressed (IDOK, IDYES, IDNO or IDCANCEL). The code is
// left as it is.
template <typename... Args>
int ShowErrorMessage(const Args&... args) {
    return ShowErrorMessageOf(GetErrorCode(), error_code_detail::PrintfArgument(args)...);
}
