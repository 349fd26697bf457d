#pragma once
// The controller of the five graph windows of a sequence document: the main graph,
// the internal stability of the sequence and of the two primers, and the k-mer
// frequency graph. It computes nothing: it binds to values the document's pool holds,
// keeps the window's display options and offers the views the value-to-row mapping,
// the status texts, the title and the report.
#include <cstdint>

#include "app/viewers/doc_viewer.h"
#include "platform/core/cstring.h"

class CBitArray;
class CParameters;
class CSavedTarnu;
class CScoreTable;
class CSequenceDataPool;
class CSequenceDoc;
struct TarnuRecord;

class CGraphViewer : public CDocViewer {
    DECLARE_DYNAMIC(CGraphViewer)
public:
    CGraphViewer(ViewerType type, WORD flags, CTarnuDoc* pDoc);

    void Prepare() override;
    void UpdateTitle() override;
    void Report(CReportWriter& writer) override;
    void InitFromDoc() override;
    void OnNotify(UINT code, void* record) override;

    // The report as text ('\n' line breaks), the title block excluded.
    void WriteReportBody(CString& out) const;
    // The caption text of the window.
    CString CaptionText() const;

    bool IsLinearScale(int height) const;
    // May widen the stored maximum (a linear range below 1.0).
    float GetPixelsPerUnit(int height, int reserve);
    // Display units: kinds 0-2 the value x 0.1 (stability negated, so it shows as
    // DG), kinds 3 and 4 the value.
    float ValueAt(LONG index) const;
    int ValueToY(float value, float scale, float minimum, int bottom, int reserve, int offset, bool linear) const;
    int IndexToY(LONG index, float scale, float minimum, int bottom, int reserve, int offset, bool linear) const;
    // The value the cursor shows at a value index: the real degeneracy product for
    // degeneracy, the count for frequency, else ValueAt.
    double PointedValue(LONG index) const;
    // The value index of a sequence position; outside [0, count) for none.
    LONG ValueIndexOf(LONG position) const;
    // The position number of a value index as the report and the labels show it.
    LONG PositionOfIndex(LONG index) const;
    // Status texts of the main window; both empty unless show.
    void ShowStatusValue(bool show, double value, LONG position) const;
    static void StatusTexts(bool show, BYTE kind, double value, bool onValue, LONG number, CString& valueText,
                            CString& positionText);

    CSequenceDoc* GetSequenceDoc() const;
    CSequenceDataPool* GetPool() const { return m_pool; }
    // The primer record of types 2 and 3; nullptr for the others.
    const TarnuRecord* GetRecord() const;

    // Display options.
    BYTE m_showTranslation = 0;
    BYTE m_showTableMarks = 0;
    BYTE m_showMean = 0;
    BYTE m_showThresholds = 0;
    BYTE m_zoom = 0;
    BYTE m_style = 0;

    // Bound data.
    BYTE m_kind = 0;
    BYTE m_rna = 0;
    BYTE m_readingFrame = 0;
    const char* m_letters = "";
    const BYTE* m_codonData = nullptr;
    LONG m_length = 0;
    LONG m_firstNumber = 1;
    LONG m_count = 0;
    std::int16_t m_window = 0;
    std::int16_t m_windowsPerTarnu = 1;
    std::int16_t m_currentTable = 0;
    std::int16_t m_currentTableCopy = 0;
    float m_minimum = 0, m_maximum = 0, m_mean = 0, m_thresholdA = 0, m_thresholdB = 0;
    CParameters* m_parameters = nullptr;
    CSavedTarnu* m_upper = nullptr;
    CSavedTarnu* m_lower = nullptr;
    CBitArray* m_tables[3] = {nullptr, nullptr, nullptr};

private:
    // The stored value at an index: signed for kinds 0-2.
    int RawValue(LONG index) const;
    void CopyStatistics(const CScoreTable& table);
    void WidenToPentamerRange();
    bool NamesThisViewer(void* record) const;

    CSequenceDataPool* m_pool = nullptr;
    const CScoreTable* m_table = nullptr;
};
