#pragma once
// The edit window's menu and accelerators (resource 134, the editor template's).
#include "platform/ui/menu_resource.h"

MenuResource EditorMenu();
AcceleratorResource EditorAccelerators();
// Registers both under the editor template's id.
void RegisterEditorMenu();
