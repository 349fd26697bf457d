#pragma once
// The application message box. The window layer installs a sink that shows a real
// box; tests install one that records and answers.
#include <functional>

#include "platform/core/types.h"

// Buttons.
constexpr UINT MB_OK = 0x00000000;
constexpr UINT MB_OKCANCEL = 0x00000001;
constexpr UINT MB_ABORTRETRYIGNORE = 0x00000002;
constexpr UINT MB_YESNOCANCEL = 0x00000003;
constexpr UINT MB_YESNO = 0x00000004;
constexpr UINT MB_RETRYCANCEL = 0x00000005;
constexpr UINT MB_TYPEMASK = 0x0000000F;
// Icons.
constexpr UINT MB_ICONHAND = 0x00000010;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x00000020;
constexpr UINT MB_ICONEXCLAMATION = 0x00000030;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONASTERISK = 0x00000040;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
constexpr UINT MB_ICONMASK = 0x000000F0;
// Default button.
constexpr UINT MB_DEFBUTTON1 = 0x00000000;
constexpr UINT MB_DEFBUTTON2 = 0x00000100;
constexpr UINT MB_DEFBUTTON3 = 0x00000200;
constexpr UINT MB_DEFMASK = 0x00000F00;

// Results.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Shows text with the style bits and returns the button pressed.
using MessageBoxSink = std::function<int(const char* text, UINT type, UINT helpId)>;

// Installs the sink and returns the previous one. With no sink, a box answers with
// its default button without showing anything.
MessageBoxSink SetMessageBoxSink(MessageBoxSink sink);

// The result of the box's default button (MB_DEFBUTTON1..3 of its buttons; a default
// beyond the last button is the first).
int DefaultMessageBoxResult(UINT type);

int AfxMessageBox(const char* text, UINT type = MB_OK, UINT helpId = 0);
// The same with a caption of the box's own instead of the program's title; the sink
// reads it with MessageBoxCaption while the box is up.
int AfxMessageBox(const char* text, const char* caption, UINT type, UINT helpId = 0);
// The caption of the box being shown, "" for the program's title.
const char* MessageBoxCaption();
// The text is the string-table entry of the id ("" when there is none); a help id of
// UINT(-1) gives the box the prompt's id as its help context.
int AfxMessageBox(UINT idPrompt, UINT type = MB_OK, UINT helpId = UINT(-1));
