/*
 * Keeps the window placements and the start-up window list as flat byte arrays and moves them
 * between memory, the profile and an archive. A viewer type is the direct index of its record, so
 * the order of the types is part of the stored format. Profile data is taken over only when its
 * size fits exactly; otherwise the table falls back to its empty or default state. Each profile
 * function selects its own section and leaves it selected for later accessors.
 */
#include "chemistry/settings/window_settings.h"

#include <algorithm>
#include <vector>

#include "chemistry/settings/parameters.h"
#include "chemistry/settings/settings_access.h"

namespace {

std::array<BYTE, kWindowBoundsSize> g_windowBounds{};
// Frequencies (open); Internal Stability and Main Graph (open, always).
constexpr StartupWindowList kDefaultWindowList = {
    STARTUP_WINDOW_OPEN | SWC_FREQUENCIES,
    STARTUP_WINDOW_ALWAYS | STARTUP_WINDOW_OPEN | SWC_INTERNAL_STABILITY,
    STARTUP_WINDOW_ALWAYS | STARTUP_WINDOW_OPEN | SWC_MAIN_GRAPH,
};

StartupWindowList g_startupWindowList = kDefaultWindowList;

// In the order of the codes 1 to 12, since StartupWindowName uses code - 1 as the index.
constexpr const char* kStartupWindowNames[] = {
    "Concentrations",
    "Current Tarnu",
    "Current Tarnu Composition",
    "Current Tarnu Duplexes",
    "Current Tarnu Hairpin Stems",
    "Frequencies",
    "Hybridization Time",
    "Internal Stability",
    "LCR",
    "Main Graph",
    "Memory Tables",
    "Sequence Composition",
};

// Guards the table offsets: a negative type or one from 46 up would reach outside the array.
bool IsViewerType(short viewerType) {
    return viewerType >= 0 && viewerType < kViewerTypeCount;
}

}  // namespace

const char* StartupWindowName(int code) {
    // Flag bits must be masked off first: 0xC8 gives null, while 0xC8 & 0x3F = 8 gives "Internal
    // Stability".
    if (code < SWC_CONCENTRATIONS || code > SWC_SEQUENCE_COMPOSITION)
        return nullptr;
    return kStartupWindowNames[code - 1];
}

StartupWindowList& GetStartupWindowList() {
    return g_startupWindowList;
}

void ResetWindowList() {
    g_startupWindowList = kDefaultWindowList;
}

void LoadWindowList() {
    SetSettingsSection("Window List");
    std::vector<BYTE> data;
    // The size is checked before copying because the destination holds exactly 12 bytes.
    if (GetSettingBinary("[WindowList]", data) && data.size() == g_startupWindowList.size()) {
        std::copy(data.begin(), data.end(), g_startupWindowList.begin());
    } else {
        ResetWindowList();
    }
}

void SaveWindowList() {
    SetSettingsSection("Window List");
    WriteSettingBinary("[WindowList]", g_startupWindowList.data(), kStartupWindowListSize);
}

void LoadWindowBounds() {
    SetSettingsSection("Size & Position");
    std::vector<BYTE> data;
    // Both the record count and the byte size, 46 * 44 = 2024, must agree before the copy.
    if (GetSettingInt("[Bounds Count]", 0) == kViewerTypeCount && GetSettingBinary("[Bounds]", data) &&
        data.size() == g_windowBounds.size()) {
        std::copy(data.begin(), data.end(), g_windowBounds.begin());
    } else {
        g_windowBounds.fill(0);
    }
}

void SaveWindowBounds() {
    SetSettingsSection("Size & Position");
    WriteSettingInt("[Bounds Count]", kViewerTypeCount);
    WriteSettingBinary("[Bounds]", g_windowBounds.data(), kWindowBoundsSize);
}

BOOL GetWindowBounds(short viewerType, WindowPlacementRecord& placement) {
    if (!IsViewerType(viewerType))
        return FALSE;
    const auto record = g_windowBounds.begin() + viewerType * static_cast<int>(kWindowPlacementBytes);
    // For a known type the record is copied out even when the result is FALSE; an unknown type
    // leaves placement untouched.
    std::copy(record, record + static_cast<int>(kWindowPlacementBytes), placement.begin());
    // The length word is the record's first four bytes; testing them for any nonzero byte works
    // without assembling the number.
    const bool hasLength = std::any_of(record, record + 4, [](BYTE b) { return b != 0; });
    const CParameters* global = GetGlobalParameters();
    return global && global->m_saveSizeAndPosition && hasLength;
}

void SetWindowBounds(short viewerType, const WindowPlacementRecord& placement) {
    if (!IsViewerType(viewerType))
        return;
    std::copy(placement.begin(), placement.end(),
              g_windowBounds.begin() + viewerType * static_cast<int>(kWindowPlacementBytes));
}

void SaveWindowSettingsRaw(CArchive& ar) {
    // The blocks carry no sizes or tags, so LoadWindowSettingsRaw must read the same 2024, 12 and
    // 22 bytes in this order.
    ar.Write(g_windowBounds.data(), kWindowBoundsSize);
    ar.Write(g_startupWindowList.data(), kStartupWindowListSize);
    ar.Write(ModifiedGroupFlags().data(), kModifiedFlagCount);
}

void LoadWindowSettingsRaw(CArchive& ar) {
    std::array<BYTE, kWindowBoundsSize> bounds;
    StartupWindowList list;
    std::array<BYTE, kModifiedFlagCount> flags;
    ar.ReadExact(bounds.data(), kWindowBoundsSize);
    ar.ReadExact(list.data(), kStartupWindowListSize);
    ar.ReadExact(flags.data(), kModifiedFlagCount);
    // The globals are assigned only after all three reads have succeeded. The restored flags
    // replace the current ones, so they decide which groups the next SaveModifiedGroups writes.
    g_windowBounds = bounds;
    g_startupWindowList = list;
    ModifiedGroupFlags() = flags;
}
