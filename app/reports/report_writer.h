#pragma once
// Report text: lines of at most 80 columns for a fixed-pitch font, each ended by
// CR LF. Windows write their reports through a CReportWriter; printing and the
// database read report files back through a CReportReader.
#include <memory>

#include "platform/core/cstring.h"
#include "platform/core/file.h"
#include "platform/core/types.h"

// The width of a report line, of its rules and of its centred titles.
constexpr int kReportWidth = 80;

class CReportWriter {
public:
    // With create the file is made or emptied; else the existing file is opened and
    // the writer appends to it. A file that cannot be opened throws its
    // CFileException at the first write.
    CReportWriter(const char* path, BOOL create);
    virtual ~CReportWriter();
    CReportWriter(const CReportWriter&) = delete;
    CReportWriter& operator=(const CReportWriter&) = delete;

    // A line feed becomes CR LF; every other character goes as it is.
    void WriteChar(char ch);
    // ch n times, with no CR added; nothing for n <= 0.
    void WriteRepeated(int n, char ch);
    void WriteSpaces(int n) { WriteRepeated(n, ' '); }
    // The bytes as they are (a line feed inside is not converted).
    void WriteText(const char* text);
    void WriteString(const CString& text);
    // The text centred in width columns: (width - length) / 2 blanks first, but only
    // when the length is below width - 1; with padAfter the rest of the width in
    // blanks after it. Lengths count UTF-8 characters.
    void WriteCentered(const char* text, int width, BOOL padAfter);
    // Two line breaks, a rule of 80 '-', the title centred in 80 columns, a rule,
    // two line breaks.
    void WriteTitleBlock(const char* title);
    // The same for a string-table text.
    void WriteTitle(UINT nIDString);

    // Throws the CFileException of a file that could not be opened.
    void CheckOpen() const;
    // Flushes and closes, throwing what went wrong; the destructor closes quietly.
    void Close();
    const CString& GetPath() const { return m_strPath; }

private:
    void Write(const void* bytes, UINT count);

    CString m_strPath;
    std::unique_ptr<CFile> m_pFile;
    std::unique_ptr<CFileException> m_pOpenError;
};

class CReportReader {
public:
    // Opens the file for reading; a file that cannot be opened reads as empty.
    explicit CReportReader(const char* path);
    virtual ~CReportReader();
    CReportReader(const CReportReader&) = delete;
    CReportReader& operator=(const CReportReader&) = delete;

    BOOL IsOpen() const;
    void Rewind();
    // The number of CR bytes in the file, plus one.
    int CountLines();
    // Reads up to the next CR (the byte after it, the LF, is skipped) into line,
    // without the CR; TRUE when at least one byte was read, FALSE at the end.
    BOOL ReadLine(CString& line);
    // Moves to the start of line n + 1: past the n-th CR and the byte after it; past
    // the end when the file has fewer CRs. For n >= 1 (Rewind for the first line).
    // Moving forward reads on from where the reader is, so printing page after page
    // reads the file once.
    void SeekToLine(int n);

private:
    std::unique_ptr<CFile> m_pFile;
    // CRs passed since the start of the file; -1 when not known.
    int m_linesPassed = 0;
};

// The number of UTF-8 characters of the text (bytes that start one).
int ReportColumns(const char* text);
