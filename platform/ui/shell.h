#pragma once
// What the program asks of the desktop session: the user's documents folder, the
// Shift key at start-up, and files dropped on a window.
#include <functional>
#include <vector>

#include "platform/core/cstring.h"

class CWnd;

// The user's documents folder (XDG_DOCUMENTS_DIR, else ~/Documents), without a
// trailing '/'. With create, a missing folder is made; empty when there is none
// (or it could not be made).
CString GetDocumentsFolder(BOOL create);

// Whether Shift is held down right now, as the window system reports it.
BOOL IsShiftKeyDown();

// Files dropped on the window (or on any of its children that takes no drops
// itself) reach the handler as local paths, in the order of the drop; a drop
// without local files is refused. An empty handler stops accepting drops.
using DropFilesHandler = std::function<void(const std::vector<CString>& paths)>;
void DragAcceptFiles(CWnd& wnd, DropFilesHandler handler);
