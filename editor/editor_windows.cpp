/*
 * Registers the editor's frame and view classes, its viewer under the name "CEditViewer", and its
 * menu, in one call.
 */
#include "editor/editor_windows.h"

#include "app/viewers/viewer_factory.h"
#include "editor/windows/edit_frame.h"
#include "editor/windows/edit_viewer.h"
#include "editor/windows/editor_menu.h"
#include "editor/windows/seq_edit_view.h"

void RegisterEditorWindows() {
    KeepWindowClasses({RUNTIME_CLASS(CEditFrame), RUNTIME_CLASS(CSeqEditView)});
    RegisterViewerClass("CEditViewer", MakeViewer<CEditViewer>);
    RegisterEditorMenu();
}
