#pragma once
// The select-file dialog with preview, for code below the window layer. The window
// layer installs the real dialog; tests install one that answers.
#include <functional>

#include "platform/core/cstring.h"

// Shows the dialog with the title and one filter (its name and pattern), starting at
// path; returns TRUE with the chosen file in path on OK, FALSE on Cancel.
using SelectFileSink =
    std::function<BOOL(const char* title, const char* filterName, const char* filterPattern, CString& path)>;

// Installs the sink and returns the previous one. With no sink every dialog cancels.
SelectFileSink SetSelectFileSink(SelectFileSink sink);

BOOL AfxSelectFileWithPreview(const char* title, const char* filterName, const char* filterPattern, CString& path);
