#pragma once
// Runs a top-level window modally: above every other window, which it blocks (an
// open file dialog too), until the window calls EndModalLoop.
class CWnd;

// Shows the window application-modal and runs its modal loop; returns the loop's
// result. -1 when the window has no widget.
int RunModalWindow(CWnd& window);
