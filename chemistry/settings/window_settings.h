#pragma once
// Two program-wide tables kept in the profile beside the settings: one saved window
// placement per viewer type, and the list of the analysis windows that open with a
// sequence file.
#include <array>

#include "platform/core/archive.h"
#include "platform/core/types.h"
#include "platform/core/window_placement_form.h"

constexpr int kViewerTypeCount = 46;
// A window placement record in its stored form (window_placement_form.h). A record
// whose length word is 0 is empty.
using WindowPlacementRecord = WindowPlacementBytes;
constexpr int kWindowBoundsSize = kViewerTypeCount * static_cast<int>(kWindowPlacementBytes);  // 2024

// Codes of the windows in the start-up window list.
enum StartupWindowCode : int {
    SWC_NONE = 0,
    SWC_CONCENTRATIONS = 1,
    SWC_CURRENT_TARNU = 2,
    SWC_CURRENT_TARNU_COMPOSITION = 3,
    SWC_CURRENT_TARNU_DUPLEXES = 4,
    SWC_CURRENT_TARNU_HAIRPIN_STEMS = 5,
    SWC_FREQUENCIES = 6,
    SWC_HYBRIDIZATION_TIME = 7,
    SWC_INTERNAL_STABILITY = 8,
    SWC_LCR = 9,
    SWC_MAIN_GRAPH = 10,
    SWC_MEMORY_TABLES = 11,
    SWC_SEQUENCE_COMPOSITION = 12,
};
// The name of a code as the Preferences list shows it; null for other codes.
const char* StartupWindowName(int code);

// Each byte: the code in the low 6 bits, 0x40 the window was open when last used,
// 0x80 always open. A 0 byte ends the list.
constexpr int kStartupWindowListSize = 12;
constexpr BYTE STARTUP_WINDOW_CODE_MASK = 0x3F;
constexpr BYTE STARTUP_WINDOW_OPEN = 0x40;
constexpr BYTE STARTUP_WINDOW_ALWAYS = 0x80;
using StartupWindowList = std::array<BYTE, kStartupWindowListSize>;

// The program's start-up window list.
StartupWindowList& GetStartupWindowList();
// 0x46, 0xC8, 0xCA: Frequencies; Internal Stability, always; Main Graph, always.
void ResetWindowList();
// Section "Window List", value "[WindowList]"; a missing or wrongly sized list gives
// the default one.
void LoadWindowList();
void SaveWindowList();

// Section "Size & Position": "[Bounds Count]" (46) and "[Bounds]" (the whole table).
// Anything but 46 records empties every placement.
void LoadWindowBounds();
void SaveWindowBounds();
// Copies out the viewer type's record; TRUE only when the global settings keep window
// sizes and positions and the record is not empty. FALSE for an unknown type.
BOOL GetWindowBounds(short viewerType, WindowPlacementRecord& placement);
// Stores the viewer type's record (unknown types are ignored).
void SetWindowBounds(short viewerType, const WindowPlacementRecord& placement);

// Raw blocks in saved work: the placement table, the start-up window list and the 22
// modified-group flags. A failed read changes none of them.
void SaveWindowSettingsRaw(CArchive& ar);
void LoadWindowSettingsRaw(CArchive& ar);
