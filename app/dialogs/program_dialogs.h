#pragma once
// The program's own dialogs behind the hooks the documents ask through: the number
// entry dialogs, the sequence file dialogs, the select-file dialog and the Save
// Data file dialog. The application installs them at start-up; tests install their
// own answers instead.
#include "platform/core/types.h"

// "Current Position" runs template 152, any other title template 153.
BOOL RunNumberEntryDialog(const char* title, LONG& value, LONG minimum, LONG maximum);
void InstallProgramDialogs();
// Takes them away again (the application's exit), so nothing outlives the program.
void RemoveProgramDialogs();
