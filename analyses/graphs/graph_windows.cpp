/*
 * One call registers what the graph windows are looked up by: the four view classes, a maker for
 * the viewer keyed by its class name, and four context menus keyed by 135 to 138. It has to run
 * before a graph window or its menu is asked for. The menus share command ids, so the style
 * switch, for example, is the same command in whichever menu it was picked.
 */
#include "analyses/graphs/graph_windows.h"

#include "analyses/graphs/graph_viewer.h"
#include "analyses/graphs/main_graph_view.h"
#include "analyses/graphs/stability_graph_views.h"
#include "app/viewers/viewer_factory.h"
#include "platform/ui/menu_resource.h"

namespace {

using menu::Item;
using menu::Popup;

// Built afresh for menus 135, 136 and 137, so their zoom commands cannot drift apart; 138 has no
// zoom.
MenuItem ZoomPopup() {
    return Popup("&Zoom", {Item("&1", ID_ZOOM_1), Item("&2", ID_ZOOM_2), Item("&3", ID_ZOOM_3)});
}

}  // namespace

void RegisterGraphWindows() {
    KeepWindowClasses({RUNTIME_CLASS(CMainGraphView), RUNTIME_CLASS(CInternalStabilityGraphView),
                       RUNTIME_CLASS(CSavedTarnuGraphView), RUNTIME_CLASS(CFrequencyView)});
    RegisterViewerClass("CGraphViewer", MakeViewer<CGraphViewer>);
    // The context menus: their first submenu pops up.
    RegisterMenuResource(
        135, {Popup("", {Popup("&Graph",
                               {Item("Melting &Temperature", ID_GRAPH_TM), Item("&Stability", ID_GRAPH_STABILITY_KIND),
                                Item("G&C%", ID_GRAPH_GC), Item("&Degeneracy", ID_GRAPH_DEGENERACY_KIND)}),
                         ZoomPopup(),
                         Popup("&Options", {Item("&Style", ID_GRAPH_STYLE), Item("Hide &Mean Value", ID_SHOW_MEAN),
                                            Item("Hide Threshold &Values", ID_SHOW_THRESHOLDS),
                                            Item("Hide &Translation", ID_SHOW_TRANSLATION),
                                            Popup("&Reading Frame", {Item("&1", ID_FRAME_1), Item("&2", ID_FRAME_2),
                                                                     Item("&3", ID_FRAME_3)})})})});
    // Unlike 135, this menu has no choice of graph kind, translation or reading frame, and it adds
    // the memory table switch.
    RegisterMenuResource(
        136, {Popup("", {ZoomPopup(),
                         Popup("&Options", {Item("&Style", ID_GRAPH_STYLE), Item("Hide &Mean Value", ID_SHOW_MEAN),
                                            Item("Hide Threshold &Values", ID_SHOW_THRESHOLDS),
                                            Item("Hide Memory &Table", ID_SHOW_TABLE_MARKS)})})});
    RegisterMenuResource(
        137, {Popup("", {ZoomPopup(),
                         Popup("&Options",
                               {Item("&Style", ID_GRAPH_STYLE), Item("Hide Threshold &Value", ID_SHOW_THRESHOLDS),
                                Item("Change Sequence &Frequency Data", ID_CHANGE_FREQUENCY_DATA)})})});
    // The unnamed outer popup stays even for a single command, because the first submenu is what
    // pops up.
    RegisterMenuResource(138, {Popup("", {Item("&Style", ID_GRAPH_STYLE)})});
}
