#pragma once
// The Search Data window: what the last primer and probe search of a sequence did,
// as a text report and as a column of boxes. Neither computes anything: both read
// the engine's record when they run, so a search made while the window is open is
// what the next report and the next layout show.
#include <array>

#include "app/viewers/doc_viewer.h"
#include "app/viewers/tarnu_scroll_view.h"
#include "platform/core/cstring.h"
#include "platform/core/geometry.h"
#include "search/windows/search_data_rows.h"

class CDC;
class CSearchExpert;

class CSearchDataViewer : public CDocViewer {
    DECLARE_DYNCREATE(CSearchDataViewer)
public:
    CSearchDataViewer() = default;
    CSearchDataViewer(ViewerType type, WORD flags, CTarnuDoc* pDoc);

    // The engine, the document's title and the pool's first position number.
    void Prepare() override;
    void UpdateTitle() override;
    void Report(CReportWriter& writer) override;
    // 1014 takes the first number again and tells the window; 1012 deletes the viewer.
    void OnNotify(UINT code, void* record) override;

    void WriteGeneralInfo(CReportWriter& writer) const;
    void WriteSearchRanges(CReportWriter& writer) const;
    void WriteConditions(CReportWriter& writer, char kind) const;
    void WritePairConditions(CReportWriter& writer) const;
    void WriteSearchResults(CReportWriter& writer) const;
    void WriteFrequencyDatabase(CReportWriter& writer) const;
    void WriteFileStatistics(CReportWriter& writer, const search_data::FileTable& table) const;

    // The rows' inputs as the engine and the document hold them now; false without an
    // engine.
    bool GetInputs(search_data::Inputs& in) const;
    const CSearchExpert* GetExpert() const { return m_expert; }
    LONG GetFirstNumber() const { return m_firstNumber; }

private:
    const CSearchExpert* m_expert = nullptr;
    CString m_title;
    LONG m_firstNumber = 1;
};

class CSearchDataView : public CTarnuScrollView {
    DECLARE_DYNCREATE(CSearchDataView)
public:
    enum Box {
        BOX_GENERAL,
        BOX_RANGES,
        BOX_UPPER,
        BOX_LOWER,
        BOX_BOTH,
        BOX_PAIRS,
        BOX_RESULTS,
        BOX_FREQUENCY,
        BOX_CONSENSUS,
        BOX_FALSE_PRIMING,
        BOX_COUNT
    };

    void OnInitialUpdate() override;
    // The boxes from the engine's record as it is now; returns the scroll extent.
    CSize LayoutSections();
    const CRect& GetBox(int box) const { return m_boxes[static_cast<std::size_t>(box)]; }
    int GetLineHeight() const { return m_lineHeight; }
    int GetConditionsColumn() const { return m_conditionsColumn; }

protected:
    void OnDraw(CDC* pDC) override;
    void OnViewerNotify(UINT code, void* record) override;

private:
    CSearchDataViewer* Viewer() const;
    int MeasureConditions(CDC* pDC, const search_data::Inputs& in);
    bool IsBoxVisible(int top, int bottom) const;
    // A white box with its frame, heading band of the given height and centred heading.
    void DrawBoxFrame(CDC* pDC, const CRect& box, int bandHeight, const CString& heading) const;
    // The frame, the heading and the rows of a box of label and value rows.
    void DrawRowBox(CDC* pDC, const CRect& box, UINT heading, const std::vector<search_data::Row>& rows,
                    int column) const;
    void DrawRows(CDC* pDC, const CRect& box, const std::vector<search_data::Row>& rows, int column) const;
    void DrawLabel(CDC* pDC, int x, int y, const search_data::Row& row) const;
    void DrawGeneralInfo(CDC* pDC, const CRect& box, const search_data::Inputs& in) const;
    void DrawSearchRanges(CDC* pDC, const CRect& box, const search_data::Inputs& in) const;
    void DrawConditions(CDC* pDC, const CRect& box, const search_data::Inputs& in, char kind) const;
    void DrawPairConditions(CDC* pDC, const CRect& box, const search_data::Inputs& in) const;
    void DrawSearchResults(CDC* pDC, const CRect& box, const search_data::Inputs& in) const;
    void DrawFrequencyDatabase(CDC* pDC, const CRect& box, const search_data::Inputs& in) const;
    void DrawFileStatistics(CDC* pDC, const CRect& box, const search_data::FileTable& table) const;

    int m_lineHeight = 0;
    int m_generalColumn = 0;
    int m_rangesColumn = 0;
    int m_conditionsColumn = 0;
    int m_resultsColumn = 0;
    int m_countColumn = 0;
    std::array<CRect, BOX_COUNT> m_boxes{};
};
