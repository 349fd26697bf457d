#pragma once
// Small pieces the multiplexing and primer pairs reports share.
#include "app/reports/report_writer.h"
#include "platform/core/cstring.h"

namespace mplx_report {

inline CString LoadText(UINT id) {
    CString text;
    text.LoadString(id);
    return text;
}

// Line feeds become CR LF.
inline void WriteLines(CReportWriter& writer, const char* text) {
    for (; text && *text; ++text)
        writer.WriteChar(*text);
}

// The label padded with blanks to width columns (a longer one is not cut), then the text.
inline void WriteLabelled(CReportWriter& writer, const char* label, int width, const char* text) {
    writer.WriteText(label);
    writer.WriteSpaces(width - ReportColumns(label));
    WriteLines(writer, text);
}

// The text right-aligned in width columns.
inline void WriteRight(CReportWriter& writer, const char* text, int width) {
    writer.WriteSpaces(width - ReportColumns(text));
    WriteLines(writer, text);
}

}  // namespace mplx_report
