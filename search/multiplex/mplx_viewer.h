#pragma once
// The multiplexing viewer (type 26): the engine over the document's candidates in R1
// and R2, writing its pairs into the document's multiplexing pair array, with the
// engine's part of saved work. The window (frame, pick buttons, candidate panes) is
// built on top of it.
#include <memory>

#include "app/viewers/doc_viewer.h"
#include "search/multiplex/mplx_engine.h"

class CSequenceDoc;

class CMplxViewer : public CDocViewer {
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

    const CMplxEngine& Engine() const { return *m_engine; }
    BYTE GetZoom() const { return m_zoom; }

private:
    CSequenceDoc* Document() const;
    // Every pick undone, the candidates read again from the document.
    void Reprepare();

    std::unique_ptr<CMplxEngine> m_engine;
    BYTE m_zoom = 2;
};
