#pragma once
// The application's list of document templates, and the open and new that choose
// among them.
#include "platform/core/collections.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"

class CDocTemplate;
class CDocument;

class CDocManager {
public:
    CDocManager();
    // Deletes the templates.
    ~CDocManager();
    CDocManager(const CDocManager&) = delete;
    CDocManager& operator=(const CDocManager&) = delete;

    // Takes ownership; templates stay in the order they were added.
    void AddDocTemplate(CDocTemplate* pTemplate);
    POSITION GetFirstDocTemplatePosition() const { return m_templateList.GetHeadPosition(); }
    CDocTemplate* GetNextDocTemplate(POSITION& pos) const {
        return static_cast<CDocTemplate*>(m_templateList.GetNext(pos));
    }

    // A file one of the documents has open only activates that document's first
    // window; else the template that claims the file best (its filter extension),
    // or the first template, opens it. nullptr when nothing was opened.
    CDocument* OpenDocumentFile(const char* path);
    // A new document of the first template.
    void OnFileNew();
    void CloseAllDocuments(BOOL bEndSession);
    // Asks each changed document (SaveModified); FALSE as soon as one is cancelled.
    BOOL SaveAllModified();
    int GetOpenDocumentCount() const;
    // The open or save dialog with the filter of the given template (the dialog's
    // default) or of every template, then "All Files (*.*)"; TRUE on OK with the
    // chosen path in fileName.
    BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                          CDocTemplate* pTemplate);

private:
    CPtrList m_templateList;
};
