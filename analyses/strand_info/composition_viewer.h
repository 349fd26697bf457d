#pragma once
// The composition windows of the primers, the current tarnu, the whole sequence and
// the PCR product.
#include "analyses/strand_info/composition_analysis.h"
#include "app/viewers/doc_viewer.h"
#include "app/viewers/tarnu_scroll_view.h"
#include "chemistry/common/deletable.h"

class CSequenceDataPool;

class CCompositionViewer : public CDocViewer, public CDeletable {
    DECLARE_DYNAMIC(CCompositionViewer)
public:
    CCompositionViewer(ViewerType type, WORD flags, CTarnuDoc* pDoc);

    void InitFromDoc() override;
    void Prepare() override;
    void Compute() override;
    void UpdateTitle() override;
    void Report(CReportWriter& writer) override;
    void OnNotify(UINT code, void* record) override;

    void WriteReportBody(CString& out) const;
    const CompositionAnalysis& GetAnalysis() const { return m_analysis; }
    const CSequenceDataPool* GetPool() const { return m_pool; }

private:
    // Prepare, Compute, then 1049 to the window.
    void Recompute();

    CSequenceDataPool* m_pool = nullptr;
    CompositionAnalysis m_analysis;
};

class CCompositionView : public CTarnuScrollView {
    DECLARE_DYNCREATE(CCompositionView)
public:
    void OnInitialUpdate() override;
    CSize GetContentExtent();

    const CRect& GetTmBox() const { return m_tmBox; }
    const CRect& GetCompositionBox() const { return m_compositionBox; }
    const CRect& GetSaltBox() const { return m_saltBox; }
    const CRect& GetMismatchBox() const { return m_mismatchBox; }
    int GetLineHeight() const { return m_lineHeight; }

protected:
    void OnDraw(CDC* pDC) override;
    void OnViewerNotify(UINT code, void* record) override;

private:
    void DrawTmSection(CDC* pDC, const CompositionAnalysis& values, const CRect& box);
    void DrawCompositionTable(CDC* pDC, const CompositionAnalysis& values, const CRect& box);
    // The frame, title band, column lines and heads of a table of equal columns; the
    // first row's top.
    int DrawTableFrame(CDC* pDC, const CRect& box, int columns, int column, const CString& title,
                       const char* const* heads);
    void DrawSaltFormamideTable(CDC* pDC, const CompositionAnalysis& values, const CRect& box);
    void DrawMismatchTable(CDC* pDC, const CompositionAnalysis& values, const CRect& box);
    // The text centred in the column from left, width wide.
    static void TextCentered(CDC* pDC, const CString& text, int left, int width, int y);
    // A head band of the height, light blue on colour screens, black line below.
    static void DrawHeadBand(CDC* pDC, const CRect& box, int height);

    CRect m_tmBox;
    CRect m_compositionBox;
    CRect m_saltBox;
    CRect m_mismatchBox;
    int m_baseColumn = 0;
    int m_countColumn = 0;
    int m_percentColumn = 0;
    int m_saltColumn = 0;
    int m_mismatchColumn = 0;
    int m_lineHeight = 0;
    int m_textInset = 4;
    int m_group1ValueX = 0;
    int m_group1NoteX = 0;
    int m_group2ValueX = 0;
    int m_group2NoteX = 0;
    int m_group3ValueX = 0;
    int m_group3NoteX = 0;
};
