/*
 * Builds the menu bar and the key table of the database window in memory and registers them,
 * together with the window classes, the viewer and the record dialog. The two builder functions
 * keep no state, and RegisterDatabaseWindows files both results under IDR_DATABASE, the id that
 * ties menu and keys to the same kind of window. Commands travel by id: a menu item and a key with
 * the same id ask for the same command, so a new command needs an id here and a handler in one of
 * the classes that receive it.
 */
#include "database/database_windows.h"

#include "app/shell/app_ids.h"
#include "app/shell/document_menus.h"
#include "app/viewers/viewer_factory.h"
#include "database/database_doc.h"
#include "database/database_ids.h"
#include "database/database_view.h"
#include "database/database_viewer.h"
#include "database/db_header_view.h"
#include "database/db_list_view.h"
#include "database/db_record_dlg.h"
#include "platform/ui/framework_ids.h"
#include "platform/ui/menu_resource.h"

namespace {

using menu::Item;
using menu::Popup;
using menu::Separator;

// The text after a tab is just what the menu shows as the shortcut and binds no key; the binding
// is made in DatabaseAccelerators. Del and Space Bar have no entry there, because
// CDBListView::OnKeyDown acts on them when the list gets the key.
MenuResource DatabaseMenu() {
    return {
        Popup("&File", {Item("&New Sequence\tCtrl+N", ID_FILE_NEW_SEQUENCE),
                        Item("New &Database\tAlt+N", ID_FILE_NEW_DATABASE),
                        Item("&Open...\tCtrl+O", ID_FILE_OPEN),
                        Item("&Close\tCtrl+W", ID_FILE_CLOSE),
                        Separator(),
                        Item("&Save\tCtrl+S", ID_FILE_SAVE),
                        Item("Save &As...", ID_FILE_SAVE_AS),
                        Item("Save &Data\tF2", ID_FILE_SAVE_DATA),
                        Item("Save Your &Work...", ID_FILE_SAVE_WORK),
                        Item("&Revert", ID_REVERT),
                        Separator(),
                        Item("&Print...\tCtrl+P", ID_FILE_PRINT),
                        Item("Print Pre&view", ID_FILE_PRINT_PREVIEW),
                        Item("P&rint Setup...", ID_FILE_PRINT_SETUP),
                        Item("Prin&t/Save Options...", ID_PRINT_SAVE_OPTIONS),
                        Separator(),
                        Item("Original De&faults", ID_ORIGINAL_DEFAULTS),
                        Separator(),
                        Item("Recent File", ID_FILE_MRU_FIRST),
                        Separator(),
                        Item("E&xit", ID_APP_EXIT)}),
        Popup("&Edit", {Item("&Undo\tCtrl+Z", ID_DB_UNDO), Separator(), Item("Cu&t\tCtrl+X", ID_DB_CUT),
                        Item("&Copy\tCtrl+C", ID_DB_COPY), Item("&Paste\tCtrl+V", ID_DB_PASTE),
                        Item("&Delete\tDel", ID_DB_DELETE), Separator(), Item("Select A&ll\tCtrl+A", ID_DB_SELECT_ALL),
                        Separator(), Item("&Add...", ID_DB_ADD), Item("&Modify...", ID_DB_MODIFY),
                        Item("Re&number", ID_DB_RENUMBER)}),
        Popup("&Link", {Item("", kLinkMenuFirstId)}),
        Popup("&Tarnus",
              {Popup("Priming &Efficiency", {Item("&Selected Tarnunucleotides", ID_DB_CHECK_SELECTED),
                                             Item("&All Tarnunucleotides", ID_DB_CHECK_ALL)}),
               Item("&Multiplex", ID_DB_MULTIPLEX), Item("&Deselect Multiplex", ID_DB_DESELECT_MULTIPLEX), Separator(),
               Popup("&Copy from Sequence",
                     {Item("&Upper Primer", ID_DB_COPY_UPPER), Item("&Lower Primer", ID_DB_COPY_LOWER),
                      Item("&Multiplexed Primers", ID_DB_COPY_MULTIPLEXED), Item("LCR &Tarnus", ID_DB_COPY_LCR)}),
               Popup("Select &as",
                     {Item("&Upper Primer", ID_DB_SELECT_UPPER), Item("&Lower Primer", ID_DB_SELECT_LOWER)}),
               Separator(), Item("&Select\t<Space Bar>", ID_DB_SELECT_MARK), Separator(),
               Popup("E&xport", {Item("&Order Form", ID_DB_ORDER_FORM), Item("&Memory Table", ID_DB_MEMORY_TABLE)})}),
        Popup("&Window", {Item("&Cascade", ID_WINDOW_CASCADE), Item("&Tile", ID_WINDOW_TILE_HORZ),
                          Item("&Arrange Icons", ID_WINDOW_ARRANGE)}),
        Popup("&Help", {Item("&Help Topics", ID_HELP_FINDER), Item("&About TARNU...", ID_APP_ABOUT)}),
    };
}

// A shortcut changed here has to be changed in the menu text as well, since nothing but the
// command id joins the two tables.
AcceleratorResource DatabaseAccelerators() {
    return {
        {"Ctrl+N", ID_FILE_NEW_SEQUENCE}, {"Alt+N", ID_FILE_NEW_DATABASE}, {"Ctrl+O", ID_FILE_OPEN},
        {"Ctrl+W", ID_FILE_CLOSE},        {"Ctrl+S", ID_FILE_SAVE},        {"F2", ID_FILE_SAVE_DATA},
        {"Ctrl+P", ID_FILE_PRINT},        {"Ctrl+Z", ID_DB_UNDO},          {"Ctrl+X", ID_DB_CUT},
        {"Ctrl+C", ID_DB_COPY},           {"Ctrl+V", ID_DB_PASTE},         {"Ctrl+A", ID_DB_SELECT_ALL},
    };
}

}  // namespace

void RegisterDatabaseWindows() {
    KeepWindowClasses({RUNTIME_CLASS(CDatabaseDoc), RUNTIME_CLASS(CDatabaseView), RUNTIME_CLASS(CDBHeaderView),
                       RUNTIME_CLASS(CDBListView)});
    RegisterViewerClass("CDatabaseViewer", MakeViewer<CDatabaseViewer>);
    RegisterMenuResource(IDR_DATABASE, DatabaseMenu());
    RegisterAcceleratorResource(IDR_DATABASE, DatabaseAccelerators());
    // The dialog is handed over as a function, so the list view does not depend on it. Until this
    // line has run, AddRecord and ModifyRecord find no editor and leave the list as it is.
    CDBListView::SetRecordEditor(RunRecordDialog);
}
