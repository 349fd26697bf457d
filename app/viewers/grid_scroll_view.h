#pragma once
// A list of rows and columns with one selected row, scrolled vertically by whole
// rows' worth of pixels. The subclass owns the column widths and draws each row.
#include "app/viewers/tarnu_scroll_view.h"

class CGridScrollView : public CTarnuScrollView {
    DECLARE_DYNAMIC(CGridScrollView)
public:
    // The widths stay owned by the caller and must live as long as the grid uses them.
    void SetGrid(LONG rowCount, WORD columnCount, const short* widths);
    // The extent becomes the height of all rows.
    virtual void UpdateExtent();
    // The vertical bar's width plus the columns' widths.
    virtual LONG GetTotalWidth();
    virtual void DrawRow(CDC* pDC, LONG row, int x, int y) = 0;
    // Moves the highlight; nothing when the row is the selected one already.
    virtual void SelectRow(LONG row);
    // Nothing when no row is selected; a null DC draws into the window.
    virtual void DrawHighlight(CDC* pDC, BOOL on);

    // Then u32 selected row; a saved row that is not one of the grid's rows selects none.
    void LoadScrollState(CArchive& ar) override;
    void SaveScrollState(CArchive& ar) override;

    void OnInitialUpdate() override;

    LONG GetRowCount() const { return m_rowCount; }
    LONG GetSelectedRow() const { return m_selectedRow; }
    LONG GetRowHeight() const { return m_rowHeight; }
    LONG GetFirstVisibleRow() const { return m_firstVisible; }
    LONG GetLastVisibleRow() const { return m_lastVisible; }

protected:
    void OnPaint() override;
    void OnDraw(CDC* pDC) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;

    LONG m_rowCount = 0;
    LONG m_selectedRow = -1;
    WORD m_columnCount = 1;
    const short* m_widths = nullptr;
    LONG m_rowHeight = 1;
    LONG m_firstVisible = 0;
    LONG m_lastVisible = -1;

private:
    // The width of the strip drawn where no vertical bar shows; 0 while it shows.
    int StripWidth() const;
    // The grid's right edge: the client width less the strip.
    int GridWidth() const;
    void DrawColumnLines(CDC* pDC, int top, int bottom);
};
