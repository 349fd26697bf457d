/*
 * Mirrors lists of open documents into two submenus of registered menu resources. Each menu has a
 * static record with its document pointers, and the exported functions pass that record to the
 * shared add, rename and remove helpers. Those helpers update the list where needed and then
 * rebuild the whole submenu from it, so the items follow the list.
 */
#include "app/shell/document_menus.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

#include "app/documents/document_list.h"
#include "app/documents/tarnu_doc.h"
#include "app/shell/app_ids.h"
#include "platform/core/string_table.h"
#include "platform/ui/menu.h"

namespace {

struct DocumentMenu {
    UINT resource;
    // Zero-based submenu positions from the top of the resource's menu: {2, 9, 3} goes to submenu
    // 2, then 9 inside it, then 3. Inserting items ahead of them in the resource breaks the path.
    std::initializer_list<int> path;
    UINT firstId;
    UINT placeholderText;
    std::vector<CTarnuDoc*> docs;
};

DocumentMenu& LinkMenu() {
    static DocumentMenu menu{IDR_DATABASE, {2}, kLinkMenuFirstId, IDS_LINK_PLACEHOLDER, {}};
    return menu;
}

DocumentMenu& MergeMenu() {
    static DocumentMenu menu{IDR_EDITOR, {2, 9, 3}, kMergeMenuFirstId, IDS_MERGE_PLACEHOLDER, {}};
    return menu;
}

CMenu* FindSubMenu(const DocumentMenu& menu) {
    CMenu* current = CMenu::FromResource(menu.resource);
    for (const int position : menu.path) {
        if (!current)
            return nullptr;
        current = current->GetSubMenu(position);
    }
    return current;
}

// The submenu is made to hold exactly the listed documents, or the placeholder.
void Refill(DocumentMenu& menu) {
    CMenu* popup = FindSubMenu(menu);
    if (!popup || popup->GetMenuItemCount() < 0)
        return;
    // Deleting moves the later items up, so position 0 is the next one each time.
    while (popup->GetMenuItemCount() > 0)
        popup->DeleteMenu(0, MF_BYPOSITION);
    if (menu.docs.empty()) {
        const char* text = LookupString(menu.placeholderText);
        // The placeholder carries the id of the first document entry, so a handler for that id
        // must cope with an empty list.
        popup->AppendMenu(MF_STRING, menu.firstId, text ? text : "");
        return;
    }
    // Documents past the sixteenth stay in the list and appear once an earlier one is removed.
    const int shown = std::min(static_cast<int>(menu.docs.size()), kDocumentMenuMaxItems);
    for (int i = 0; i < shown; ++i)
        popup->AppendMenu(MF_STRING, menu.firstId + static_cast<UINT>(i),
                          menu.docs[static_cast<size_t>(i)]->GetTitle());
}

void Add(DocumentMenu& menu, CTarnuDoc* doc) {
    if (!doc || std::find(menu.docs.begin(), menu.docs.end(), doc) != menu.docs.end())
        return;
    menu.docs.push_back(doc);
    // Document-list order; a document not (yet) in the list goes last.
    std::stable_sort(menu.docs.begin(), menu.docs.end(), [](const CTarnuDoc* a, const CTarnuDoc* b) {
        const int ia = GetDocumentIndex(a);
        const int ib = GetDocumentIndex(b);
        // Index 0 means not listed and becomes the largest int, which sorts it last; the stable
        // sort keeps such documents in the order they were added.
        return (ia ? ia : 0x7FFFFFFF) < (ib ? ib : 0x7FFFFFFF);
    });
    Refill(menu);
}

void Rename(DocumentMenu& menu, CTarnuDoc* doc) {
    // The list stores no titles; refilling asks each document for its current one.
    if (std::find(menu.docs.begin(), menu.docs.end(), doc) != menu.docs.end())
        Refill(menu);
}

// The list holds plain pointers that the next refill dereferences, so a document must be removed
// before it is destroyed.
void Remove(DocumentMenu& menu, CTarnuDoc* doc) {
    const auto found = std::find(menu.docs.begin(), menu.docs.end(), doc);
    if (found == menu.docs.end())
        return;
    menu.docs.erase(found);
    Refill(menu);
}

}  // namespace

void AddSequenceToLinkMenu(CTarnuDoc* pDoc) {
    Add(LinkMenu(), pDoc);
}

void RenameSequenceInLinkMenu(CTarnuDoc* pDoc) {
    Rename(LinkMenu(), pDoc);
}

void RemoveSequenceFromLinkMenu(CTarnuDoc* pDoc) {
    Remove(LinkMenu(), pDoc);
}

void AddDatabaseToMergeMenu(CTarnuDoc* pDoc) {
    Add(MergeMenu(), pDoc);
}

void RenameDatabaseInMergeMenu(CTarnuDoc* pDoc) {
    Rename(MergeMenu(), pDoc);
}

void RemoveDatabaseFromMergeMenu(CTarnuDoc* pDoc) {
    Remove(MergeMenu(), pDoc);
}
