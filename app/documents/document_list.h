#pragma once
// Every open document, in the order in which documents were added.
#include "platform/core/cstring.h"

class CTarnuDoc;

// Kinds of GetNthDocument and CountDocuments.
constexpr int DOC_KIND_ANY = 0;
constexpr int DOC_KIND_SEQUENCE = 1;  // CSequenceDoc and its classes
constexpr int DOC_KIND_DATABASE = 2;  // CDatabaseDoc

void AddToDocumentList(CTarnuDoc* pDoc);
// Removes the first entry holding the document.
void RemoveFromDocumentList(CTarnuDoc* pDoc);
// 1-based position in the list; 0 when absent.
int GetDocumentIndex(const CTarnuDoc* pDoc);
// The n-th document (counting from 1) of the kind, in list order; nullptr when there
// are fewer.
CTarnuDoc* GetNthDocument(int n, int kind);
// Open documents of the kind; 0 for an unknown kind.
int CountDocuments(int kind);
// The first document whose path name equals the text exactly; nullptr when none.
CTarnuDoc* FindDocumentByPath(const char* path);
// Whether the document is of the kind (by its runtime class).
bool IsDocumentOfKind(const CTarnuDoc* pDoc, int kind);
