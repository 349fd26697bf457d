/*
 * Holds one constant table that ties each viewer type to its class names, caption, start-up code
 * and help context, and answers queries on it. A row is found by position: FindViewerTypeInfo
 * computes it from the type's number, and the start-up and help lookups go through that function,
 * so they share its range check. The editor test works on the number alone, without the table.
 */
#include "app/viewers/viewer_types.h"

#include <array>

namespace {

constexpr const char* kChildFrame = "CChildFrame";
constexpr const char* kEditFrame = "CEditFrame";
constexpr const char* kEditView = "CSeqEditView";

// The two rows before VT_MAIN_GRAPH are VT_PRINT and VT_DOCUMENT.
constexpr std::array<ViewerTypeInfo, 2 + kViewerTypeCount> kViewerTypes = {{
    {VT_PRINT, nullptr, "CPrtFrame", "CPrtView", 0, 0, 0},
    {VT_DOCUMENT, nullptr, "CCloseFrame", "CCloseView", 0, 0, 0x21003},
    {VT_MAIN_GRAPH, "CGraphViewer", kChildFrame, "CMainGraphView", 368, 10, 0x28041},
    {VT_STABILITY_CURRENT, "CGraphViewer", kChildFrame, "CInternalStabilityGraphView", 372, 8, 0x18044},
    {VT_STABILITY_UPPER, "CGraphViewer", kChildFrame, "CSavedTarnuGraphView", 373, 0, 0x18042},
    {VT_STABILITY_LOWER, "CGraphViewer", kChildFrame, "CSavedTarnuGraphView", 374, 0, 0x18042},
    {VT_FREQUENCIES, "CGraphViewer", kChildFrame, "CFrequencyView", 375, 6, 0x18045},
    {VT_INFO_CURRENT, "CCurrentTarnuViewer", kChildFrame, "CTarnuInfoView", 376, 2, 0x180AA},
    {VT_INFO_SELECTED, "CSelectedPrimersViewer", kChildFrame, "CTarnuInfoView", 377, 0, 0x1802D},
    {VT_DUPLEX_UPPER, "CDimerViewer", kChildFrame, "CMainDimerView", 378, 0, 0x1802E},
    {VT_DUPLEX_LOWER, "CDimerViewer", kChildFrame, "CMainDimerView", 379, 0, 0x1802F},
    {VT_DUPLEX_CURRENT, "CDimerViewer", kChildFrame, "CMainDimerView", 380, 4, 0x18030},
    {VT_DUPLEX_UPPER_LOWER, "CDimerViewer", kChildFrame, "CMainDimerView", 381, 0, 0x18031},
    {VT_HAIRPIN_UPPER, "CHairpinViewer", kChildFrame, "CMainHairpinView", 382, 0, 0x18032},
    {VT_HAIRPIN_LOWER, "CHairpinViewer", kChildFrame, "CMainHairpinView", 383, 0, 0x18033},
    {VT_HAIRPIN_CURRENT, "CHairpinViewer", kChildFrame, "CMainHairpinView", 384, 5, 0x18034},
    {VT_COMP_UPPER, "CCompositionViewer", kChildFrame, "CCompositionView", 385, 0, 0x18035},
    {VT_COMP_LOWER, "CCompositionViewer", kChildFrame, "CCompositionView", 386, 0, 0x18036},
    {VT_COMP_CURRENT, "CCompositionViewer", kChildFrame, "CCompositionView", 387, 3, 0x18037},
    {VT_COMP_SEQUENCE, "CCompositionViewer", kChildFrame, "CCompositionView", 388, 12, 0x18038},
    {VT_COMP_PRODUCT, "CCompositionViewer", kChildFrame, "CCompositionView", 389, 0, 0x18039},
    {VT_FPS_UPPER, "CFPSViewer", kChildFrame, "CFPSView", 390, 0, 0x1803A},
    {VT_FPS_LOWER, "CFPSViewer", kChildFrame, "CFPSView", 391, 0, 0x1803B},
    {VT_PCR, "CPCRViewer", kChildFrame, "CPCRView", 392, 0, 0x180A9},
    {VT_LCR, "CLCRViewer", "CLCRFrame", "CLCRView", 393, 9, 0x18040},
    {VT_HYBR_TIME, "CHybrViewer", kChildFrame, "CHybrView", 394, 7, 0x18046},
    {VT_CONCENTRATIONS, "CConcViewer", kChildFrame, "CConcView", 395, 1, 0x18047},
    {VT_MEMORY_TABLES, "CMemoryTablesViewer", kChildFrame, "CMemTablesView", 396, 11, 0x18050},
    {VT_MULTIPLEXING, "CMplxViewer", "CMultiplexingFrame", nullptr, 397, 0, 0x1803E},
    {VT_PRIMER_PAIRS, "CPrimerPairsViewer", kChildFrame, "CPairsView", 398, 0, 0x1803D},
    {VT_PAIRS_MULTIPLEXING, "CPrimerPairsViewer", kChildFrame, "CPairsView", 399, 0, 0x21002},
    {VT_SELECTED_TARNUS, "CSelectedTarnusViewer", kChildFrame, "CSelectedTarnusView", 400, 0, 0x1803C},
    {VT_SEARCH_DATA, "CSearchDataViewer", kChildFrame, "CSearchDataView", 401, 0, 0x18055},
    {VT_RESTR_TABLE, "CRestrTableViewer", kChildFrame, "CRestrMainTableView", 402, 0, 0x1804E},
    {VT_RESTR_PROT_TABLE, "CProtTableViewer", kChildFrame, "CProtMainTableView", 403, 0, 0x1804F},
    {VT_RESTR_MAP, "CRestrMapViewer", kChildFrame, "CRestrMainMapView", 404, 0, 0x1804E},
    {VT_RESTR_PROT_MAP, "CProtMapViewer", kChildFrame, "CProtMainMapView", 405, 0, 0x1804F},
    {VT_TABLE_R1, "CMemoryTablesViewer", nullptr, nullptr, 0, 0, 0x10000},
    {VT_TABLE_R2, "CMemoryTablesViewer", nullptr, nullptr, 0, 0, 0x10000},
    {VT_TABLE_R3, "CMemoryTablesViewer", nullptr, nullptr, 0, 0, 0x10000},
    {VT_EDIT_SEQUENCE, "CEditViewer", kEditFrame, kEditView, 406, 0, 0x21001},
    {VT_EDIT_UPPER, "CEditViewer", kEditFrame, kEditView, 407, 0, 0x21001},
    {VT_EDIT_LOWER, "CEditViewer", kEditFrame, kEditView, 408, 0, 0x21001},
    {VT_EDIT_NEW, "CEditViewer", kEditFrame, kEditView, 406, 0, 0x21001},
    {VT_REPORT_NUCLEIC, "CEditViewer", nullptr, nullptr, 0, 0, 0x10000},
    {VT_REPORT_PROTEIN, "CEditViewer", nullptr, nullptr, 0, 0, 0x10000},
    {VT_REPORT_BOTH, "CEditViewer", nullptr, nullptr, 0, 0, 0x10000},
    {VT_DATABASE, "CDatabaseViewer", kChildFrame, "CDatabaseView", 461, 0, 0x21000},
}};
// The array's length is fixed at 2 + 46 = 48. A row too many does not compile, and a row too few
// leaves the last element zeroed, with type 0 instead of 45, which fails here. Only the last row
// is compared, so a new type's row has to be put at the place of its number by hand.
static_assert(kViewerTypes.back().type == kLastViewerType, "one row per viewer type, in type order");

}  // namespace

// The result points into the constant table, so it stays valid for the whole run and the caller
// does not free it.
const ViewerTypeInfo* FindViewerTypeInfo(ViewerType type) {
    // Rows are in type order from VT_PRINT; -1 has none.
    if (type < VT_PRINT || type > kLastViewerType || type == -1)
        return nullptr;
    // Negative types count from VT_PRINT and the others skip the two rows in front: -3 gives 0, -2
    // gives 1, 0 gives 2 and 45 gives 47, the last row. The number -1 has no row, so one formula
    // cannot serve both sides.
    const std::size_t index = type < 0 ? static_cast<std::size_t>(type - VT_PRINT) : static_cast<std::size_t>(type) + 2;
    return &kViewerTypes[index];
}

// A 0 can mean a type outside the table as well as a row without a code, such as VT_PCR;
// VT_CONCENTRATIONS gives 1.
int GetStartupWindowCode(ViewerType type) {
    const ViewerTypeInfo* info = FindViewerTypeInfo(type);
    return info ? info->startupCode : 0;
}

// Types can share a context: the four editor types all give 0x21001, so a context does not
// identify its type.
UINT GetViewerHelpContext(ViewerType type) {
    const ViewerTypeInfo* info = FindViewerTypeInfo(type);
    return info ? info->helpContext : 0;
}

// Relies on the four editor types having consecutive numbers, 38 to 41. The report types 42 to 44
// name the same CEditViewer class but have no frame, so they stay outside the range.
bool IsEditorWindowType(ViewerType type) {
    return type >= VT_EDIT_SEQUENCE && type <= VT_EDIT_NEW;
}
