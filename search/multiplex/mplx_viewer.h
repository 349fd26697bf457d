#pragma once
// The multiplexing viewer (type 26): the engine over the document's candidates in R1
// and R2, writing its pairs into the document's multiplexing pair array, with the
// engine's part of saved work. The window (frame, pick buttons, candidate panes) is
// built on top of it.
#include <memory>

#include "app/viewers/doc_viewer.h"
#include "platform/core/cstring.h"
#include "search/engine/multiplex_picks.h"
#include "search/multiplex/mplx_engine.h"

class CSequenceDoc;

class CMplxViewer : public CDocViewer, public CMultiplexPickSource {
    DECLARE_DYNAMIC(CMplxViewer)
public:
    CMplxViewer(ViewerType type, WORD flags, CTarnuDoc* pDoc);
    ~CMplxViewer() override;

    void InitFromDoc() override;
    void Prepare() override;
    void UpdateTitle() override;
    // After Prepare: the engine's part, checked against the ranges it read.
    void Serialize(CArchive& ar) override;
    void OnNotify(UINT code, void* record) override;

    // Nothing unless the position is a candidate of the current level; then
    // NOTIFY_MPLX_PICK with the new level.
    bool PickPrimer(LONG position, char strand);
    void UndoToLevel(int level);
    void ShowPairs();
    // Through the document, which stores [ZoomMplx]; the zoom follows on its 1026.
    void SetZoom(BYTE zoom);
    // The Current Tarnu moves to the pick made at level - 1.
    void GoToPick(int level);
    // The main status bar's position pane; the value pane is emptied.
    void ShowHoverPosition(bool show, LONG position);
    // The picks with their blocks, then a note when no pair amplifies.
    void Report(CReportWriter& writer) override;
    std::vector<MultiplexedPrimer> MultiplexedPrimers() const override;
    // "name:numberU18" of a pick, as the report and the strand database name it.
    CString PickName(const MplxPickEntry& pick) const;
    LONG GetFirstNumber() const { return m_firstNumber; }
    // Null without a document.
    const CPrimerPairArray* GetPairs() const;

    const CMplxEngine& Engine() const { return *m_engine; }
    BYTE GetZoom() const { return m_zoom; }

private:
    CSequenceDoc* Document() const;
    // Every pick undone, the candidates read again from the document.
    void Reprepare();

    void WritePickBlock(CReportWriter& writer, const MplxPickEntry& pick) const;

    std::unique_ptr<CMplxEngine> m_engine;
    BYTE m_zoom = 2;
    // Read at preparation; a later renumbering is not followed.
    LONG m_firstNumber = 1;
    CString m_name;
};
