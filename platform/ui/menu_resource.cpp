#include "platform/ui/menu_resource.h"

#include <map>
#include <utility>

namespace {

std::map<UINT, MenuResource>& Menus() {
    static std::map<UINT, MenuResource> menus;
    return menus;
}

}  // namespace

void RegisterMenuResource(UINT id, MenuResource menu) {
    Menus()[id] = std::move(menu);
}

const MenuResource* FindMenuResource(UINT id) {
    const auto it = Menus().find(id);
    return it == Menus().end() ? nullptr : &it->second;
}
