/*
 * Shows a text file as scrollable lines. LoadFile splits the file into display lines and sets the
 * scroll extent from them; OnDraw later paints the lines around the clip box. Both the extent and
 * the painting depend on the character size that OnInitialUpdate measures, so that must come
 * before LoadFile.
 */
#include "app/reports/preview_file.h"

#include <algorithm>

#include "app/drawing/font_selector.h"
#include "platform/core/file.h"
#include "platform/core/message_box.h"
#include "platform/ui/dc.h"

IMPLEMENT_DYNCREATE(CPreviewFile, CTarnuScrollView)

namespace {

constexpr UINT kBlockSize = 2048;
constexpr int kPreviewFont = 1;
constexpr int kPreviewWeight = 400;

}  // namespace

BOOL CPreviewFile::ReadPreviewLines(const char* path, CStringArray& lines) {
    lines.RemoveAll();
    CFile file;
    if (!file.Open(path, CFile::modeRead))
        return TRUE;
    CString line;
    int columns = 0;
    // Kept across blocks, so a CR at the end of one block and the LF that opens the next still
    // count as one line break.
    BYTE previous = 0;
    BYTE block[kBlockSize];
    try {
        for (;;) {
            const UINT count = file.Read(block, kBlockSize);
            for (UINT i = 0; i < count; ++i) {
                const BYTE byte = block[i];
                // CR, LF and CR LF each end one line: the LF of a pair is skipped because the CR
                // before it has added the line already. "a\r\n\nb" gives "a", an empty line and
                // "b".
                if (byte == '\r' || (byte == '\n' && previous != '\r')) {
                    lines.Add(line);
                    line.Empty();
                    columns = 0;
                } else if (byte != '\n') {
                    // A tab steps three columns, so it can pass the limit: a full
                    // line is one that has reached it or gone beyond.
                    if (columns >= kPreviewLineColumns) {
                        // With 255 columns taken, a tab brings the line to 258, and the next
                        // character that is no line break starts a new one.
                        lines.Add(line);
                        line.Empty();
                        columns = 0;
                    }
                    if (byte == '\t') {
                        line += "   ";
                        columns += 3;
                    } else {
                        line += static_cast<char>(byte);
                        ++columns;
                    }
                }
                previous = byte;
            }
            if (count < kBlockSize)
                break;
        }
    } catch (const CFileException& e) {
        if (!line.IsEmpty())
            lines.Add(line);
        char text[512];
        e.GetErrorMessage(text, sizeof text);
        AfxMessageBox(text, MB_ICONEXCLAMATION);
        return FALSE;
    }
    // Text after the last line break is a line too; a file that ends in a break gets no empty line
    // after it.
    if (!line.IsEmpty())
        lines.Add(line);
    return TRUE;
}

void CPreviewFile::LoadFile(const char* path) {
    m_strPathName = path ? path : "";
    ReadLines();
    UpdateExtent();
}

void CPreviewFile::ReadLines() {
    ReadPreviewLines(m_strPathName, m_lines);
}

void CPreviewFile::UpdateExtent() {
    if (m_lines.IsEmpty()) {
        SetScrollSizes(0, 0);
        return;
    }
    int longest = 0;
    for (const CString& line : m_lines)
        longest = std::max(longest, line.GetLength());
    SetScrollSizes(static_cast<LONG>(longest) * m_nCharWidth, static_cast<LONG>(m_lines.GetSize()) * m_nLineHeight);
    SetLineSize(m_nCharWidth, m_nLineHeight);
}

void CPreviewFile::OnInitialUpdate() {
    CTarnuScrollView::OnInitialUpdate();
    CClientDC dc(this);
    CFontSelector fonts(&dc);
    fonts.Select(kPreviewFont, kPreviewWeight);
    TEXTMETRIC metrics{};
    dc.GetTextMetrics(&metrics);
    m_nLineHeight = static_cast<int>(metrics.tmHeight);
    m_nCharWidth = static_cast<int>(dc.GetTextExtent("A").cx);
}

void CPreviewFile::OnDraw(CDC* pDC) {
    if (m_lines.IsEmpty() || m_nLineHeight <= 0)
        return;
    CRect area;
    pDC->GetClipBox(&area);
    const CPoint position = GetPosition();
    m_nFirstLine = std::max(0, (position.y + area.top) / m_nLineHeight - 1);
    m_nLastLine = std::min(m_lines.GetUpperBound(), (area.bottom + position.y) / m_nLineHeight + 1);
    CFontSelector fonts(pDC);
    fonts.Select(kPreviewFont, kPreviewWeight);
    for (int i = m_nFirstLine; i <= m_nLastLine; ++i)
        pDC->TextOut(-position.x, i * m_nLineHeight - position.y, m_lines[i]);
}

void CPreviewFile::OnLButtonDown(UINT nFlags, CPoint point) {
    // Clicked, the view takes the keys, so they scroll it.
    SetFocus();
    CTarnuScrollView::OnLButtonDown(nFlags, point);
}
