#pragma once
// The kinds of windows a document shows (and of the reports written without a
// window), with the classes that make them, their captions, their start-up window
// codes and their help contexts.
#include <cstdint>

#include "chemistry/settings/window_settings.h"
#include "platform/core/types.h"

using ViewerType = std::int16_t;

constexpr ViewerType VT_PRINT = -3;
constexpr ViewerType VT_DOCUMENT = -2;
constexpr ViewerType VT_MAIN_GRAPH = 0;
constexpr ViewerType VT_STABILITY_CURRENT = 1;
constexpr ViewerType VT_STABILITY_UPPER = 2;
constexpr ViewerType VT_STABILITY_LOWER = 3;
constexpr ViewerType VT_FREQUENCIES = 4;
constexpr ViewerType VT_INFO_CURRENT = 5;
constexpr ViewerType VT_INFO_SELECTED = 6;
constexpr ViewerType VT_DUPLEX_UPPER = 7;
constexpr ViewerType VT_DUPLEX_LOWER = 8;
constexpr ViewerType VT_DUPLEX_CURRENT = 9;
constexpr ViewerType VT_DUPLEX_UPPER_LOWER = 10;
constexpr ViewerType VT_HAIRPIN_UPPER = 11;
constexpr ViewerType VT_HAIRPIN_LOWER = 12;
constexpr ViewerType VT_HAIRPIN_CURRENT = 13;
constexpr ViewerType VT_COMP_UPPER = 14;
constexpr ViewerType VT_COMP_LOWER = 15;
constexpr ViewerType VT_COMP_CURRENT = 16;
constexpr ViewerType VT_COMP_SEQUENCE = 17;
constexpr ViewerType VT_COMP_PRODUCT = 18;
constexpr ViewerType VT_FPS_UPPER = 19;
constexpr ViewerType VT_FPS_LOWER = 20;
constexpr ViewerType VT_PCR = 21;
constexpr ViewerType VT_LCR = 22;
constexpr ViewerType VT_HYBR_TIME = 23;
constexpr ViewerType VT_CONCENTRATIONS = 24;
constexpr ViewerType VT_MEMORY_TABLES = 25;
constexpr ViewerType VT_MULTIPLEXING = 26;
constexpr ViewerType VT_PRIMER_PAIRS = 27;
constexpr ViewerType VT_PAIRS_MULTIPLEXING = 28;
constexpr ViewerType VT_SELECTED_TARNUS = 29;
constexpr ViewerType VT_SEARCH_DATA = 30;
constexpr ViewerType VT_RESTR_TABLE = 31;
constexpr ViewerType VT_RESTR_PROT_TABLE = 32;
constexpr ViewerType VT_RESTR_MAP = 33;
constexpr ViewerType VT_RESTR_PROT_MAP = 34;
constexpr ViewerType VT_TABLE_R1 = 35;
constexpr ViewerType VT_TABLE_R2 = 36;
constexpr ViewerType VT_TABLE_R3 = 37;
constexpr ViewerType VT_EDIT_SEQUENCE = 38;
constexpr ViewerType VT_EDIT_UPPER = 39;
constexpr ViewerType VT_EDIT_LOWER = 40;
constexpr ViewerType VT_EDIT_NEW = 41;
constexpr ViewerType VT_REPORT_NUCLEIC = 42;
constexpr ViewerType VT_REPORT_PROTEIN = 43;
constexpr ViewerType VT_REPORT_BOTH = 44;
constexpr ViewerType VT_DATABASE = 45;

// Viewer types the factory makes: VT_MAIN_GRAPH to VT_DATABASE.
constexpr ViewerType kFirstViewerType = VT_MAIN_GRAPH;
constexpr ViewerType kLastViewerType = VT_DATABASE;
// The settings keep one window placement per type the factory makes.
static_assert(kLastViewerType - kFirstViewerType + 1 == kViewerTypeCount, "a placement for every viewer type");

// Classes are named, not referenced: most of them live in the layers above, which
// register them by these names (viewer_factory.h for the viewers, the runtime-class
// registry for frames and views).
struct ViewerTypeInfo {
    ViewerType type;
    const char* viewerClass;  // nullptr: no viewer (print, placeholder)
    const char* frameClass;   // nullptr: no window
    const char* viewClass;    // nullptr: no view class of its own (the frame makes its panes, or no window)
    UINT captionId;           // string id of the (first) caption text; 0: none
    int startupCode;          // StartupWindowCode; 0: none
    UINT helpContext;         // 0: none
};

// The row of the type; nullptr for any type not in the table.
const ViewerTypeInfo* FindViewerTypeInfo(ViewerType type);
// 0 for types without a start-up code.
int GetStartupWindowCode(ViewerType type);
// 0 for types without a help context.
UINT GetViewerHelpContext(ViewerType type);
// Whether windows of the type are framed by the editor template.
bool IsEditorWindowType(ViewerType type);
