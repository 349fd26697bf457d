/*
 * Builds the edit window's menu and its keyboard table, and registers both under one resource id.
 * The menu is a nested value of popups, items and separators, each item carrying the command id it
 * sends. The keyboard table is a separate list that names the same ids, so a key and its menu item
 * end in the same command. Nothing here handles a command or sets check marks; the two builders
 * only return data, and the registering function hands it to the resource store.
 */
#include "editor/windows/editor_menu.h"

#include "app/shell/app_ids.h"
#include "editor/editor_ids.h"
#include "platform/ui/framework_ids.h"

using menu::Item;
using menu::Popup;
using menu::Separator;

// The text after a tab in an item is display only: the key itself works through
// EditorAccelerators, so a shortcut has to be changed in both places. Separators count as
// positions too. In the Sequence popup the entries run from Accept at 0 through the first
// separator at 4 to Current Tarnu Position at 8, which puts the merge popup at 9; an entry added
// or removed above it would shift that number.
MenuResource EditorMenu() {
    return {
        Popup("&File", {Item("&New Sequence\tCtrl+N", ID_FILE_NEW_SEQUENCE),
                        Item("New &Database\tAlt+N", ID_FILE_NEW_DATABASE), Item("&Open...\tCtrl+O", ID_FILE_OPEN),
                        Item("&Close\tCtrl+W", ID_FILE_CLOSE), Separator(), Item("&Save\tAlt+S", ID_FILE_SAVE),
                        Item("&Print...\tCtrl+P", ID_FILE_PRINT), Separator(), Item("E&xit", ID_APP_EXIT)}),
        Popup("&Edit",
              {Item("&Undo\tCtrl+Z", ID_EDIT_UNDO), Separator(), Item("Cu&t\tCtrl+X", ID_EDIT_CUT),
               Item("&Copy\tCtrl+C", ID_EDIT_COPY), Item("&Paste\tCtrl+V", ID_EDIT_PASTE),
               Item("&Delete\tDel", ID_EDIT_CLEAR), Separator(), Item("Select A&ll\tCtrl+A", ID_EDIT_SELECT_ALL)}),
        // The "Merge &with" popup stands at position 9 and its "&Database" at 3: the
        // application keeps the open databases there.
        Popup("&Sequence",
              {Item("&Accept\t<Enter>", ID_EDITOR_ACCEPT),
               Item("Accept and &Close\tShift+<Enter>", ID_EDITOR_ACCEPT_CLOSE),
               Item("&Discard and Close", ID_EDITOR_DISCARD_CLOSE),
               Item("&Revert to Previous Sequence", ID_EDITOR_REVERT),
               Separator(),
               Item("&Find...\tCtrl+F", ID_EDITOR_FIND),
               Item("Find &Next\tF3", ID_EDITOR_FIND_NEXT),
               Item("Position...", ID_GOTO_POSITION),
               Item("&Current Tarnu Position", ID_GOTO_CURRENT),
               Popup("Merge &with", {Item("&Current Tarnu", ID_MERGE_CURRENT), Item("&Upper Primer", ID_MERGE_UPPER),
                                     Item("&Lower Primer", ID_MERGE_LOWER),
                                     Popup("&Database", {Item("Database", ID_MERGE_DATABASE_FIRST)}),
                                     Item("&File...", ID_MERGE_FILE)}),
               Separator(),
               Item("&Strands", ID_STRANDS),
               Item("&DNA to RNA", ID_EDITOR_DNA_RNA),
               Separator(),
               Popup("Reading &Frame",
                     {Item("&1", ID_EDITOR_FRAME_1), Item("&2", ID_EDITOR_FRAME_2), Item("&3", ID_EDITOR_FRAME_3)}),
               Popup("Rev. Translate Method",
                     {Item("&Lathe", ID_RT_LATHE), Item("&Inosine", ID_RT_INOSINE),
                      Item("&Degenerate", ID_RT_DEGENERATE), Item("&Codon Table", ID_RT_CODON_TABLE)}),
               Item("&Codon Table...", ID_CODON_TABLE),
               Popup("Reverse &Translate",
                     {Item("Entire &Sequence", ID_RETRANSLATE_ALL), Item("Selected &Block", ID_RETRANSLATE_BLOCK)}),
               Separator(),
               Popup("&Group by", {Item("&Off", ID_GROUP_OFF), Item("&3", ID_GROUP_3), Item("&5", ID_GROUP_5),
                                   Item("&10", ID_GROUP_10)}),
               Item("Overwri&te\t<Insert>", ID_OVERWRITE),
               Item("&Sound On", ID_READBACK),
               Item("Read&back On", ID_TYPING_ECHO),
               Separator(),
               Item("&Full Screen Edit", ID_FULL_SCREEN),
               Item("&Mutagenesis", ID_MUTAGENESIS),
               Separator(),
               Item("&Nucleic Acid", ID_NUCLEIC_MODE),
               Item("Pr&otein", ID_PROTEIN_MODE)}),
        Popup("&View", {Item("&Toolbar", ID_VIEW_TOOLBAR), Item("&Status Bar", ID_VIEW_STATUS_BAR)}),
        Popup("&Window", {Item("&Cascade", ID_WINDOW_CASCADE), Item("&Tile", ID_WINDOW_TILE_HORZ),
                          Item("&Arrange Icons", ID_WINDOW_ARRANGE)}),
        Popup("&Help", {Item("&Help Topics", ID_HELP_FINDER), Item("&About TARNU...", ID_APP_ABOUT)}),
    };
}

// Each shortcut shown in the menu has its entry here, though the spelling differs: the menu's
// <Enter> is Return and its <Insert> is Ins. F9 is the one key without a menu item, so this table
// is the only place in the two lists where its command appears. Return and Shift+Return are
// accelerators, so they arrive as commands and not as typed characters.
AcceleratorResource EditorAccelerators() {
    return {
        {"Ctrl+A", ID_EDIT_SELECT_ALL},
        {"Ctrl+C", ID_EDIT_COPY},
        {"Ctrl+F", ID_EDITOR_FIND},
        {"Ctrl+V", ID_EDIT_PASTE},
        {"Ctrl+X", ID_EDIT_CUT},
        {"Ctrl+Z", ID_EDIT_UNDO},
        {"Del", ID_EDIT_CLEAR},
        {"F3", ID_EDITOR_FIND_NEXT},
        {"Ins", ID_OVERWRITE},
        {"Return", ID_EDITOR_ACCEPT},
        {"Shift+Return", ID_EDITOR_ACCEPT_CLOSE},
        {"Ctrl+N", ID_FILE_NEW_SEQUENCE},
        {"Alt+N", ID_FILE_NEW_DATABASE},
        {"Ctrl+O", ID_FILE_OPEN},
        {"Ctrl+P", ID_FILE_PRINT},
        {"Alt+S", ID_FILE_SAVE},
        {"Ctrl+W", ID_FILE_CLOSE},
        {"F9", ID_CHANGE_TARNU_LENGTH},
    };
}

// Both resources go under the same id, because the editor template finds its menu and its
// accelerators by that one number. They have to be registered before anything looks the id up.
void RegisterEditorMenu() {
    RegisterMenuResource(IDR_EDITOR, EditorMenu());
    RegisterAcceleratorResource(IDR_EDITOR, EditorAccelerators());
}
