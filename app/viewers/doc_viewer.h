#pragma once
// A viewer drives one analysis window of a document (or, with non-zero flags, only
// writes a report): it reads its inputs from the document, computes, captions its
// frame and stores its state in saved work. Viewer and frame live and die
// together: deleting the viewer destroys its frame, and closing the frame deletes
// the viewer.
//
// Only viewers with a window (flags 0) enter their document's viewer list; report
// viewers (flags 2) are made, used and deleted outside it, so FindViewer,
// OpenViewer and saved work see windows only, and a report viewer's deletion never
// opens or closes anything.
//
// The viewer's relay: its listener side hears its document, its notifier side
// speaks to its frame. The base passes every code on; derived viewers handle the
// codes that concern them and pass the rest on.
#include <span>

#include "app/shell/notifier.h"
#include "app/viewers/viewer_types.h"
#include "platform/core/object.h"
#include "platform/core/types.h"

class CArchive;
class CChildFrame;
class CReportWriter;
class CTarnuDoc;

class CDocViewer : public CObject, public CNotifyRelay {
    DECLARE_DYNCREATE(CDocViewer)
public:
    // Type and flags 0xFFFF, no document.
    CDocViewer();
    // Stores type, flags and document; no frame yet.
    CDocViewer(ViewerType type, WORD flags, CTarnuDoc* pDoc);
    ~CDocViewer() override;
    CDocViewer(const CDocViewer&) = delete;
    CDocViewer& operator=(const CDocViewer&) = delete;

    // The viewer's own part of its saved-work record; empty in the base.
    void Serialize(CArchive& ar) override;
    // Re-reads the inputs from the document; empty in the base.
    virtual void Prepare();
    // Runs the analysis; empty in the base.
    virtual void Compute();
    // Brings the viewer's window to the front.
    virtual void Activate();
    // Captions the frame; empty in the base (derived viewers call SetTitleId or
    // SetTitle).
    virtual void UpdateTitle();
    // Writes the window's text report; empty in the base.
    virtual void Report(CReportWriter& writer);
    // Opens a viewer re-created from saved work: as Open, with the viewer's data read
    // before it computes.
    virtual void OpenFromArchive(CArchive& ar);
    // Opens a new viewer: computes and, with flags 0, makes its frame.
    virtual void Open();
    // Takes document data and window settings once, when the viewer opens; empty in
    // the base.
    virtual void InitFromDoc();

    // The factory: the viewer class of the type, unopened. Unknown types, types
    // whose class is not registered and failed allocations show "Command failed."
    // and give nullptr.
    static CDocViewer* CreateViewer(ViewerType type, WORD flags, CTarnuDoc* pDoc);
    // Factory, then Open; a window viewer whose frame could not be made is deleted.
    static CDocViewer* CreateAndOpen(ViewerType type, WORD flags, CTarnuDoc* pDoc);
    // Reads type and flags, factory, then OpenFromArchive; same deletion rule. Flags
    // other than 0 (no window viewer) throw CArchiveException before anything is made.
    static CDocViewer* LoadFromArchive(CArchive& ar, CTarnuDoc* pDoc);
    // Writes type, flags and the viewer's own part.
    void Store(CArchive& ar);

    void SetTitleId(UINT nID);
    // The frame's caption becomes the document's title, " - " and the text.
    void SetTitle(const char* text);

    // Sets the reopen bit of the program's start-up window list entry of the type's
    // start-up code.
    void MarkStartupWindowOpen();

    ViewerType GetType() const { return static_cast<ViewerType>(m_wType); }
    WORD GetFlags() const { return m_wFlags; }
    CChildFrame* GetFrame() const { return m_pFrame; }
    CTarnuDoc* GetDocument() const { return m_pDoc; }

private:
    friend class CChildFrame;
    friend class CTarnuDoc;
    // The steps of Open; with an archive the viewer's data is read before Compute.
    void OpenWith(CArchive* ar);
    // A window viewer that got no frame is deleted; nullptr then.
    static CDocViewer* DropIfUnframed(CDocViewer* viewer);

    WORD m_wType = 0xFFFF;
    WORD m_wFlags = 0xFFFF;
    CChildFrame* m_pFrame = nullptr;
    CTarnuDoc* m_pDoc = nullptr;
};

// Sets (or, with open false, clears) STARTUP_WINDOW_OPEN of the first entry (before the first
// 0 byte) whose low 6 bits are the code; false when no entry has it or the code is
// not positive.
bool MarkStartupWindowInList(std::span<BYTE> list, int code, bool open = true);
