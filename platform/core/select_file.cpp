/*
 * Passes a file selection request to one installed callback, or reports a cancel and leaves path
 * untouched when there is none.
 */
#include "platform/core/select_file.h"

#include <utility>

namespace {

SelectFileSink g_sink;

}  // namespace

SelectFileSink SetSelectFileSink(SelectFileSink sink) {
    return std::exchange(g_sink, std::move(sink));
}

BOOL AfxSelectFileWithPreview(const char* title, const char* filterName, const char* filterPattern, CString& path) {
    if (!g_sink)
        return FALSE;
    return g_sink(title, filterName, filterPattern, path);
}
