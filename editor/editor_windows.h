#pragma once
// Makes the editor's windows available: the layer wires itself into the program here
// (viewer classes, menus, its services), and the program calls it once at start-up.
void RegisterEditorWindows();
