#pragma once
// Menu and accelerator resources: the descriptions a frame builds its menu bar and
// its shortcut keys from, registered under the resource id that LoadFrame names.
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/cstring.h"
#include "platform/core/types.h"

struct MenuItem {
    CString text;                 // '&' marks the mnemonic, "\t" starts the key text
    UINT id = 0;                  // the command sent when chosen
    std::vector<MenuItem> items;  // not empty: a popup menu
    UINT state = 0;               // MF_CHECKED, MFT_RADIOCHECK (menu.h)
    bool popup = false;           // a popup even once all its items are deleted
    bool IsPopup() const { return popup || !items.empty(); }
    // An item with no text, no id and no items is a separator.
    bool IsSeparator() const { return text.IsEmpty() && id == 0 && !IsPopup(); }
};

// Builders for writing a menu out as a tree.
namespace menu {
inline MenuItem Item(const char* text, UINT id) {
    return {text, id, {}};
}
inline MenuItem Popup(const char* text, std::vector<MenuItem> items) {
    return {text, 0, std::move(items)};
}
inline MenuItem Separator() {
    return {};
}
}  // namespace menu

// The popups of a menu bar, left to right.
using MenuResource = std::vector<MenuItem>;

// Replaces any menu already registered under the id.
void RegisterMenuResource(UINT id, MenuResource menu);
// nullptr when no menu has the id.
const MenuResource* FindMenuResource(UINT id);
// The registered menu itself, for changes made while the program runs; whoever
// changes it calls MenuResourceChanged, so the menu bars built from it follow.
MenuResource* EditMenuResource(UINT id);
void MenuResourceChanged(UINT id);

// While it lives, the watcher is told the id of every menu resource that changes.
using MenuChangeWatcher = std::function<void(UINT id)>;
class CMenuChangeWatch {
public:
    explicit CMenuChangeWatch(MenuChangeWatcher watcher);
    ~CMenuChangeWatch();
    CMenuChangeWatch(const CMenuChangeWatch&) = delete;
    CMenuChangeWatch& operator=(const CMenuChangeWatch&) = delete;

private:
    friend void MenuResourceChanged(UINT id);
    MenuChangeWatcher m_watcher;
};

struct Accelerator {
    CString keys;  // key sequence in portable text form, e.g. "Ctrl+N", "F9", "Alt+N"
    UINT id = 0;   // the command sent
};

using AcceleratorResource = std::vector<Accelerator>;

// Replaces any table already registered under the id.
void RegisterAcceleratorResource(UINT id, AcceleratorResource table);
// nullptr when no table has the id.
const AcceleratorResource* FindAcceleratorResource(UINT id);
