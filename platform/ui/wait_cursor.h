#pragma once
// Shows the wait cursor over the whole program while it lives; nests.
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};

// Whether a wait cursor is showing.
bool IsWaitCursorShown();
