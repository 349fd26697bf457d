#pragma once
// The key information windows of the current tarnu and of the selected primers.
#include "analyses/strand_info/key_info_analysis.h"
#include "app/viewers/doc_viewer.h"
#include "app/viewers/tarnu_scroll_view.h"
#include "chemistry/common/deletable.h"

class CSequenceDataPool;

// The common base of the two key information viewers.
class CTarnuViewer : public CDocViewer, public CDeletable {
    DECLARE_DYNAMIC(CTarnuViewer)
public:
    CTarnuViewer(ViewerType type, WORD flags, CTarnuDoc* pDoc);

    // The window's report after its title.
    virtual void WriteReportBody(CString& out) const = 0;
    void Report(CReportWriter& writer) override;
    void InitFromDoc() override;

protected:
    // Prepare, Compute, then the code with its record to the window.
    void Recompute(UINT code, void* record);

    CSequenceDataPool* m_pool = nullptr;
};

class CCurrentTarnuViewer : public CTarnuViewer {
    DECLARE_DYNAMIC(CCurrentTarnuViewer)
public:
    CCurrentTarnuViewer(ViewerType type, WORD flags, CTarnuDoc* pDoc);

    void Prepare() override;
    void Compute() override;
    void UpdateTitle() override;
    void OnNotify(UINT code, void* record) override;
    void WriteReportBody(CString& out) const override;

    const KeyInfoRecord& GetPlus() const { return m_plus; }
    const char* GetMinusLetters() const { return m_minusLetters; }
    LONG GetSequenceLength() const { return m_sequenceLength; }
    float GetMinusNmolPerOD() const { return m_minusNmolPerOD; }
    float GetMinusMicrogramsPerOD() const { return m_minusMicrogramsPerOD; }
    bool MinusHasExtinction() const { return m_minusHasExtinction; }

private:
    KeyInfoRecord m_plus;
    const char* m_minusLetters = "";
    LONG m_sequenceLength = 0;
    float m_minusNmolPerOD = 0;
    float m_minusMicrogramsPerOD = 0;
    bool m_minusHasExtinction = false;
};

class CSelectedPrimersViewer : public CTarnuViewer {
    DECLARE_DYNAMIC(CSelectedPrimersViewer)
public:
    CSelectedPrimersViewer(ViewerType type, WORD flags, CTarnuDoc* pDoc);

    void Prepare() override;
    void Compute() override;
    void UpdateTitle() override;
    void OnNotify(UINT code, void* record) override;
    void WriteReportBody(CString& out) const override;

    bool UpperPresent() const { return m_upperPresent != 0; }
    bool LowerPresent() const { return m_lowerPresent != 0; }
    const KeyInfoRecord& GetUpper() const { return m_upper; }
    const KeyInfoRecord& GetLower() const { return m_lower; }

private:
    BYTE m_upperPresent = 0;
    BYTE m_lowerPresent = 0;
    KeyInfoRecord m_upper;
    KeyInfoRecord m_lower;
};

// Draws either key information viewer: a box per strand with its values.
class CTarnuInfoView : public CTarnuScrollView {
    DECLARE_DYNCREATE(CTarnuInfoView)
public:
    void OnInitialUpdate() override;
    // Sets the layout members; the size of the whole drawing.
    CSize GetContentExtent();

    int GetLineHeight() const { return m_lineHeight; }
    int GetBoxHeight() const;
    int GetSecondBoxTop() const { return m_secondBoxTop; }

protected:
    void OnDraw(CDC* pDC) override;
    void OnViewerNotify(UINT code, void* record) override;

private:
    CDocViewer* Viewer() const;
    // The record of the kind: 'C' and '-' the current tarnu, 'U', 'L' the primers.
    const KeyInfoRecord* RecordOf(char kind) const;
    void DrawSequenceLengthHeader(CDC* pDC, int x, int y);
    void DrawInfoBlock(CDC* pDC, int x, int y, char kind);
    void DrawBlockTitle(CDC* pDC, int x, int y, char kind);
    void DrawStrandLine(CDC* pDC, int x, int y, char kind);
    void DrawMinusStrandBlock(CDC* pDC, int x, int y);
    // A value right-aligned at the value edge and its unit; the y of the next line.
    void DrawValue(CDC* pDC, int x0, int y, const CString& value, const char* unit, int unitX);
    // "1/E:" between the nmol and the microgram values, units with "260" lowered.
    void DrawExtinctionPair(CDC* pDC, int x0, int y, bool present, float nmol, float micrograms);
    int BoxWidth() const { return static_cast<int>(GetExtent().cx) - 16; }

    int m_lineHeight = 0;
    int m_letterHeight = 0;
    int m_leftMargin = 8;
    int m_innerMargin = 4;
    int m_valueEdge = 0;
    int m_unitColumn = 0;
    int m_topMargin = 8;
    int m_secondBoxTop = 0;
    int m_thirdBoxTop = 0;
    int m_subscriptAscent = 0;  // ascent of font kind 3
};
