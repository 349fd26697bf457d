/*
 * Builds the menu bar and the shortcut table of the main window and files both with the resource
 * registry under one id. The two tables are joined only by their command ids, so one command can
 * be reached by item and by key.
 */
#include "app/shell/main_menu.h"

#include "app/shell/app_ids.h"
#include "platform/ui/framework_ids.h"

using menu::Item;
using menu::Popup;
using menu::Separator;

// The text after a tab names the item's key for the reader; the key itself is listed again in
// MainFrameAccelerators.
MenuResource MainFrameMenu() {
    return {
        Popup("&File",
              {Item("&New Sequence\tCtrl+N", ID_FILE_NEW_SEQUENCE), Item("New &Database\tAlt+N", ID_FILE_NEW_DATABASE),
               Item("&Open...\tCtrl+O", ID_FILE_OPEN), Separator(),
               Popup("Save", {Item("Your &Work...", ID_FILE_SAVE_WORK)}), Separator(),
               Item("P&rint Setup...", ID_FILE_PRINT_SETUP), Item("Prin&t/Save Options...", ID_PRINT_SAVE_OPTIONS),
               Separator(), Popup("Reset", {Item("Original De&faults", ID_ORIGINAL_DEFAULTS)}), Separator(),
               Item("Recent File", ID_FILE_MRU_FIRST), Separator(), Item("E&xit", ID_APP_EXIT)}),
        Popup("&Change",
              {Item("Current Tarnu &Length...\tF9", ID_CHANGE_TARNU_LENGTH),
               Item("&Non-Search Parameters...", ID_NON_SEARCH_PARAMETERS), Separator(),
               Popup("Rev. Translate Method",
                     {Item("&Lathe", ID_RT_LATHE), Item("&Inosine", ID_RT_INOSINE),
                      Item("&Degenerate", ID_RT_DEGENERATE), Item("&Codon Table", ID_RT_CODON_TABLE)}),
               Item("&Codon Table...", ID_CODON_TABLE), Separator(), Item("&Preferences...", ID_PREFERENCES)}),
        Popup("&View", {Item("&Toolbar", ID_VIEW_TOOLBAR), Item("&Status Bar", ID_VIEW_STATUS_BAR)}),
        Popup("&Help", {Item("&Help Topics", ID_HELP_FINDER), Item("&About TARNU...", ID_APP_ABOUT)}),
    };
}

// MainFrameMenu shows four keys, Ctrl+N, Alt+N, Ctrl+O and F9, and each has its row here with the
// same id. A key changed in one table has to be changed in the other.
AcceleratorResource MainFrameAccelerators() {
    return {
        {"Ctrl+N", ID_FILE_NEW_SEQUENCE},
        {"Alt+N", ID_FILE_NEW_DATABASE},
        {"Ctrl+O", ID_FILE_OPEN},
        {"F9", ID_CHANGE_TARNU_LENGTH},
    };
}

// CTarnuApp::InitInstance calls this before it loads the frame with the same id.
void RegisterMainFrameMenu() {
    RegisterMenuResource(IDR_MAINFRAME, MainFrameMenu());
    RegisterAcceleratorResource(IDR_MAINFRAME, MainFrameAccelerators());
}
