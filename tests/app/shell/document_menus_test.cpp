// The Link and Merge menus follow the open documents: one item per document in the
// order of the document list, renumbered when one goes, the placeholder when none.
#include "app/shell/document_menus.h"
#include "app_test_support.h"
#include "platform/ui/menu.h"

namespace {

using menu::Item;
using menu::Popup;

// Reads by position, so the result shows the order as well as the texts and ids. A null menu gives
// an empty list.
std::vector<std::pair<std::string, UINT>> Items(CMenu* menu) {
    std::vector<std::pair<std::string, UINT>> items;
    for (int i = 0; menu && i < menu->GetMenuItemCount(); ++i) {
        CString text;
        menu->GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
        items.emplace_back(text.c_str(), menu->GetMenuItemID(i));
    }
    return items;
}

// Registers small menus in which the Link and Merge popups sit at the positions that Link() and
// Merge() walk through. The tests then change them through the document calls and read them back
// with Items.
class DocumentMenusTest : public DocumentFixture {
protected:
    void SetUp() override {
        DocumentFixture::SetUp();
        RegisterMenuResource(IDR_DATABASE, {Popup("&File", {}), Popup("&Edit", {}),
                                            Popup("&Link", {Item("Sequence File", kLinkMenuFirstId)})});
        // Ten entries are needed because the Merge popup is looked up at index 9, and within it
        // the database list at index 3. The other entries only fill the places before them.
        std::vector<MenuItem> edit(10, Item("x", 0));
        edit[9] = Popup("Merge &with", {Item("a", 0), Item("b", 0), Item("c", 0),
                                        Popup("&Database", {Item("Database", kMergeMenuFirstId)})});
        RegisterMenuResource(IDR_EDITOR, {Popup("&File", {}), Popup("&Edit", {}), Popup("&Tools", edit)});
    }
    // Fetches the menu by its resource on each call, so it sees the changes made to the registered
    // menu.
    static CMenu* Link() { return CMenu::FromResource(IDR_DATABASE)->GetSubMenu(2); }
    static CMenu* Merge() { return CMenu::FromResource(IDR_EDITOR)->GetSubMenu(2)->GetSubMenu(9)->GetSubMenu(3); }
};

using Entries = std::vector<std::pair<std::string, UINT>>;

TEST_F(DocumentMenusTest, TheLinkMenuListsTheSequencesInListOrder) {
    CTarnuDoc* a = OpenSequence("/work/a.seq");
    CTarnuDoc* b = OpenSequence("/work/b.seq");
    CTarnuDoc* c = OpenSequence("/work/c.seq");
    ASSERT_TRUE(a && b && c);
    // Added out of order, listed in the order of the document list.
    AddSequenceToLinkMenu(c);
    AddSequenceToLinkMenu(a);
    // The ids follow the position in the menu, not the document: c has 32865 here and moves to
    // 32866 once b is listed before it.
    EXPECT_EQ(Items(Link()), (Entries{{"a.seq", 32864}, {"c.seq", 32865}}));
    AddSequenceToLinkMenu(b);
    // Adding a sequence that is already listed must not give it a second item.
    AddSequenceToLinkMenu(b);
    EXPECT_EQ(Items(Link()), (Entries{{"a.seq", 32864}, {"b.seq", 32865}, {"c.seq", 32866}}));
    b->SetTitle("renamed");
    RenameSequenceInLinkMenu(b);
    // A new title changes the text only; the position and id stay.
    EXPECT_EQ(Items(Link())[1], (std::pair<std::string, UINT>{"renamed", 32865}));
    RemoveSequenceFromLinkMenu(a);
    EXPECT_EQ(Items(Link()), (Entries{{"renamed", 32864}, {"c.seq", 32865}}));
    // A document that goes without its close leaves the menu too.
    c->OnCloseDocument();
    EXPECT_EQ(Items(Link()), (Entries{{"renamed", 32864}}));
    RemoveSequenceFromLinkMenu(b);
    EXPECT_EQ(Items(Link()), (Entries{{"Sequence File", 32864}}));
}

TEST_F(DocumentMenusTest, TheMergeMenuListsTheDatabases) {
    auto* first = dynamic_cast<CTarnuDoc*>(Template(IDR_DATABASE)->OpenOrCreateDocument(nullptr, TRUE));
    auto* second = dynamic_cast<CTarnuDoc*>(Template(IDR_DATABASE)->OpenOrCreateDocument(nullptr, TRUE));
    ASSERT_TRUE(first && second);
    AddDatabaseToMergeMenu(first);
    AddDatabaseToMergeMenu(second);
    // The titles of new databases are taken from the documents, as the test does not set them.
    // When the first is removed, the second moves from 32967 to 32966.
    EXPECT_EQ(Items(Merge()), (Entries{{first->GetTitle().c_str(), 32966}, {second->GetTitle().c_str(), 32967}}));
    RemoveDatabaseFromMergeMenu(first);
    EXPECT_EQ(Items(Merge()), (Entries{{second->GetTitle().c_str(), 32966}}));
    RemoveDatabaseFromMergeMenu(second);
    EXPECT_EQ(Items(Merge()), (Entries{{"Database", 32966}}));
}

TEST_F(DocumentMenusTest, AtMostSixteenAreListedAndMissingMenusAreLeftAlone) {
    std::vector<CTarnuDoc*> docs;
    for (int i = 0; i < 18; ++i) {
        docs.push_back(OpenSequence(("/work/s" + std::to_string(i) + ".seq").c_str()));
        ASSERT_NE(docs.back(), nullptr);
        AddSequenceToLinkMenu(docs.back());
    }
    const Entries items = Items(Link());
    ASSERT_EQ(items.size(), 16u);
    // Ids run from 32864 to 32864 + 15 = 32879, so s15 is the last listed and s16 and s17 have no
    // item.
    EXPECT_EQ(items.back(), (std::pair<std::string, UINT>{"s15.seq", 32879}));
    // Also removes the two that were not listed at that limit, which must do no harm and still end
    // with the placeholder.
    for (CTarnuDoc* doc : docs)
        RemoveSequenceFromLinkMenu(doc);
    EXPECT_EQ(Items(Link()), (Entries{{"Sequence File", 32864}}));

    // This editor menu has no third popup, so the way to the Merge list ends early. Nothing is
    // compared afterwards: the test passes if both calls return.
    RegisterMenuResource(IDR_EDITOR, {Popup("&File", {})});
    AddDatabaseToMergeMenu(docs.front());
    RemoveDatabaseFromMergeMenu(docs.front());
}

}  // namespace
