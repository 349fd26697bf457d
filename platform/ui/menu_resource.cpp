/*
 * Stores menus and accelerator tables by resource id and passes on word of menu changes. Code that
 * edits a menu in place calls MenuResourceChanged afterwards, which runs the callback of each
 * living watch object.
 */
#include "platform/ui/menu_resource.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {

// Each resource type gets its own map, so a menu and an accelerator table can share an id. Map
// entries stay put when others are added, so pointers returned by the lookups remain valid.
template <class Resource>
std::map<UINT, Resource>& Resources() {
    static std::map<UINT, Resource> resources;
    return resources;
}

template <class Resource>
const Resource* FindResource(UINT id) {
    const auto& resources = Resources<Resource>();
    const auto it = resources.find(id);
    return it == resources.end() ? nullptr : &it->second;
}

}  // namespace

void RegisterMenuResource(UINT id, MenuResource menu) {
    Resources<MenuResource>()[id] = std::move(menu);
}

const MenuResource* FindMenuResource(UINT id) {
    return FindResource<MenuResource>(id);
}

MenuResource* EditMenuResource(UINT id) {
    auto& resources = Resources<MenuResource>();
    const auto it = resources.find(id);
    return it == resources.end() ? nullptr : &it->second;
}

namespace {

std::vector<CMenuChangeWatch*>& Watches() {
    static std::vector<CMenuChangeWatch*> watches;
    return watches;
}

}  // namespace

CMenuChangeWatch::CMenuChangeWatch(MenuChangeWatcher watcher) : m_watcher(std::move(watcher)) {
    Watches().push_back(this);
}

CMenuChangeWatch::~CMenuChangeWatch() {
    std::erase(Watches(), this);
}

void MenuResourceChanged(UINT id) {
    // A watcher may go while others are told.
    const std::vector<CMenuChangeWatch*> watches = Watches();
    for (CMenuChangeWatch* watch : watches)
        if (std::find(Watches().begin(), Watches().end(), watch) != Watches().end())
            watch->m_watcher(id);
}

void RegisterAcceleratorResource(UINT id, AcceleratorResource table) {
    Resources<AcceleratorResource>()[id] = std::move(table);
}

const AcceleratorResource* FindAcceleratorResource(UINT id) {
    return FindResource<AcceleratorResource>(id);
}
