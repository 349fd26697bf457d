#include "platform/ui/menu_resource.h"

#include <map>
#include <utility>

namespace {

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

void RegisterAcceleratorResource(UINT id, AcceleratorResource table) {
    Resources<AcceleratorResource>()[id] = std::move(table);
}

const AcceleratorResource* FindAcceleratorResource(UINT id) {
    return FindResource<AcceleratorResource>(id);
}
