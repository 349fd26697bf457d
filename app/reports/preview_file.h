#pragma once
// The text view of the preview: a file's first bytes as lines of at most 256
// columns, a tab shown as three blanks.
#include "app/viewers/tarnu_scroll_view.h"
#include "platform/core/cstring.h"

// The column count at which a display line is full; a tab may take it two past.
constexpr int kPreviewLineColumns = 256;

class CPreviewFile : public CTarnuScrollView {
    DECLARE_DYNCREATE(CPreviewFile)
public:
    // Keeps the path, reads its lines and sets the extent.
    void LoadFile(const char* path);
    void ReadLines();
    void UpdateExtent();

    const CStringArray& GetLines() const { return m_lines; }
    int GetLineHeight() const { return m_nLineHeight; }
    int GetCharWidth() const { return m_nCharWidth; }

    // The display lines of a file; FALSE (with the lines read so far) when it could
    // not be read to its end. A file that does not open gives no lines.
    static BOOL ReadPreviewLines(const char* path, CStringArray& lines);

protected:
    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;

private:
    CString m_strPathName;
    CStringArray m_lines;
    int m_nFirstLine = 0;
    int m_nLastLine = 0;
    int m_nLineHeight = 0;
    int m_nCharWidth = 0;
};
