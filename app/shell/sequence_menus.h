#pragma once
// The menu bar and shortcut keys of the nucleic-acid and protein documents (resources
// 129 and 130, which are the same).
#include "platform/ui/menu_resource.h"

MenuResource SequenceDocumentMenu();
AcceleratorResource SequenceDocumentAccelerators();
// Registers both under 129 and 130.
void RegisterSequenceDocumentMenus();
