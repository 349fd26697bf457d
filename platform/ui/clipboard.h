#pragma once
// The system clipboard: plain text both ways, and formats of the program's own,
// registered by name, holding bytes. Setting either replaces what the clipboard
// held before.
#include <vector>

#include "platform/core/cstring.h"
#include "platform/core/types.h"

class CWnd;

// Sent to each window listening for clipboard changes after the clipboard's content
// changed (by this program or another).
constexpr UINT WM_CLIPBOARDUPDATE = 0x031D;

// The standard plain-text format.
constexpr UINT CF_TEXT = 1;

// The id of the named format, the same for the same name during the run; ids of
// registered formats start at 0xC000. 0 for an empty name.
UINT RegisterClipboardFormat(const char* lpszFormat);

// TRUE when the clipboard holds data of the format (CF_TEXT or a registered id).
BOOL IsClipboardFormatAvailable(UINT format);

// The clipboard's plain text (UTF-8); FALSE when it holds none.
BOOL GetClipboardText(CString& text);
// FALSE when there is no clipboard.
BOOL SetClipboardText(const char* text);

// The bytes of a registered format; FALSE when the clipboard holds none of it.
BOOL GetClipboardBytes(UINT format, std::vector<BYTE>& bytes);
// FALSE for an id that was never registered, or when there is no clipboard.
BOOL SetClipboardBytes(UINT format, const std::vector<BYTE>& bytes);

// The window hears WM_CLIPBOARDUPDATE after every change until it is removed or
// destroyed. FALSE without a window or a clipboard, or when it listens already.
BOOL AddClipboardFormatListener(CWnd* pWnd);
// FALSE when the window was not listening.
BOOL RemoveClipboardFormatListener(CWnd* pWnd);
