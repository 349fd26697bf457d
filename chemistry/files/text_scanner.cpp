#include "chemistry/files/text_scanner.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>

namespace {
bool IsSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
}  // namespace

CTextScanner::CTextScanner(const CString& path) {
    auto file = std::make_unique<CFile>(path, CFile::modeRead | CFile::typeBinary);
    m_pFile = file.get();
    Init();
    file.release();
    m_ownsFile = 1;
}

CTextScanner::CTextScanner(CArchive& ar) : m_pFile(ar.GetFile()) {
    Init();
}

CTextScanner::~CTextScanner() {
    if (m_ownsFile)
        delete m_pFile;
}

void CTextScanner::Init() {
    // Positions are 32-bit: a larger file is read as far as they reach.
    m_fileLength = static_cast<LONG>(std::min<std::int64_t>(m_pFile->GetLength(), std::numeric_limits<LONG>::max()));
}

// Nested holders leave the file to the outermost; the window is back, empty, afterwards.
CTextScanner::WholeFile::WholeFile(CTextScanner& scanner) : m_scanner(scanner) {
    if (!scanner.m_ownsFile || scanner.m_whole || scanner.m_fileLength > kWholeFileLimit)
        return;
    const LONG length = scanner.m_fileLength;
    // Not zeroed first: every byte that counts is read over.
    std::unique_ptr<char[]> bytes(new char[static_cast<std::size_t>(length) + 1]);
    scanner.m_fileOffset = -1;
    scanner.m_pFile->Seek(0, CFile::begin);
    LONG read = 0;
    while (read < length) {
        const UINT got = scanner.m_pFile->Read(bytes.get() + read, static_cast<UINT>(length - read));
        if (got == 0)
            break;
        read += static_cast<LONG>(got);
    }
    scanner.m_fileOffset = read;
    scanner.m_whole = std::move(bytes);
    scanner.m_window = scanner.m_whole.get();
    scanner.m_windowStart = 0;
    // A file that became shorter since it was measured ends where its bytes end.
    scanner.m_windowLength = read;
    m_holds = true;
}

CTextScanner::WholeFile::~WholeFile() {
    if (!m_holds)
        return;
    m_scanner.m_window = m_scanner.m_buffer;
    m_scanner.m_windowStart = 0;
    m_scanner.m_windowLength = 0;
    m_scanner.m_whole.reset();
}

void CTextScanner::GetFileName(CString& name) const {
    name = m_pFile->GetFileName();
}

void CTextScanner::LoadWindow(LONG start, LONG count) {
    // The whole file is the window: a position outside it lies past the bytes there are.
    if (m_whole)
        return;
    m_windowLength = 0;
    m_windowStart = start;
    // A file of its own stands where the last window ended, so that a scan through
    // it reads block after block without seeking; another's file may have moved.
    const bool inPlace = m_ownsFile && start == m_fileOffset;
    m_fileOffset = -1;  // unknown until the read is done
    if (!inPlace)
        m_pFile->Seek(start, CFile::begin);
    m_windowLength = static_cast<LONG>(m_pFile->Read(m_buffer, static_cast<UINT>(count)));
    // Past what 32 bits count (a file over 2 GiB) the place stays unknown.
    m_fileOffset = m_windowLength <= std::numeric_limits<LONG>::max() - start ? start + m_windowLength : -1;
}

std::string_view CTextScanner::UnreadWindow() {
    if (m_position >= m_fileLength) {
        m_atEnd = 1;
        return {};
    }
    if (!InWindow(m_position)) {
        LoadWindow(m_position, kBufferSize);
        // The file has become shorter since it was measured.
        if (!InWindow(m_position)) {
            m_atEnd = 1;
            return {};
        }
    }
    const LONG offset = m_position - m_windowStart;
    const LONG available = std::min({m_windowLength - offset, m_fileLength - m_position, kWholeFileStep});
    return {m_window + offset, static_cast<std::size_t>(available)};
}

char CTextScanner::GetChar() {
    const std::string_view unread = UnreadWindow();
    if (unread.empty())
        return 0;
    SkipUnread(1);
    return unread[0];
}

void CTextScanner::UngetChar() {
    if (m_position <= 0)
        return;
    --m_position;
    m_atEnd = 0;
    if (!InWindow(m_position)) {
        // A window that ends with the character, so that stepping back further stays in it.
        const LONG start = std::max<LONG>(0, m_position + 1 - kBufferSize);
        LoadWindow(start, m_position + 1 - start);
    }
}

void CTextScanner::Seek(LONG position) {
    m_atEnd = 0;
    m_atStart = 0;
    if (position < 1)
        m_atStart = 1;
    if (position < 0)
        return;
    if (position >= m_fileLength && position >= 1) {
        m_atEnd = 1;
        return;
    }
    m_position = position;
    if (!InWindow(position))
        LoadWindow(position, kBufferSize);
}

BOOL CTextScanner::IsLineEnd(char c) const {
    return m_atEnd || c == '\r' || c == '\n';
}

void CTextScanner::SkipBlanks() {
    for (;;) {
        const char c = GetChar();
        if (m_atEnd)
            return;
        if (!IsSpace(c)) {
            UngetChar();
            return;
        }
    }
}

void CTextScanner::SkipTo(bool tabEnds) {
    for (;;) {
        const char c = GetChar();
        if (m_atEnd || c == '\n')
            return;
        if (tabEnds && c == '\t') {
            UngetChar();
            return;
        }
        if (c == '\r') {
            const char next = GetChar();
            if (!m_atEnd && next != '\n')
                UngetChar();
            return;
        }
    }
}

void CTextScanner::SkipLine() {
    SkipTo(false);
}

void CTextScanner::SkipField() {
    SkipTo(true);
}

BOOL CTextScanner::ReadInt(LONG& value) {
    SkipBlanks();
    char digits[17];
    int count = 0;
    while (count < 16) {
        const char c = GetChar();
        if (m_atEnd)
            break;
        if (!IsDigit(c) && c != '-') {
            UngetChar();
            break;
        }
        digits[count++] = c;
    }
    if (count == 0)
        return FALSE;
    digits[count] = '\0';
    // As atol, but a number beyond 32 bits stops at the limit instead of wrapping.
    const long long parsed = std::strtoll(digits, nullptr, 10);
    value = static_cast<LONG>(
        std::clamp<long long>(parsed, std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max()));
    return TRUE;
}

template <class Put>
BOOL CTextScanner::ReadText(Put put, int limit, BOOL keepBlanks, bool tabEnds) {
    char c = GetChar();
    if (m_atEnd)
        return FALSE;
    int count = 0;
    for (;;) {
        if (tabEnds && c == '\t') {
            // The caller reads the tab as the separator.
            UngetChar();
            break;
        }
        if (IsLineEnd(c)) {
            if (!m_atEnd)
                UngetChar();
            SkipLine();
            break;
        }
        if (c == ' ' || c == '\t') {
            if (keepBlanks) {
                put(c);
                ++count;
            }
        } else if (!IsSpace(c)) {
            put(c);
            ++count;
        }
        if (limit > 0 && count == limit) {
            SkipTo(tabEnds);
            break;
        }
        c = GetChar();
    }
    return TRUE;
}

BOOL CTextScanner::ReadLine(char* text, BOOL keepBlanks) {
    int count = 0;
    const BOOL read = ReadText([&](char c) { text[count++] = c; }, kMaxTokenLength, keepBlanks, false);
    text[count] = '\0';
    return read;
}

BOOL CTextScanner::ReadLine(std::string& text, BOOL keepBlanks) {
    text.clear();
    return ReadText([&](char c) { text += c; }, 0, keepBlanks, false);
}

BOOL CTextScanner::ReadField(std::string& text, BOOL keepBlanks) {
    text.clear();
    return ReadText([&](char c) { text += c; }, 0, keepBlanks, true);
}

BOOL CTextScanner::ReadField(char* text, BOOL keepBlanks) {
    int count = 0;
    const BOOL read = ReadText([&](char c) { text[count++] = c; }, kMaxTokenLength, keepBlanks, true);
    text[count] = '\0';
    return read;
}
