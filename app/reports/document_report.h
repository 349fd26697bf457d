#pragma once
// A document's report: the windows the Print/Save choices name write their reports
// in a fixed order, after the data-file header when one is asked for. Save Data
// appends reports to the chosen data file; printing writes them to a temporary file.
#include <ctime>
#include <functional>
#include <span>

#include "app/viewers/viewer_types.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"

class CReportWriter;
class CTarnuDoc;

// Choice bytes of the Print/Save record.
constexpr int kChoiceAllOpen = 40;
constexpr int kChoiceCurrent = 41;
// The sequence listings (the first row of the order).
constexpr int kChoiceNucleicListing = 17;
constexpr int kChoiceProteinListing = 18;

// One row of the chosen-kinds order after the listings: the choice byte (-1: always)
// and one or two viewer types, in writing order (the second -1 for none).
struct ReportKind {
    int choice;
    ViewerType first;
    ViewerType second;
};
std::span<const ReportKind> ReportOrder();

// Save Data's state for the run (kept in saved work): the data-file flag and path,
// and the temporary report of the last print or preview.
struct SaveDataState {
    BYTE m_bDataFile = 0;
    CString m_strDataFile;
    CString m_strTempReport;
};
SaveDataState& GetSaveDataState();

// The data-file header: a rule of '=', the document's label and file name with the
// date right-aligned to 80 columns, a rule of '='.
void WriteReportHeader(CTarnuDoc& doc, CReportWriter& writer);
// The reports of the windows the Print/Save choices name, after the header when
// asked for.
void WriteDocumentReport(CTarnuDoc& doc, CReportWriter& writer, BOOL header);

// Save Data: appends three line breaks and the report with header to the data file
// when it was chosen and still exists, else Save Data As.
void SaveDataReport(CTarnuDoc& doc);
// Save Data As: asks for the data file, creates it and writes the report with header.
void SaveDataReportAs(CTarnuDoc& doc);
// Makes a new temporary file and writes the report into it without header; the
// path goes to the Save Data state (empty when no file could be made).
void WriteReportToTempFile(CTarnuDoc& doc);

// The save dialog of Save Data As: default extension, initial file name and filter
// ("Text file (*.txt)|*.txt||"); TRUE with the chosen path. Without a chooser the
// framework's save dialog runs.
using SaveDataPathChooser =
    std::function<BOOL(const char* defaultExt, const char* fileName, const char* filter, CString& path)>;
SaveDataPathChooser SetSaveDataPathChooser(SaveDataPathChooser chooser);

// The clock of the header dates (tests fix it); an empty one is the system clock.
using ReportClock = std::function<std::time_t()>;
ReportClock SetReportClock(ReportClock clock);
std::time_t ReportTime();
// The time in the local zone under the C locale's rules, for a strftime format.
CString FormatReportTime(const char* format, std::time_t when);
