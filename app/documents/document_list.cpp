/*
 * Keeps a program-wide list of documents in the order they were added and finds them by position,
 * kind or path. The list holds plain pointers and does not own them, so a document must be removed
 * before it is destroyed, or later lookups would touch freed memory.
 */
#include "app/documents/document_list.h"

#include "app/documents/tarnu_doc.h"
#include "platform/core/collections.h"

namespace {

// Built on first use, so it is ready even for callers that run during static initialisation.
CPtrList& Documents() {
    static CPtrList documents(10);
    return documents;
}

// The document classes live in the layers above; they are known by their runtime
// class names.
const char* ClassNameOfKind(int kind) {
    switch (kind) {
        case DOC_KIND_SEQUENCE: return "CSequenceDoc";
        case DOC_KIND_DATABASE: return "CDatabaseDoc";
        default: return nullptr;
    }
}

}  // namespace

bool IsDocumentOfKind(const CTarnuDoc* pDoc, int kind) {
    if (!pDoc)
        return false;
    if (kind == DOC_KIND_ANY)
        return true;
    const CRuntimeClass* cls = CRuntimeClass::FromName(ClassNameOfKind(kind));
    return cls && pDoc->IsKindOf(cls);
}

void AddToDocumentList(CTarnuDoc* pDoc) {
    if (pDoc)
        Documents().AddTail(pDoc);
}

void RemoveFromDocumentList(CTarnuDoc* pDoc) {
    // A document that is not listed is ignored.
    if (POSITION pos = Documents().Find(pDoc))
        Documents().RemoveAt(pos);
}

// Positions count from 1, which leaves 0 to mean "not listed".
int GetDocumentIndex(const CTarnuDoc* pDoc) {
    int index = 1;
    for (POSITION pos = Documents().GetHeadPosition(); pos; ++index)
        if (Documents().GetNext(pos) == pDoc)
            return index;
    return 0;
}

CTarnuDoc* GetNthDocument(int n, int kind) {
    for (POSITION pos = Documents().GetHeadPosition(); pos;) {
        auto* doc = static_cast<CTarnuDoc*>(Documents().GetNext(pos));
        // n drops only on a document of the kind: in sequence, database, sequence, n = 2 finds the
        // third. An n below 1 finds nothing.
        if (IsDocumentOfKind(doc, kind) && --n == 0)
            return doc;
    }
    return nullptr;
}

int CountDocuments(int kind) {
    // An unknown kind counts as 0 without any class lookup.
    if (kind != DOC_KIND_ANY && !ClassNameOfKind(kind))
        return 0;
    int count = 0;
    for (POSITION pos = Documents().GetHeadPosition(); pos;)
        if (IsDocumentOfKind(static_cast<CTarnuDoc*>(Documents().GetNext(pos)), kind))
            ++count;
    return count;
}

CTarnuDoc* FindDocumentByPath(const char* path) {
    const CString target(path);
    for (POSITION pos = Documents().GetHeadPosition(); pos;) {
        auto* doc = static_cast<CTarnuDoc*>(Documents().GetNext(pos));
        if (doc->GetPathName() == target)
            return doc;
    }
    return nullptr;
}
