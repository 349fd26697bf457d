#include "editor/editor_windows.h"

void RegisterEditorWindows() {}
