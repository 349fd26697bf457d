#pragma once
// Document templates: a resource id (document string, menu and accelerators) with
// the classes of the document, of its frames and of their views. A template makes
// documents and their frames and lists the documents it made.
#include <vector>

#include "platform/core/collections.h"
#include "platform/core/cstring.h"
#include "platform/ui/cmd_target.h"

class CDocument;
class CFrameWnd;

class CDocTemplate : public CCmdTarget {
    DECLARE_DYNAMIC(CDocTemplate)
public:
    // Fields of the document string, separated by '\n'.
    enum DocStringIndex {
        windowTitle,
        docName,  // base of the default titles of new documents
        fileNewName,
        filterName,  // e.g. "Nucleic Acid Files (*.seq)"
        filterExt,   // e.g. ".seq"
        regFileTypeId,
        regFileTypeName,
    };
    enum Confidence {
        noAttempt,
        maybeAttemptForeign,
        maybeAttemptNative,
        yesAttemptForeign,
        yesAttemptNative,
        yesAlreadyOpen
    };

    ~CDocTemplate() override;
    CDocTemplate(const CDocTemplate&) = delete;
    CDocTemplate& operator=(const CDocTemplate&) = delete;

    UINT GetResourceId() const { return m_nIDResource; }
    // The document string is the string-table entry of the resource id.
    BOOL GetDocString(CString& text, DocStringIndex index) const;

    // nullptr when the template has no document class or the object is no document.
    virtual CDocument* CreateNewDocument();
    // A frame of the frame class, loaded with the resource id and holding a view of
    // the view class for the document; nullptr when it cannot be made.
    virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
    virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);
    virtual CDocument* OpenDocumentFile(const char* path, BOOL bMakeVisible = TRUE) = 0;

    virtual void AddDocument(CDocument* pDoc);
    virtual void RemoveDocument(CDocument* pDoc);
    virtual POSITION GetFirstDocPosition() const = 0;
    virtual CDocument* GetNextDoc(POSITION& pos) const = 0;
    // True while pDoc is among the template's documents.
    bool HasDocument(const CDocument* pDoc) const;
    // The documents now open, for a loop whose calls may close some of them: an element
    // that went meanwhile is skipped with StillOpen.
    std::vector<CTargetRef<CDocument>> DocumentsNow() const;
    CDocument* StillOpen(const CTargetRef<CDocument>& ref) const;
    // The document name and a running number, for a new document.
    virtual void SetDefaultTitle(CDocument* pDoc) = 0;
    // yesAlreadyOpen (with the document) for a file one of its documents has open,
    // yesAttemptNative when the path ends in the filter extension.
    virtual Confidence MatchDocType(const char* path, CDocument*& rpDocMatch);
    // Closes every document of the template (changed ones are not offered for saving).
    void CloseAllDocuments(BOOL bEndSession);

    void SetFrameClass(const CRuntimeClass* pFrameClass) { m_pFrameClass = pFrameClass; }
    void SetViewClass(const CRuntimeClass* pViewClass) { m_pViewClass = pViewClass; }
    const CRuntimeClass* GetDocClass() const { return m_pDocClass; }
    const CRuntimeClass* GetFrameClass() const { return m_pFrameClass; }
    const CRuntimeClass* GetViewClass() const { return m_pViewClass; }

protected:
    CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                 const CRuntimeClass* pViewClass);

    UINT m_nIDResource;
    const CRuntimeClass* m_pDocClass;
    const CRuntimeClass* m_pFrameClass;
    const CRuntimeClass* m_pViewClass;
    CString m_strDocStrings;
};

// A template whose documents each have any number of MDI child frames.
class CMultiDocTemplate : public CDocTemplate {
    DECLARE_DYNAMIC(CMultiDocTemplate)
public:
    CMultiDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass, const CRuntimeClass* pFrameClass,
                      const CRuntimeClass* pViewClass);
    ~CMultiDocTemplate() override;

    // A new document (path null) or the file opened into a new document, with one
    // frame; nullptr when any step fails.
    CDocument* OpenDocumentFile(const char* path, BOOL bMakeVisible = TRUE) override;
    void AddDocument(CDocument* pDoc) override;
    void RemoveDocument(CDocument* pDoc) override;
    POSITION GetFirstDocPosition() const override { return m_docList.GetHeadPosition(); }
    CDocument* GetNextDoc(POSITION& pos) const override { return static_cast<CDocument*>(m_docList.GetNext(pos)); }
    void SetDefaultTitle(CDocument* pDoc) override;

    // Numbers the default titles of new documents.
    UINT m_nUntitledCount = 0;

protected:
    CPtrList m_docList;
};
