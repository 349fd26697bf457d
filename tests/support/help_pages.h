#pragma once
// The help of a menu as the user meets it: a command whose text ends in "..." asks
// for more in a dialog of its own, so F1 on it must lead to a page that is there,
// never to the contents by default.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ui/help.h"
#include "platform/ui/menu_resource.h"

// The items of the menu (popups walked) whose text, without its key text, ends in "...".
inline void CollectDialogCommands(const std::vector<MenuItem>& items, std::vector<const MenuItem*>& out) {
    for (const MenuItem& item : items) {
        if (item.IsPopup()) {
            CollectDialogCommands(item.items, out);
            continue;
        }
        std::string text = item.text.c_str();
        text = text.substr(0, text.find('\t'));
        if (item.id != 0 && text.size() > 3 && text.compare(text.size() - 3, 3, "...") == 0)
            out.push_back(&item);
    }
}

// Every such command of the menu has a line naming a page of the help folder.
inline void ExpectDialogCommandsHavePages(const MenuResource& menu, const char* menuName) {
    std::vector<const MenuItem*> commands;
    CollectDialogCommands(menu, commands);
    EXPECT_FALSE(commands.empty()) << menuName;
    const std::filesystem::path folder = AfxGetHelpFolder().c_str();
    for (const MenuItem* item : commands) {
        const CString page = AfxGetHelpPage(HID_BASE_COMMAND + item->id);
        if (page.IsEmpty()) {
            ADD_FAILURE() << menuName << ": no line for \"" << item->text.c_str() << "\"";
            continue;
        }
        EXPECT_TRUE(std::filesystem::is_regular_file(folder / page.c_str())) << menuName << ": " << page.c_str();
    }
}
