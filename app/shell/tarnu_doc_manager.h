#pragma once
// The program's document templates, one class for all six resource ids. The
// templates make documents without windows; every window comes from a viewer, for
// which the template sets the frame and view classes of its type when asked.
#include "app/shell/app_ids.h"
#include "app/viewers/viewer_types.h"
#include "platform/ui/doc_template.h"

class CChildFrame;
class CDocViewer;
class CTarnuDoc;

class CTarnuDocManager : public CMultiDocTemplate {
    DECLARE_DYNAMIC(CTarnuDocManager)
public:
    // The document class of the id (none for 131 and 133); frame and view classes
    // only for the editor template.
    explicit CTarnuDocManager(UINT nIDResource);

    // Chooses the template that opens the path and opens it there.
    CDocument* OpenDocumentFile(const char* path, BOOL bMakeVisible = TRUE) override;
    // A document of the template's class, new (path null) or read from the file, with
    // its first windows; nullptr when it could not be made or read.
    CDocument* OpenOrCreateDocument(const char* path, BOOL bMakeVisible);
    // A *.tab file read into the current memory table of its sequence's document,
    // which is opened first when it is not open; that document, or nullptr.
    CDocument* OpenMemoryTable(const char* path, BOOL bMakeVisible);
    // New Sequence and New Database.
    void OpenNew();
    // Closes every document without asking, then reads the work file; refused (a
    // beep) while a computation runs.
    void OpenSavedWork(const char* path);

    // Sets the frame and view classes for windows of the type.
    void SelectViewerType(ViewerType type);
    // The viewer's frame, loaded and linked to the viewer; nullptr when it cannot be
    // made.
    CChildFrame* CreateViewerFrame(CTarnuDoc* pDoc, CDocViewer* pViewer);

    // Requests for the next open of a file, spent by it: the template id chosen in
    // the Open dialog's "Open as" box while its "All Files" filter was in force
    // (129 to 133; 0 none), and the open mode of a recent file (1 nucleic acid,
    // 2 protein, 4 database; 0 none), which wins over the box.
    static void SetOpenAsChoice(UINT nIDResource);
    static void RequestOpenMode(UINT mode);

    // The application's template of the id; nullptr when there is none.
    static CTarnuDocManager* FindTemplate(UINT nIDResource);
};
