#pragma once
// The main window's own menu and shortcut keys (resource 128), shown while no
// document window is active: the commands that need no document.
#include "platform/ui/menu_resource.h"

MenuResource MainFrameMenu();
AcceleratorResource MainFrameAccelerators();
// Registers both under IDR_MAINFRAME.
void RegisterMainFrameMenu();
