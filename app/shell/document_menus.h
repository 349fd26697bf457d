#pragma once
// The two menus that list open documents: the database window's "&Link" submenu
// (one item per sequence document that came from a file, ids from 32864) and the
// editor's "Merge &with" > "&Database" submenu (one item per database, ids from
// 32966). Items follow the order of the document list; an empty submenu shows its
// placeholder item. At most 16 documents are listed (the commands' id range); a
// menu that is not registered is left alone.
class CTarnuDoc;

constexpr unsigned kLinkMenuFirstId = 32864;
constexpr unsigned kMergeMenuFirstId = 32966;
constexpr int kDocumentMenuMaxItems = 16;

void AddSequenceToLinkMenu(CTarnuDoc* pDoc);
void RenameSequenceInLinkMenu(CTarnuDoc* pDoc);
void RemoveSequenceFromLinkMenu(CTarnuDoc* pDoc);
void AddDatabaseToMergeMenu(CTarnuDoc* pDoc);
void RenameDatabaseInMergeMenu(CTarnuDoc* pDoc);
void RemoveDatabaseFromMergeMenu(CTarnuDoc* pDoc);
