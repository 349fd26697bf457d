/*
 * Writes report files and reads them back by line. The writer keeps a failed open until the next
 * Write or Close, which throws it; Close must be called to finish a file, as the destructor aborts
 * one still open. The reader counts the CRs it has passed, so that SeekToLine can go on from where
 * ReadLine stopped instead of starting over.
 */
#include "app/reports/report_writer.h"

#include <cstring>
#include <string>

namespace {

constexpr UINT kBlockSize = 1024;

}  // namespace

// UTF-8 continuation bytes (10xxxxxx) are left out, so a two-byte letter counts as one column;
// null gives 0.
int ReportColumns(const char* text) {
    int columns = 0;
    for (const char* p = text; p && *p; ++p)
        if ((static_cast<unsigned char>(*p) & 0xC0) != 0x80)
            ++columns;
    return columns;
}

CReportWriter::CReportWriter(const char* path, BOOL create) : m_strPath(path ? path : "") {
    auto file = std::make_unique<CFile>();
    auto error = std::make_unique<CFileException>();
    const UINT flags = create ? CFile::modeCreate | CFile::modeWrite : CFile::modeWrite;
    if (file->Open(m_strPath.c_str(), flags, error.get())) {
        m_pFile = std::move(file);
        if (!create)
            m_pFile->SeekToEnd();
    } else {
        m_pOpenError = std::move(error);
    }
}

CReportWriter::~CReportWriter() {
    if (m_pFile)
        m_pFile->Abort();
}

void CReportWriter::CheckOpen() const {
    if (m_pOpenError)
        throw CFileException(*m_pOpenError);
}

void CReportWriter::Close() {
    CheckOpen();
    if (m_pFile) {
        m_pFile->Flush();
        m_pFile->Close();
        m_pFile.reset();
    }
}

void CReportWriter::Write(const void* bytes, UINT count) {
    CheckOpen();
    if (m_pFile && count > 0)
        m_pFile->Write(bytes, count);
}

// A '\n' becomes CR LF here; WriteText and WriteString pass their bytes on unchanged.
void CReportWriter::WriteChar(char ch) {
    if (ch == '\n')
        Write("\r\n", 2);
    else
        Write(&ch, 1);
}

void CReportWriter::WriteRepeated(int n, char ch) {
    if (n <= 0)
        return;
    const std::string run(static_cast<std::size_t>(n), ch);
    Write(run.data(), static_cast<UINT>(run.size()));
}

void CReportWriter::WriteText(const char* text) {
    if (text)
        Write(text, static_cast<UINT>(std::strlen(text)));
}

void CReportWriter::WriteString(const CString& text) {
    Write(text.c_str(), static_cast<UINT>(text.GetLength()));
}

void CReportWriter::WriteCentered(const char* text, int width, BOOL padAfter) {
    const int length = ReportColumns(text);
    int left = 0;
    if (length < width - 1) {
        // An odd rest goes to the right: 11 columns in 80 leave 69, so 34 blanks go before the
        // text and, with padAfter, 35 after it.
        left = (width - length) / 2;
        WriteSpaces(left);
    }
    WriteText(text);
    if (padAfter)
        WriteSpaces(width - left - length);
}

void CReportWriter::WriteTitleBlock(const char* title) {
    WriteChar('\n');
    WriteChar('\n');
    WriteRepeated(kReportWidth, '-');
    WriteChar('\n');
    WriteCentered(title, kReportWidth, FALSE);
    WriteChar('\n');
    WriteRepeated(kReportWidth, '-');
    WriteChar('\n');
    WriteChar('\n');
}

void CReportWriter::WriteTitle(UINT nIDString) {
    CString title;
    title.LoadString(nIDString);
    WriteTitleBlock(title.c_str());
}

CReportReader::CReportReader(const char* path) {
    auto file = std::make_unique<CFile>();
    if (file->Open(path ? path : "", CFile::modeRead))
        m_pFile = std::move(file);
}

CReportReader::~CReportReader() = default;

BOOL CReportReader::IsOpen() const {
    return m_pFile ? TRUE : FALSE;
}

void CReportReader::Rewind() {
    if (m_pFile)
        m_pFile->SeekToBegin();
    m_linesPassed = 0;
}

int CReportReader::CountLines() {
    int lines = 1;
    if (!m_pFile)
        return lines;
    m_pFile->SeekToBegin();
    // Counting leaves the file at its end with the line unknown (-1), so Rewind or SeekToLine must
    // come before reading. "a", CR, LF, "b" counts as 2 lines: one CR and the line after it.
    m_linesPassed = -1;
    char block[kBlockSize];
    for (UINT got; (got = m_pFile->Read(block, kBlockSize)) > 0;)
        for (UINT i = 0; i < got; ++i)
            if (block[i] == '\r')
                ++lines;
    return lines;
}

BOOL CReportReader::ReadLine(CString& line) {
    line.Empty();
    if (!m_pFile)
        return FALSE;
    std::string text;
    bool any = false;
    char ch = 0;
    while (m_pFile->Read(&ch, 1) == 1) {
        any = true;
        if (ch == '\r') {
            char lineFeed = 0;
            m_pFile->Read(&lineFeed, 1);
            if (m_linesPassed >= 0)
                ++m_linesPassed;
            break;
        }
        text += ch;
    }
    // A last line without its CR leaves the reader inside no line start it knows.
    if (any && ch != '\r')
        m_linesPassed = -1;
    line = CString(text);
    // An empty line still returns TRUE, since its CR was read; FALSE means that nothing was left.
    return any ? TRUE : FALSE;
}

void CReportReader::SeekToLine(int n) {
    if (!m_pFile)
        return;
    // Behind the line, or where the reader is not known: from the start.
    if (m_linesPassed < 0 || m_linesPassed > n) {
        m_pFile->SeekToBegin();
        m_linesPassed = 0;
    }
    // Pages read in order end here, as the last ReadLine stopped at the start of this very line.
    if (m_linesPassed == n)
        return;
    char block[kBlockSize];
    std::int64_t offset = m_pFile->GetPosition();
    for (UINT got; (got = m_pFile->Read(block, kBlockSize)) > 0; offset += got) {
        for (UINT i = 0; i < got; ++i) {
            if (block[i] == '\r' && ++m_linesPassed == n) {
                m_pFile->Seek(offset + i + 2, CFile::begin);
                return;
            }
        }
    }
    m_pFile->SeekToEnd();
    // The file has fewer lines: the reader rests at the end, and the next ReadLine gives FALSE.
    m_linesPassed = -1;
}
